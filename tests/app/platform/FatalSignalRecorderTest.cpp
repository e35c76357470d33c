// A fault on a worker thread with other libraries' handlers about, as when the JavaScript engine
// installs its own: one record, naming the thread, and one end of the process by the signal.
#include "app/platform/FatalSignalRecorder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <thread>

using namespace kuldar;

namespace {

// A handler that hands the signal back round and round exits with it.
constexpr int loopedExitCode = 97;
std::atomic<bool> faultInsideTheRecorder{false};

// Another library's handler, as such handlers are written: it takes what it knows (nothing here)
// and hands the rest to the handler it found at its installation, or, finding none, puts the
// default back and returns so that the fault comes again. It lets itself be interrupted.
template <int slot> struct ForeignHandler {
    static inline struct sigaction previous {};
    static inline std::atomic<int> entries{0};

    static void handle(int signal, siginfo_t* info, void* context) {
        if (++entries > 3) ::_exit(loopedExitCode);
        if (previous.sa_flags & SA_SIGINFO) {
            previous.sa_sigaction(signal, info, context);
        } else if (previous.sa_handler == SIG_DFL) {
            ::sigaction(signal, &previous, nullptr);
        } else if (previous.sa_handler != SIG_IGN) {
            previous.sa_handler(signal);
        }
    }
    static void install() {
        struct sigaction action {};
        action.sa_sigaction = handle;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGSEGV, &action, &previous);
    }
};

void faultHere() {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

QString recordText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

// The recorder's unwinder, faulting when a case asks it to: a fault inside the recorder itself.
extern "C" int backtrace(void** frames, int size) {
    if (faultInsideTheRecorder.load()) faultHere();
    using Backtrace = int (*)(void**, int);
    static const auto system = reinterpret_cast<Backtrace>(::dlsym(RTLD_NEXT, "backtrace"));
    return system(frames, size);
}

TEST(FatalSignalRecorder, AFaultOnAWorkerThreadIsRecordedOnceAndEndsTheProcessWhateverHandlersAreAbout) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death test runs this body again in a process of its own: the folder goes there by the
    // environment.
    const char* const variable = "KQ_FATAL_SIGNAL_TEST_FOLDER";
    std::optional<QTemporaryDir> made;
    QString base = qEnvironmentVariable(variable);
    if (base.isEmpty()) {
        made.emplace();
        base = made->path();
        qputenv(variable, base.toLocal8Bit());
    }
    struct Case {
        const char* name;
        bool foreignBefore;
        bool foreignAfter;
        bool faultInRecorder;
    };
    const Case cases[] = {
        {"alone", false, false, false},
        {"foreign-before", true, false, false},
        {"foreign-after", false, true, false},
        {"foreign-both", true, true, false},
        {"recorder-faults", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = base + "/" + c.name;
        QDir().mkpath(folder);
        EXPECT_EXIT(
            {
                if (c.foreignBefore) ForeignHandler<0>::install();
                FatalSignalRecorder::install(folder);
                if (c.foreignAfter) ForeignHandler<1>::install();
                faultInsideTheRecorder = c.faultInRecorder;
                std::thread worker([] {
                    ::pthread_setname_np(::pthread_self(), "crash-worker");
                    faultHere();
                });
                worker.join();
                std::_Exit(0);
            },
            testing::KilledBySignal(SIGSEGV), "");

        const QStringList records = QDir(folder).entryList({"crash-*.txt"}, QDir::Files);
        ASSERT_EQ(records.size(), 1);
        const QString record = recordText(folder + "/" + records.front());
        EXPECT_TRUE(record.startsWith("Fatal signal 11 (SIGSEGV)\ntime: ")) << record.toStdString();
        EXPECT_TRUE(QRegularExpression("\nthread: [0-9]+ crash-worker\nstack:\n").match(record).hasMatch()) << record.toStdString();
        // The stack is there unless the recorder faulted while taking it.
        EXPECT_EQ(record.endsWith("stack:\n"), c.faultInRecorder) << record.toStdString();
    }
    qunsetenv(variable);
}
