#pragma once

#include "app/analytics/SharedVocabulary.h"
#include "app/platform/StringTable.h"

#include <QLocale>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kuldar::test {

// Puts back, as each test and each test suite ends, what it changed for the whole process and did
// not restore itself: the environment variables, the default locale, the resources folder with its
// string table, and the analytics vocabulary (not yet loaded included). An executable of many
// suites then runs each test as a process of its own would, whatever ran before it. Global test
// environments set up before the first suite stay as they made the process. With
// KQ_TEST_STATE_REPORT set, each thing put back is named on the standard error.
class ProcessStateListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestSuiteStart(const ::testing::TestSuite&) override;
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override;

private:
    struct State {
        QProcessEnvironment environment;
        QLocale locale;
        QString resourcesRoot;
        StringTable strings;
        SharedVocabulary::State vocabulary;
    };

    static State taken();
    void putBack(const std::string& who);
    static void putBackEnvironment(const QProcessEnvironment& found, QStringList& changed);
    static void putBackResources(const State& found, QStringList& changed);

    std::vector<State> found_;
};

}  // namespace kuldar::test
