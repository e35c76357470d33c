#include "app/platform/FatalSignalRecorder.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <ctime>

namespace kuldar {

namespace {

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t pathCapacity = 4096;
// How long a thread that faults while another writes the record waits for that one to end the
// process, in steps of 10 ms: the writer may itself be stuck.
constexpr int writerWaitSteps = 200;

// Written before the handlers are installed and read only in them; the flag orders the two.
char recordFolder[pathCapacity];
std::atomic<bool> folderReady{false};
// The kernel's id of the thread that took the first fatal signal; 0 until one came. The first
// signal is the one recorded: whatever comes after (the same fault handed back by another
// library's handler, a fault of the recorder itself, a fault of another thread meanwhile) only
// ends the process.
std::atomic<long> recordingThread{0};
// A stack overflow leaves no room on the thread's own stack for the handler.
alignas(16) char alternateStack[64 * 1024];

const char* signalName(int signal) {
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

// A bounded text builder without allocation, for use inside the signal handler.
class SignalSafeText {
public:
    void append(const char* text) {
        while (*text && used_ + 1 < sizeof(buffer_)) buffer_[used_++] = *text++;
        buffer_[used_] = '\0';
    }
    void append(unsigned long long number) {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = char('0' + number % 10);
            number /= 10;
        } while (number > 0);
        char reversed[24];
        for (int i = 0; i < count; ++i) reversed[i] = digits[count - 1 - i];
        reversed[count] = '\0';
        append(reversed);
    }
    const char* text() const { return buffer_; }
    void writeTo(int fd) const {
        std::size_t written = 0;
        while (written < used_) {
            const ssize_t n = ::write(fd, buffer_ + written, used_ - written);
            if (n <= 0) return;
            written += std::size_t(n);
        }
    }

private:
    char buffer_[pathCapacity + 64] = {};
    std::size_t used_ = 0;
};

long currentThreadId() {
    return ::syscall(SYS_gettid);
}

// The signal's own course, now and on this thread: the system's default action (the process ends,
// with a core where the system keeps them), whoever's handler was installed and whatever mask the
// thread had. A handler that returned instead would run the faulting instruction again, into any
// library's handler that hands it back.
[[noreturn]] void endWithDefaultAction(int signal) {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    // Only a signal whose default is not to end the process comes here.
    ::_exit(128 + signal);
}

void writeRecord(int signal, long thread) {
    const auto seconds = static_cast<unsigned long long>(::time(nullptr));
    const auto process = static_cast<unsigned long long>(::getpid());
    SignalSafeText path;
    path.append(recordFolder);
    path.append("/crash-");
    path.append(seconds);
    path.append("-");
    path.append(process);
    path.append(".txt");
    const int fd = ::open(path.text(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    // The kernel's name of the thread: Qt gives it the QThread's object name.
    char threadName[17] = {};
    ::prctl(PR_GET_NAME, threadName, 0, 0, 0);
    SignalSafeText header;
    header.append("Fatal signal ");
    header.append(static_cast<unsigned long long>(signal));
    header.append(" (");
    header.append(signalName(signal));
    header.append(")\ntime: ");
    header.append(seconds);
    header.append("\nprocess: ");
    header.append(process);
    header.append("\nthread: ");
    header.append(static_cast<unsigned long long>(thread));
    header.append(" ");
    header.append(threadName);
    header.append(thread == static_cast<long>(process) ? " (main)" : "");
    header.append("\nstack:\n");
    header.writeTo(fd);
    void* frames[64];
    ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), fd);
    ::close(fd);
}

// Another thread is writing the record and ends the process once it has, unless it is stuck.
void waitForTheRecord() {
    for (int step = 0; step < writerWaitSteps; ++step) {
        const timespec pause{0, 10 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
}

void recordCrash(int signal, siginfo_t*, void*) {
    const long self = currentThreadId();
    long first = 0;
    if (!recordingThread.compare_exchange_strong(first, self)) {
        // This thread again is a fault of the recorder itself: it ends the process at once.
        if (first != self) waitForTheRecord();
        endWithDefaultAction(signal);
    }
    if (folderReady.load(std::memory_order_acquire)) writeRecord(signal, self);
    endWithDefaultAction(signal);
}

}  // namespace

void FatalSignalRecorder::install(const QString& folder) {
    const QByteArray path = folder.toLocal8Bit();
    if (path.isEmpty() || std::size_t(path.size()) >= pathCapacity) return;
    folderReady.store(false, std::memory_order_release);
    std::memcpy(recordFolder, path.constData(), std::size_t(path.size()) + 1);
    folderReady.store(true, std::memory_order_release);

    // The first call loads the unwinder, which allocates: do it now, not in the handler.
    void* frame[1];
    ::backtrace(frame, 1);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof(alternateStack);
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = recordCrash;
    // A fault of the recorder itself, of whichever kind, finds its signal blocked: the system ends
    // the process there and then. A fault of another thread meanwhile comes in and waits.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : fatalSignals) sigaddset(&action.sa_mask, signal);
    for (const int signal : fatalSignals) ::sigaction(signal, &action, nullptr);
}

}  // namespace kuldar
