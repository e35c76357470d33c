#pragma once

#include "app/robot/ProgramConsoleLine.h"

#include <QString>

#include <cstddef>
#include <mutex>

namespace kuldar {

// The console lines a program writes on its JavaScript queue, waiting for the main thread. A
// program that logs in a loop must neither flood the main queue nor grow without end: the owner
// posts one delivery when the first line arrives, and at most `capacity` lines wait, the oldest
// giving way (the delivery then begins with a line that says how many were left out).
class ProgramConsoleBuffer {
public:
    static constexpr std::size_t capacity = 500;

    // Any thread. True when the buffer was empty, so that the caller posts a delivery.
    bool add(const QString& level, const QString& text);
    // Any thread: the waiting lines, and the buffer empty again.
    ProgramConsoleLines take();

private:
    std::mutex mutex_;
    ProgramConsoleLines lines_;
    std::size_t leftOut_ = 0;
};

}  // namespace kuldar
