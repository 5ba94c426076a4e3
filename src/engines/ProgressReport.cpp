#include "engines/ProgressReport.h"

#include <algorithm>

namespace quarda::cipher {

ReportingSink::ReportingSink(ByteSink& out, std::uint64_t total, const ProgressHook& hook)
        : out_(out), placed_(out.positional()), total_(total), hook_(hook)
{
    report(0);
}

void ReportingSink::write(const std::uint8_t* data, std::size_t size)
{
    out_.write(data, size);
    written_ += size;
    report(std::min(written_, total_ > 0 ? total_ - 1 : 0));
}

void ReportingSink::moveTo(std::uint64_t end)
{
    placed_->moveTo(end);
    written_ = end;
    report(std::min(written_, total_ > 0 ? total_ - 1 : 0));
}

void ReportingSink::finish() { report(total_); }

void ReportingSink::report(std::uint64_t done)
{
    if (hook_ && !hook_(done, total_)) throw OperationStopped();
}

}  // namespace quarda::cipher
