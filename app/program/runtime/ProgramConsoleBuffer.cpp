/*
 * Queues lines under a lock and hands them over in one swap, counting those it had to drop.
 */
#include "app/program/runtime/ProgramConsoleBuffer.h"

namespace kuldar {

bool ProgramConsoleBuffer::add(const QString& level, const QString& text) {
    const std::lock_guard lock(mutex_);
    const bool wasEmpty = lines_.isEmpty() && leftOut_ == 0;
    if (std::size_t(lines_.size()) == capacity) {
        lines_.removeFirst();
        ++leftOut_;
    }
    lines_.append({level, text});
    return wasEmpty;
}

ProgramConsoleLines ProgramConsoleBuffer::take() {
    const std::lock_guard lock(mutex_);
    ProgramConsoleLines taken;
    taken.swap(lines_);
    // After 503 adds, the 500 newest lines remain and the delivery holds 501, starting with "(3
    // earlier lines left out)".
    if (leftOut_ > 0)
        taken.prepend({QStringLiteral("warn"), QStringLiteral("(%1 earlier lines left out)").arg(leftOut_)});
    leftOut_ = 0;
    return taken;
}

}  // namespace kuldar
