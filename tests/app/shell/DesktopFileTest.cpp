#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

namespace {

// Runs a program as the desktop of a fresh user whose data and configuration are under `data`;
// its standard output, or none when it failed. The environment is the test's own: xdg-mime asks
// the desktop it finds for a file's type, and without one falls back to sniffing the content
// (an empty file is "inode/x-empty", JSON "application/json"), so it is told of a desktop that
// reads the shared MIME database, which is what the desktops look a file's type up in.
std::optional<QString> run(const QString& program, const QStringList& arguments, const QString& data) {
    QProcess process;
    QProcessEnvironment environment;
    environment.insert("PATH", QProcessEnvironment::systemEnvironment().value("PATH", "/usr/bin:/bin"));
    environment.insert("HOME", data);
    environment.insert("XDG_DATA_HOME", data);
    environment.insert("XDG_CONFIG_HOME", data + "/.config");
    environment.insert("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    environment.insert("XDG_CURRENT_DESKTOP", "GNOME");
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
    const QString script = QStringLiteral(KQ_SOURCE_TREE "/scripts/install-desktop-file");
    ASSERT_TRUE(run(script, {"/opt/Kuldar Quev/kuldar-quev"}, data.path()));
    const QString entry = data.filePath("applications/kuldar-quev.desktop");
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("\nExec=\"/opt/Kuldar Quev/kuldar-quev\" %U\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("x-scheme-handler/kuldar-quev;application/x-kuldar-quev-program;"));
    EXPECT_TRUE(QFile::exists(data.filePath("icons/hicolor/scalable/apps/kuldar-quev.svg")));
    EXPECT_FALSE(run(script, {"/tmp/a\"b"}, data.path())) << "a path the entry cannot hold is refused";

    for (const char* tool : {"desktop-file-validate", "xdg-mime", "gio"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed (./scripts/setup installs it)";
    EXPECT_TRUE(run("desktop-file-validate", {entry}, data.path()));
    // A program file as the application writes one, JSON.
    QFile program(data.filePath("square.lab"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write(R"({"name":"Square","type":2,"data":"roll(0, 50, 1);"})" "\n");
    program.close();
    EXPECT_EQ(run("xdg-mime", {"query", "filetype", program.fileName()}, data.path()), "application/x-kuldar-quev-program");
    EXPECT_EQ(run("xdg-mime", {"query", "default", "x-scheme-handler/kuldar-quev"}, data.path()), "kuldar-quev.desktop");
}
