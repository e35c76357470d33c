#pragma once

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kuldar::test {

// A suite's preferences and user folders in a temporary home of its own, under the
// application's names: nothing of the machine's is read or written. A suite registers it once,
// in one of its units:
//   [[maybe_unused]] ::testing::Environment* const home = kuldar::test::addTemporaryHomeEnvironment();
class TemporaryHomeEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Kuldar"));
        QCoreApplication::setApplicationName(QStringLiteral("kuldar-quev"));
        qputenv("HOME", folder_.filePath(QStringLiteral("home")).toUtf8());
        QStandardPaths::setTestModeEnabled(true);
    }

private:
    QTemporaryDir folder_;
};

inline ::testing::Environment* addTemporaryHomeEnvironment() {
    return ::testing::AddGlobalTestEnvironment(new TemporaryHomeEnvironment);
}

}  // namespace kuldar::test
