/*
 * Checks that shared-library modules are found by name, loaded, and asked for an entry point, and
 * that a failure comes back as a readable error instead of a crash. One test uses a working probe
 * module, one asks for names that don't exist, and one puts a broken file in a folder of its own
 * and points the search there.
 */
#include "app/platform/AppModules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

TEST(AppModules, FindsATestModuleBuiltIntoTheBuildTreeAndCallsItsEntry) {
    EXPECT_FALSE(AppModules::locate(QStringLiteral("kq_probe_module")).isEmpty());
    QString error;
    // The template argument is the entry's function type, so the result is a function pointer that
    // can be called directly; null would mean failure, with the reason in error.
    auto* answer = AppModules::resolveAs<int()>(QStringLiteral("kq_probe_module"), "kq_probe_module_answer", &error);
    ASSERT_NE(answer, nullptr) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(answer(), 42);
    // Asked again: the same entry, the module loaded once.
    EXPECT_EQ(AppModules::resolveAs<int()>(QStringLiteral("kq_probe_module"), "kq_probe_module_answer"), answer);
}

TEST(AppModules, AMissingModuleOrEntryIsAnErrorThatSaysWhat) {
    struct Case {
        const char* module;
        const char* entry;
        const char* said;
    };
    for (const Case& c : {Case{"kq_no_such_module", "anything", "libkq_no_such_module.so is missing"},
                          Case{"kq_probe_module", "kq_probe_module_other", "has no entry kq_probe_module_other"}}) {
        SCOPED_TRACE(c.module);
        // Asked twice so that a failure is also reported in full the second time, not just on the
        // first attempt.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const AppModules::Entry entry = AppModules::resolve(QString::fromLatin1(c.module), c.entry);
            EXPECT_FALSE(entry);
            EXPECT_TRUE(entry.error.contains(QString::fromLatin1(c.said))) << entry.error.toStdString();
        }
    }
    // The folders looked in are named, the one the executable's beside first.
    const QString missing = AppModules::resolve(QStringLiteral("kq_no_such_module"), "anything").error;
    // Naming each folder in the message lets a reader see where the module was expected.
    for (const QString& folder : AppModules::searchPaths()) EXPECT_TRUE(missing.contains(folder)) << missing.toStdString();
}

TEST(AppModules, AFileThatIsNoModuleFailsToLoadWithTheLoadersReason) {
    QTemporaryDir folder;
    QFile broken(QDir(folder.path()).filePath(QStringLiteral("libkq_broken_module.so")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a shared library");
    // Closing flushes the buffered bytes, so the loader finds the bad content on disk and not an
    // empty file.
    broken.close();
    // The search path is set through a static call and would outlast this test, so it's reset as
    // soon as the result is held.
    AppModules::setSearchPathsForTesting({folder.path()});
    const AppModules::Entry entry = AppModules::resolve(QStringLiteral("kq_broken_module"), "anything");
    AppModules::setSearchPathsForTesting({});
    EXPECT_FALSE(entry);
    EXPECT_TRUE(entry.error.contains(QStringLiteral("could not be loaded"))) << entry.error.toStdString();
    EXPECT_TRUE(entry.error.contains(broken.fileName())) << entry.error.toStdString();
}

}  // namespace
}  // namespace kuldar
