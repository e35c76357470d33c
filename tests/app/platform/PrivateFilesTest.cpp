// The user's folders and files are the user's alone: made owner-only, tightened when an earlier
// version (or another tool) left them open, and never given a right their owner took away.
#include "app/platform/PrivateFiles.h"
#include "app/platform/PrivateUserFolders.h"
#include "app/platform/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using kuldar::PrivateFiles;
using kuldar::PrivateUserFolders;
using kuldar::UserDefaults;

namespace {

// Uses lstat, so a link reports its own mode and not its target's. The mask drops the file-type
// bits and keeps the rest: a regular file with st_mode 0100600 comes back as 0600. When lstat
// fails, the failure is recorded and the zeroed struct gives 0.
mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

// Sets the mode with chmod after the file exists, because the umask cuts down the mode asked for
// at creation but not one set by chmod. ASSERT in a void helper leaves the helper, not the calling
// test.
void setMode(const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }

void writeFile(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("class code 4242\n");
}

}  // namespace

TEST(PrivateFiles, ATreeLeftOpenIsTightenedWithoutGivingRightsOrFollowingLinks) {
    QTemporaryDir root;
    QTemporaryDir elsewhere;
    const QDir tree(root.filePath("tree"));
    // The folder "tree" does not exist until this call, which makes it together with both levels
    // below it.
    ASSERT_TRUE(QDir().mkpath(tree.filePath("cache/images")));
    writeFile(tree.filePath("defaults.conf"));
    writeFile(tree.filePath("cache/images/a.png"));
    writeFile(tree.filePath("kept-read-only"));
    writeFile(elsewhere.filePath("shared.txt"));
    // The link sits inside the tree but its target lies in another temporary folder, so a
    // tightening that followed links would change a file outside the tree.
    ASSERT_TRUE(QFile::link(elsewhere.filePath("shared.txt"), tree.filePath("link")));
    // The expected mode is the old one with group and other bits removed and nothing added: 0755 &
    // 0700 is 0700, 0666 & 0600 is 0600, and 0444 & 0600 is 0400, so a file its owner made
    // read-only does not become writable again.
    const struct {
        const char* path;
        mode_t before;
        mode_t after;
    } cases[] = {
        {"", 0755, 0700},
        {"cache", 0777, 0700},
        {"cache/images", 0750, 0700},
        {"defaults.conf", 0644, 0600},
        {"cache/images/a.png", 0666, 0600},
        {"kept-read-only", 0444, 0400},
    };
    for (const auto& c : cases) setMode(tree.filePath(c.path), c.before);
    setMode(elsewhere.filePath("shared.txt"), 0644);

    PrivateFiles::tightenTree(tree.path());

    for (const auto& c : cases) EXPECT_EQ(modeOf(tree.filePath(c.path)), c.after) << c.path;
    // Reads the target by its own path; chmod on the link would have gone through to it and left
    // something other than 0644.
    EXPECT_EQ(modeOf(elsewhere.filePath("shared.txt")), mode_t(0644)) << "a link's target is not ours";
    // A folder that is there is made, also when it cannot be tightened (procfs takes no mode).
    EXPECT_TRUE(PrivateFiles::makeFolder(QStringLiteral("/proc/self")));
    EXPECT_TRUE(PrivateFiles::makeFolder(tree.filePath("cache")));
    EXPECT_TRUE(PrivateFiles::makeFolder(tree.filePath("new/deeper")));
    // The folder in between is checked too, since under a common umask of 022 a plain mkpath would
    // leave it at 0755.
    EXPECT_EQ(modeOf(tree.filePath("new")), mode_t(0700));
    EXPECT_EQ(modeOf(tree.filePath("new/deeper")), mode_t(0700));
}

// The application's own folders, where its settings (the class code among them) are kept, come
// out owner-only from a start, whatever an earlier version left; the settings file is owner-only
// from its first write on.
TEST(PrivateFiles, TheApplicationsFoldersAndSettingsAreTheUsersAlone) {
    QTemporaryDir home;
    const char* variables[] = {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"};
    // Points the base folders into the temporary home before any location is asked for, so the
    // real user's folders are not touched. Each folder bears the name of its variable, which is
    // why later paths start with XDG_CONFIG_HOME.
    for (const char* variable : variables) qputenv(variable, home.filePath(variable).toUtf8());
    // The names are process-wide and form part of the standard paths, so they are kept here and
    // put back at the end for the tests that follow.
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName("Kuldar");
    QCoreApplication::setApplicationName("kuldar-quev");
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Stops the test before it makes or changes anything if the location is not under the
    // temporary home.
    ASSERT_TRUE(config.startsWith(home.path()));
    ASSERT_TRUE(QDir().mkpath(config));
    setMode(home.filePath("XDG_CONFIG_HOME/Kuldar"), 0755);
    setMode(config, 0755);
    // This file lies in the organisation folder, beside the application's folder and not in it, so
    // tightening the application's folder alone would leave it at 0644.
    writeFile(home.filePath("XDG_CONFIG_HOME/Kuldar/kuldar-quev.conf"));
    setMode(home.filePath("XDG_CONFIG_HOME/Kuldar/kuldar-quev.conf"), 0644);

    PrivateUserFolders::secure();

    // Of the four folders, the set-up made the config one alone; a root still missing after
    // secure() makes lstat fail in modeOf.
    EXPECT_EQ(PrivateUserFolders::roots().size(), 4);
    for (const QString& root : PrivateUserFolders::roots()) {
        EXPECT_TRUE(root.startsWith(home.path())) << root.toStdString();
        EXPECT_EQ(modeOf(root), mode_t(0700)) << root.toStdString();
    }
    EXPECT_EQ(modeOf(config), mode_t(0700));
    EXPECT_EQ(modeOf(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)), mode_t(0700));
    EXPECT_EQ(modeOf(home.filePath("XDG_CONFIG_HOME/Kuldar/kuldar-quev.conf")), mode_t(0600));

    const QString settings = QDir(config).filePath("defaults.conf");
    {
        // The second write must keep the file at 0600 as well as replace the value. The scope ends
        // this object before the file is examined, and a new object then has to read "4343" back
        // from disk.
        UserDefaults defaults(settings);
        defaults.setString("CurrentClassCodeKey", "4242");
        defaults.setString("CurrentClassCodeKey", "4343");
    }
    EXPECT_EQ(modeOf(settings), mode_t(0600));
    EXPECT_EQ(UserDefaults(settings).string("CurrentClassCodeKey"), "4343") << "the code stays where it is kept";

    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);
    for (const char* variable : variables) qunsetenv(variable);
}
