#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QTemporaryDir& home() {
    static QTemporaryDir folder;
    return folder;
}

// The suite's preferences and the content service's set-up live in a temporary home: nothing of
// the machine's is read or written.
class UiTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(home().isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Kuldar"));
        QCoreApplication::setApplicationName(QStringLiteral("kuldar-quev"));
        qputenv("HOME", home().filePath(QStringLiteral("home")).toUtf8());
        QStandardPaths::setTestModeEnabled(true);
    }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new UiTestEnvironment);

}  // namespace
