/*
 * The tests cover the two ways trouble is put on record: a running log of lines and non-fatal
 * errors, and a record file written when a fatal signal strikes. The log tests open a log in a
 * temporary folder, write through the reporter and read the file back, checking its format, size
 * limit and permissions. The signal test lets a child process die and then examines, from the
 * parent, the file it left behind.
 */
#include "app/platform/CrashReporter.h"
#include "app/platform/FatalSignalRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace kuldar;

namespace {

// A file that cannot be opened reads as an empty string, so a missing log shows up in the checks
// on its content and not as an error here.
QString contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

TEST(CrashReporter, AppendsTimedLinesOnlyOnceALogIsOpenAndKeepsItToTheOwner) {
    CrashReporter reporter;
    reporter.log("before any log");
    EXPECT_EQ(reporter.logPath(), "");

    QTemporaryDir folder;
    // Neither state nor app exists yet: openLog() has to make the whole path, and the permissions
    // of the folder are checked further down.
    const QString logFolder = folder.filePath("state/app");
    ASSERT_TRUE(reporter.openLog(logFolder));
    reporter.log("first line");
    // The line break is written as a space, so one call makes one line and the file can be split
    // by lines.
    reporter.log("second\nline");
    EXPECT_EQ(reporter.logPath(), logFolder + "/crash-reporter.log");

    const QStringList lines = contents(reporter.logPath()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith("Z first line"));
    EXPECT_TRUE(lines[1].endsWith("Z second line"));
    EXPECT_EQ(QFile::permissions(reporter.logPath()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(QFile::permissions(logFolder) & (QFile::ReadOther | QFile::ExeOther), QFile::Permissions());

    // No folder can be made under /proc, so opening fails. The failure also lets go of the log
    // opened earlier: the path becomes empty and later lines go nowhere.
    ASSERT_FALSE(reporter.openLog("/proc/no-such-place"));
    reporter.log("nowhere to go");
    EXPECT_EQ(reporter.logPath(), "");
}

TEST(CrashReporter, LogPastItsLimitMovesAsideSoAtMostTwoLogsRemain) {
    QTemporaryDir folder;
    CrashReporter reporter;
    ASSERT_TRUE(reporter.openLog(folder.path()));
    reporter.setLogSizeLimit(300);
    // Each message has 28 characters, so twenty of them pass 300 bytes even without their time
    // stamps, and the log has to move aside on the way.
    for (int i = 0; i < 20; ++i) reporter.log(QString("line %1 ").arg(i, 2, 10, QChar('0')) + QString(20, 'x'));

    const QString current = contents(reporter.logPath());
    const QString previous = contents(reporter.logPath() + ".1");
    EXPECT_LE(current.toUtf8().size(), 300);
    EXPECT_LE(previous.toUtf8().size(), 300);
    EXPECT_FALSE(QFile::exists(reporter.logPath() + ".2"));
    // The two logs hold the latest lines without a gap.
    QList<int> numbers;
    // The older log goes first to keep the lines in order. Split at spaces, a line is the time,
    // the word line and the number, so the number is field 2.
    for (const QString& line : (previous + current).split('\n', Qt::SkipEmptyParts)) numbers.append(line.section(' ', 2, 2).toInt());
    ASSERT_GE(numbers.size(), 2);
    EXPECT_EQ(numbers.back(), 19);
    for (qsizetype i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
}

TEST(CrashReporter, NonFatalErrorRecordShowsDomainCodeAndUserInfoButNoBytes) {
    QTemporaryDir folder;
    CrashReporter reporter;
    ASSERT_TRUE(reporter.openLog(folder.path()));
    // The body is 12 bytes long, and only that length may reach the log, never the content.
    reporter.recordError("HttpStatus", 503, {{"body", QByteArray("token=abc123")}, {"path", "/classes"}});
    const QString log = contents(reporter.logPath());
    EXPECT_TRUE(log.contains(R"(Non-fatal error: domain=HttpStatus code=503 userInfo={"body":"<12 bytes>","path":"/classes"})"));
    EXPECT_FALSE(log.contains("abc123"));
}

TEST(CrashReporter, DefaultFolderFollowsTheXdgStateHome) {
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    const QString suffix = "/" + QCoreApplication::organizationName() + "/" + QCoreApplication::applicationName();
    qputenv("XDG_STATE_HOME", "/tmp/state-here");
    EXPECT_TRUE(CrashReporter::defaultFolder().startsWith("/tmp/state-here"));
    // The XDG rules demand an absolute path, so a relative one is ignored and the default under
    // the home folder is used.
    qputenv("XDG_STATE_HOME", "relative/state");
    EXPECT_TRUE(CrashReporter::defaultFolder().startsWith(QDir::homePath() + "/.local/state"));
    qputenv("XDG_STATE_HOME", saved);
}

TEST(FatalSignalRecorder, FatalSignalLeavesACrashRecordAndStillEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death test runs this body again in a process of its own: the folder goes there by the
    // environment.
    const char* const variable = "KQ_CRASH_RECORD_TEST_FOLDER";
    // Filled only in the parent process, which finds the variable unset. The child takes the
    // folder from the environment, so both look at the same one and the parent alone removes it.
    std::optional<QTemporaryDir> made;
    QString folder = qEnvironmentVariable(variable);
    if (folder.isEmpty()) {
        made.emplace();
        folder = made->path();
        qputenv(variable, folder.toLocal8Bit());
    }
    // The process must end by the signal itself and not by an ordinary exit, so whoever started it
    // still sees the crash.
    EXPECT_EXIT(
        {
            FatalSignalRecorder::install(folder);
            std::raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV), "");
    // Cleared so that a repeated run in this process makes a folder of its own and does not take
    // the removed one.
    qunsetenv(variable);

    const QStringList records = QDir(folder).entryList({"crash-*.txt"}, QDir::Files);
    ASSERT_EQ(records.size(), 1);
    const QString record = contents(folder + "/" + records.front());
    EXPECT_TRUE(record.startsWith("Fatal signal 11 (SIGSEGV)\ntime: "));
    EXPECT_TRUE(record.contains("\nprocess: "));
    EXPECT_TRUE(record.contains("\nstack:\n"));
    EXPECT_EQ(QFile::permissions(folder + "/" + records.front()) & QFile::ReadOther, QFile::Permissions());
}
