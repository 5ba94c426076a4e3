#pragma once
// Progress of a file operation, carried from the writes of the new version to whoever asked for
// it, and the caller's request to stop, which ends the operation like any failure: nothing of
// the new version stays.
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "engines/ByteStream.h"

namespace quarda::cipher {

// done of total bytes written; answers false to stop the operation.
using ProgressHook = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// The caller asked to stop; not a CipherError, so no message calls it a fault of the file.
class OperationStopped : public std::runtime_error {
public:
    OperationStopped() : std::runtime_error("The operation was stopped") {}
};

// Passes writes on and reports after each one. total is an estimate: done is held below it
// until finish() reports the end. Over a sink that takes writes at offsets it takes them too,
// and reports as the stream tells how far it is written.
class ReportingSink final : public PositionalSink {
public:
    ReportingSink(ByteSink& out, std::uint64_t total, const ProgressHook& hook);
    void write(const std::uint8_t* data, std::size_t size) override;
    PositionalSink* positional() override { return placed_ ? this : nullptr; }
    std::uint64_t position() const override { return placed_->position(); }
    void writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t size) override
    {
        placed_->writeAt(offset, data, size);
    }
    void moveTo(std::uint64_t end) override;
    std::size_t bufferOffsetFor(std::uint64_t offset) const override { return placed_->bufferOffsetFor(offset); }
    void finish();

private:
    void report(std::uint64_t done);

    ByteSink& out_;
    PositionalSink* placed_;
    std::uint64_t total_;
    std::uint64_t written_ = 0;
    const ProgressHook& hook_;
};

}  // namespace quarda::cipher
