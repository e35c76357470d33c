// The suite's preferences live in a home folder of its own, in Qt's test locations.
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RuntimeTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Kuldar"));
        QCoreApplication::setApplicationName(QStringLiteral("kuldar-quev"));
        qputenv("HOME", home_.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
    }

private:
    QTemporaryDir home_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new RuntimeTestEnvironment);

}  // namespace
