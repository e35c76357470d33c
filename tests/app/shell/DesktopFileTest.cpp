#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs a program with the user's data folder at `data`; its standard output, or none when it
// failed.
std::optional<QString> run(const QString& program, const QStringList& arguments, const QString& data) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", data);
    environment.insert("HOME", data);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

}  // namespace

// The scripts tell the desktop that the application opens "kuldar-quev:" links and ".lab"
// program files, with a menu entry the desktop's own checker accepts.
TEST(DesktopFile, InstallsAValidEntryForLinksAndProgramFiles) {
    QTemporaryDir data;
    const QString script = QStringLiteral(KQ_SOURCE_RESOURCES "/../scripts/install-desktop-file");
    ASSERT_TRUE(run(script, {"/opt/Kuldar Quev/kuldar-quev"}, data.path()));
    const QString entry = data.filePath("applications/kuldar-quev.desktop");
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("\nExec=\"/opt/Kuldar Quev/kuldar-quev\" %U\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("x-scheme-handler/kuldar-quev;application/x-kuldar-quev-program;"));
    EXPECT_TRUE(QFile::exists(data.filePath("icons/hicolor/scalable/apps/kuldar-quev.svg")));
    EXPECT_FALSE(run(script, {"/tmp/a\"b"}, data.path())) << "a path the entry cannot hold is refused";

    if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty() || QStandardPaths::findExecutable("xdg-mime").isEmpty())
        GTEST_SKIP() << "desktop-file-utils or xdg-utils is not installed (./scripts/setup installs them)";
    EXPECT_TRUE(run("desktop-file-validate", {entry}, data.path()));
    QFile program(data.filePath("square.lab"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    EXPECT_EQ(run("xdg-mime", {"query", "filetype", program.fileName()}, data.path()), "application/x-kuldar-quev-program");
    EXPECT_EQ(run("xdg-mime", {"query", "default", "x-scheme-handler/kuldar-quev"}, data.path()), "kuldar-quev.desktop");
}
