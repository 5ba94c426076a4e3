#pragma once
// Where chunk streams read from and write to: a file, or memory for text.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace quarda::cipher {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to size bytes; 0 only at the end.
    virtual std::size_t read(std::uint8_t* data, std::size_t size) = 0;
};

class PositionalSink;

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(const std::uint8_t* data, std::size_t size) = 0;
    // The same sink, where it also takes bytes at offsets of its own choosing; null otherwise.
    virtual PositionalSink* positional() { return nullptr; }
};

// A sink that takes bytes at any offset, in any order and from several threads at once: a new
// file no one sees before it is complete. Sequential writes go on at position().
class PositionalSink : public ByteSink {
public:
    PositionalSink* positional() override { return this; }
    virtual std::uint64_t position() const = 0;
    virtual void writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t size) = 0;
    // Everything before end is written (told in order, on the thread that runs the stream);
    // sequential writes go on from there.
    virtual void moveTo(std::uint64_t end) = 0;
    // Where in a page-aligned buffer the bytes bound for offset are best put (below a page): a
    // sink that writes whole pages from memory needs the file's page boundaries on the buffer's.
    virtual std::size_t bufferOffsetFor(std::uint64_t offset) const { return 0; }
};

// Reads until size bytes are in or the source ends; returns how many came.
std::size_t readFully(ByteSource& source, std::uint8_t* data, std::size_t size);

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t read(std::uint8_t* data, std::size_t size) override;

private:
    std::span<const std::uint8_t> bytes_;
};

// Collects into a string; the caller owns wiping it when it holds plain text.
class StringSink final : public ByteSink {
public:
    explicit StringSink(std::string& out) : out_(out) {}
    void write(const std::uint8_t* data, std::size_t size) override;

private:
    std::string& out_;
};

}  // namespace quarda::cipher
