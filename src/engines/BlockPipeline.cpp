#include "engines/BlockPipeline.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <stdexcept>
#include <mutex>
#include <thread>
#include <vector>

#include "engines/Secret.h"

namespace quarda::cipher {

namespace {

enum class SlotState { Free, Reading, Filled, Working, Done };

struct Slot {
    PageBuffer in;
    PageBuffer out;
    std::size_t inSize = 0;
    std::size_t outSize = 0;
    std::size_t outShift = 0;  // where in out the block's output starts (for the sink's pages)
    std::uint64_t sequence = 0;
    bool last = false;
    std::exception_ptr error;
    SlotState state = SlotState::Free;
};

// Fills a slot's input; a failure to read becomes the slot's error, so it is reported in order.
void fill(Slot& slot, ByteSource& in, const BlockShape& shape)
{
    slot.inSize = 0;
    slot.error = nullptr;
    slot.last = false;
    try {
        if (slot.in.empty()) {
            // Wiped as far as used: a short stream touches a few pages of them, not megabytes.
            slot.in = PageBuffer(shape.inSize, PageBuffer::Wiping::AsMarked);
            slot.out = PageBuffer(shape.outSize + PageBuffer::kAlignment, PageBuffer::Wiping::AsMarked);
        }
        slot.inSize = readFully(in, slot.in.data(), shape.inSize);
        slot.in.markWritten(slot.inSize);
    } catch (...) {
        slot.in.markWritten(shape.inSize);  // how far a failed read wrote is not known
        slot.error = std::current_exception();
    }
}

void transform(Slot& slot, const BlockWork& work)
{
    try {
        slot.outSize = work(slot.sequence, slot.in.data(), slot.inSize, slot.last, slot.out.data() + slot.outShift);
        slot.out.markWritten(slot.outShift + slot.outSize);
    } catch (...) {
        slot.out.markWritten(slot.out.size());  // a failed block may have written anywhere
        slot.error = std::current_exception();
    }
}

// A worker's own write of its block at its place: every block before it is full, and a full
// block's output has the shape's size.
void writeInPlace(Slot& slot, PositionalSink& sink, std::uint64_t base, const BlockShape& shape)
{
    if (slot.error) return;
    try {
        if (!slot.last && slot.outSize != shape.outSize) throw std::logic_error("a full block of another size");
        sink.writeAt(base + slot.sequence * shape.outSize, slot.out.data() + slot.outShift, slot.outSize);
    } catch (...) {
        slot.error = std::current_exception();
    }
}

class Pipeline {
public:
    Pipeline(ByteSource& in, ByteSink& out, const BlockShape& shape, const BlockWork& work, std::size_t slots)
            : in_(in), out_(out), positional_(out.positional()), shape_(shape), work_(work), slots_(slots)
    {}
    ~Pipeline() { stopAndJoin(); }

    void run();

private:
    Slot& slotOf(std::uint64_t sequence) { return slots_[sequence % slots_.size()]; }
    Slot* claimForReading(std::uint64_t sequence);
    void publish(Slot& slot, SlotState state);
    void readFrom(Slot* current);
    void workOnBlocks();
    void writeBlocks();
    void stopAndJoin();

    ByteSource& in_;
    ByteSink& out_;
    PositionalSink* positional_;
    std::uint64_t base_ = 0;  // where the stream starts in a positional sink
    const BlockShape shape_;
    const BlockWork& work_;
    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t nextToWork_ = 0;
    bool noMoreWork_ = false;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

Slot* Pipeline::claimForReading(std::uint64_t sequence)
{
    std::unique_lock lock(mutex_);
    Slot& slot = slotOf(sequence);
    changed_.wait(lock, [&] { return stopping_ || slot.state == SlotState::Free; });
    if (stopping_) return nullptr;
    slot.state = SlotState::Reading;
    slot.sequence = sequence;
    return &slot;
}

void Pipeline::publish(Slot& slot, SlotState state)
{
    {
        std::lock_guard lock(mutex_);
        slot.state = state;
    }
    changed_.notify_all();
}

// Holds each full block back until the next read shows whether anything follows it, because
// the last block's work differs.
void Pipeline::readFrom(Slot* current)
{
    for (;;) {
        if (current->error || current->inSize < shape_.inSize) {
            current->last = true;
            return publish(*current, current->error ? SlotState::Done : SlotState::Filled);
        }
        Slot* next = claimForReading(current->sequence + 1);
        if (!next) return;
        fill(*next, in_, shape_);
        if (!next->error && next->inSize == 0) {
            current->last = true;
            publish(*current, SlotState::Filled);
            return publish(*next, SlotState::Free);
        }
        publish(*current, SlotState::Filled);
        current = next;
    }
}

void Pipeline::workOnBlocks()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] {
            const Slot& slot = slotOf(nextToWork_);
            return stopping_ || noMoreWork_ ||
                   (slot.sequence == nextToWork_ && (slot.state == SlotState::Filled || slot.state == SlotState::Done));
        });
        if (stopping_ || noMoreWork_) return;
        Slot& slot = slotOf(nextToWork_);
        const bool ends = slot.state == SlotState::Done || slot.last;  // a read failure ends the work too
        noMoreWork_ = ends;
        if (slot.state == SlotState::Done) {
            lock.unlock();
            changed_.notify_all();
            return;
        }
        slot.state = SlotState::Working;
        ++nextToWork_;
        lock.unlock();
        if (ends) changed_.notify_all();
        if (positional_) slot.outShift = positional_->bufferOffsetFor(base_ + slot.sequence * shape_.outSize);
        transform(slot, work_);
        if (positional_) writeInPlace(slot, *positional_, base_, shape_);
        lock.lock();
        slot.state = SlotState::Done;
        changed_.notify_all();
    }
}

void Pipeline::writeBlocks()
{
    for (std::uint64_t sequence = 0;; ++sequence) {
        Slot& slot = slotOf(sequence);
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return slot.sequence == sequence && slot.state == SlotState::Done; });
        }
        if (slot.error) std::rethrow_exception(slot.error);
        if (positional_) {
            // In order, on this thread: everything before this block's end is written now.
            positional_->moveTo(base_ + sequence * shape_.outSize + slot.outSize);
        } else {
            out_.write(slot.out.data() + slot.outShift, slot.outSize);
        }
        const bool last = slot.last;
        publish(slot, SlotState::Free);
        if (last) return;
    }
}

void Pipeline::stopAndJoin()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (auto& thread : threads_)
        if (thread.joinable()) thread.join();
    threads_.clear();
}

void Pipeline::run()
{
    // The first two blocks are read here: a stream that fits in one block needs no threads.
    Slot& first = slots_[0];
    fill(first, in_, shape_);
    if (first.error) std::rethrow_exception(first.error);
    Slot& second = slots_[1];
    if (first.inSize == shape_.inSize) {
        second.sequence = 1;
        fill(second, in_, shape_);
        if (second.error) {  // the first block still goes out, as it would with threads
            transform(first, work_);
            if (first.error) std::rethrow_exception(first.error);
            out_.write(first.out.data(), first.outSize);
            std::rethrow_exception(second.error);
        }
    }
    if (first.inSize < shape_.inSize || second.inSize == 0) {
        first.last = true;
        transform(first, work_);
        if (first.error) std::rethrow_exception(first.error);
        out_.write(first.out.data(), first.outSize);
        return;
    }
    if (positional_) base_ = positional_->position();
    first.state = SlotState::Filled;
    second.state = SlotState::Reading;
    try {
        threads_.emplace_back([this, &second] { readFrom(&second); });
        for (unsigned i = 0; i < pipelineWorkers(); ++i) threads_.emplace_back([this] { workOnBlocks(); });
    } catch (...) {
        stopAndJoin();
        throw;
    }
    writeBlocks();
    stopAndJoin();
}

}  // namespace

unsigned pipelineWorkers()
{
    // One core runs the cipher at several times the speed of the page cache: a few workers keep
    // ahead of the writer without crowding out the reading and writing threads.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp(cores / 2, 1u, 3u);
}

void runBlockPipeline(ByteSource& in, ByteSink& out, const BlockShape& shape, const BlockWork& work)
{
    Pipeline pipeline(in, out, shape, work, pipelineWorkers() + 3);
    pipeline.run();
}

}  // namespace quarda::cipher
