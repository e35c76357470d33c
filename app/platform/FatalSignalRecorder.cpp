#include "app/platform/FatalSignalRecorder.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <ctime>

namespace kuldar {

namespace {

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t pathCapacity = 4096;

// Written before the handlers are installed and read only in them; the flag orders the two.
char recordFolder[pathCapacity];
std::atomic<bool> folderReady{false};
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

void recordCrash(int signal, siginfo_t*, void*) {
    if (folderReady.load(std::memory_order_acquire)) {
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
        if (fd >= 0) {
            SignalSafeText header;
            header.append("Fatal signal ");
            header.append(static_cast<unsigned long long>(signal));
            header.append(" (");
            header.append(signalName(signal));
            header.append(")\ntime: ");
            header.append(seconds);
            header.append("\nprocess: ");
            header.append(process);
            header.append("\nstack:\n");
            header.writeTo(fd);
            void* frames[64];
            ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), fd);
            ::close(fd);
        }
    }
    // The handler was installed to run once: the signal now takes its ordinary course.
    ::raise(signal);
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
    action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : fatalSignals) ::sigaction(signal, &action, nullptr);
}

}  // namespace kuldar
