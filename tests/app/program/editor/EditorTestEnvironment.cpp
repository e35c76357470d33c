// The suite's preferences live in a home folder of its own; its pages run offscreen.
#include "tests/support/WebEngineTest.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kuldar::test::useWebEngineOffscreen;

class EditorTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Kuldar"));
        QCoreApplication::setApplicationName(QStringLiteral("kuldar-quev"));
        qputenv("HOME", home_.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        useWebEngineOffscreen();
    }

private:
    QTemporaryDir home_;
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new EditorTestEnvironment);

}  // namespace
