/*
 * Gives the test program its own home and system configuration folders, both inside one temporary
 * directory that is created on first use.
 */
#include "tests/app/foundation/core/ShellCoreEnvironment.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace kuldar::test {

namespace {

QTemporaryDir& root() {
    static QTemporaryDir folder;
    return folder;
}

class ShellCoreEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(root().isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Kuldar"));
        QCoreApplication::setApplicationName(QStringLiteral("kuldar-quev"));
        qputenv("HOME", root().filePath(QStringLiteral("home")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", systemConfigFolder().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
    }
};

// Registered while statics are initialised, before the tests run; GoogleTest then owns and deletes
// the object. The variable exists only to make the call happen.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ShellCoreEnvironment);

}  // namespace

QString systemConfigFolder() { return root().filePath(QStringLiteral("xdg")); }

}  // namespace kuldar::test
