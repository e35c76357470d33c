/*
 * Keeps a stack of snapshots of process-wide state: one is pushed as a suite or test starts, and
 * popped and compared as it ends. Whatever differs is set back, and its name is collected for an
 * optional report. Starts and ends must pair up for each snapshot to meet its own owner.
 */
#include "tests/support/ProcessStateListener.h"

#include "app/analytics/Analytics.h"
#include "app/platform/Resources.h"

#include <QFileInfo>

#include <cstdio>

namespace kuldar::test {

namespace {
// Every application test executable links this unit: the listener joins before the first test.
[[maybe_unused]] const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateListener);
    // The value is unimportant; initializing it runs the lambda before main. The listener list
    // owns the appended object.
    return true;
}();
}  // namespace

void ProcessStateListener::OnTestSuiteStart(const ::testing::TestSuite&) { found_.push_back(taken()); }

// Sits on top of the suite's snapshot. What SetUpTestSuite changed is already in it, so that
// survives from test to test and goes only when the suite ends.
void ProcessStateListener::OnTestStart(const ::testing::TestInfo&) { found_.push_back(taken()); }

void ProcessStateListener::OnTestEnd(const ::testing::TestInfo& test) {
    putBack(std::string(test.test_suite_name()) + "." + test.name());
}

void ProcessStateListener::OnTestSuiteEnd(const ::testing::TestSuite& suite) { putBack(suite.name()); }

ProcessStateListener::State ProcessStateListener::taken() {
    return {QProcessEnvironment::systemEnvironment(), QLocale(), Resources::root(), Resources::strings(),
            Analytics::sharedState()};
}

void ProcessStateListener::putBack(const std::string& who) {
    if (found_.empty()) return;
    State found = std::move(found_.back());
    found_.pop_back();
    QStringList changed;
    putBackEnvironment(found.environment, changed);
    // A default-constructed QLocale is the current default locale.
    if (QLocale() != found.locale) {
        QLocale::setDefault(found.locale);
        changed << QStringLiteral("the default locale");
    }
    putBackResources(found, changed);
    const SharedVocabulary::State vocabulary = Analytics::sharedState();
    if (vocabulary.settled != found.vocabulary.settled || vocabulary.vocabulary != found.vocabulary.vocabulary) {
        Analytics::restoreShared(found.vocabulary);
        changed << QStringLiteral("the analytics vocabulary");
    }
    if (!changed.isEmpty() && qEnvironmentVariableIsSet("KQ_TEST_STATE_REPORT"))
        std::fprintf(stderr, "[ put back ] %s: %s\n", who.c_str(), qPrintable(changed.join(QStringLiteral(", "))));
}

void ProcessStateListener::putBackEnvironment(const QProcessEnvironment& found, QStringList& changed) {
    const QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
    // First pass: variables that did not exist at the snapshot are removed.
    for (const QString& name : now.keys()) {
        if (found.contains(name)) continue;
        qunsetenv(qPrintable(name));
        changed << name;
    }
    for (const QString& name : found.keys()) {
        const QString value = found.value(name);
        // Second pass: only variables that were removed or altered since are written.
        if (now.contains(name) && now.value(name) == value) continue;
        qputenv(qPrintable(name), value.toLocal8Bit());
        changed << name;
    }
}

// A table is put back as it was whatever the test did with it; a folder only while it is still
// there (a test's own temporary folder is gone with the test that made it the resources folder).
void ProcessStateListener::putBackResources(const State& found, QStringList& changed) {
    if (Resources::root() != found.resourcesRoot && QFileInfo(found.resourcesRoot).isDir()) {
        Resources::use(found.resourcesRoot);
        changed << QStringLiteral("the resources folder");
    }
    // Comes after the folder switch, so the saved table has the last word.
    Resources::setStrings(found.strings);
}

}  // namespace kuldar::test
