#include "tests/app/shell/settings/SettingsTestEnvironment.h"

#include "tests/app/foundation/config/ConfigTestEnvironment.h"

#include <QTemporaryDir>

namespace kuldar::test {

namespace {

QTemporaryDir& systemFolder() {
    static QTemporaryDir folder;
    return folder;
}

// Preferences in a temporary home (see ConfigTestEnvironment), and the system configuration
// folders, where a school's managed file lives, of the suite's own: set before the shared
// managed-configuration manager looks for its file.
class SettingsTestEnvironment : public ConfigTestEnvironment {
public:
    void SetUp() override {
        ConfigTestEnvironment::SetUp();
        ASSERT_TRUE(systemFolder().isValid());
        qputenv("XDG_CONFIG_DIRS", systemFolder().path().toUtf8());
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new SettingsTestEnvironment);

}  // namespace

QString managedConfigurationFile() {
    return systemFolder().filePath(QStringLiteral("Kuldar/kuldar-quev/managed-configuration.json"));
}

}  // namespace kuldar::test
