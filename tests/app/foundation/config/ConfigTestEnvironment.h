#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kuldar::test {

// A suite's user folders in a temporary home (Qt's standard-paths test mode), so that no
// configuration of the machine's user is read, and dates in US English. A suite registers it
// once with ::testing::AddGlobalTestEnvironment.
class ConfigTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Kuldar"));
        QCoreApplication::setApplicationName(QStringLiteral("kuldar-quev"));
        qputenv("HOME", home_.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

private:
    QTemporaryDir home_;
};

}  // namespace kuldar::test
