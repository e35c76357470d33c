#pragma once

#include <QString>

namespace kuldar {

// Has a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) leave a crash record
// "crash-<seconds since 1970>-<process id>.txt" in a folder before the process dies of it as it
// would have anyway. The record holds the signal, the time, the process id, the thread (its id and
// name) and the call stack, written with async-signal-safe calls only.
//
// One record a process: the recorder then ends the process with the signal's default action on
// the spot. It never hands the signal on nor returns, so another library's handler, installed
// before or after this one and handing the signal back, finds no way round; a second fault inside
// the recorder ends the process at once.
class FatalSignalRecorder {
public:
    // Installs the handlers, or moves the records to another folder. A folder path too long to
    // keep leaves the handlers as they were.
    static void install(const QString& folder);
};

}  // namespace kuldar
