#include "tests/app/foundation/config/ConfigTestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

namespace kuldar::test {

QTemporaryDir& navSystemFolder() {
    static QTemporaryDir folder;
    return folder;
}

QString navManagedConfigurationFile() {
    return navSystemFolder().filePath(QStringLiteral("Kuldar/kuldar-quev/managed-configuration.json"));
}

namespace {

// Preferences in a temporary home and the managed file in the suite's own system folder, set
// before the shared managed-configuration manager looks for its file.
class NavTestEnvironment : public ConfigTestEnvironment {
public:
    void SetUp() override {
        ConfigTestEnvironment::SetUp();
        ASSERT_TRUE(navSystemFolder().isValid());
        qputenv("XDG_CONFIG_DIRS", navSystemFolder().path().toUtf8());
    }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new NavTestEnvironment);

}  // namespace

}  // namespace kuldar::test
