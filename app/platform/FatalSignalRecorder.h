#pragma once

#include <QString>

namespace kuldar {

// Has a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) leave a crash record
// "crash-<seconds since 1970>-<process id>.txt" in a folder before the process dies of it as it
// would have anyway. The record holds the signal, the time, the process id and the call stack,
// written with async-signal-safe calls only.
class FatalSignalRecorder {
public:
    // Installs the handlers, or moves the records to another folder. A folder path too long to
    // keep leaves the handlers as they were.
    static void install(const QString& folder);
};

}  // namespace kuldar
