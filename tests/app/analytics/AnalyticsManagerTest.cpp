/*
 * Drives AnalyticsManager through its reporting calls and compares what comes out on two sides:
 * the events handed to a recording client and the lines written to a crash reporter's log. The
 * fixture supplies the vocabulary, robot state and reachability, so a test changes a fake's field,
 * makes a report and reads the result. The vocabulary, the installed client and the main queue are
 * process-wide, so a test that replaces one has to leave it unset or reset afterwards. Reports
 * made on the test's own thread can be checked at once; those from a worker thread wait in a
 * ManualQueue until the test runs it.
 */
#include "app/analytics/AnalyticsManager.h"
#include "link/platform/ManualQueue.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <thread>

using namespace kuldar;
using namespace kuldar::test;

namespace {

// Member order matters here. The client is declared before its installation and the manager last,
// so on destruction the manager goes first, then the fakes it points to, and the client is
// uninstalled before it is destroyed.
class AnalyticsManagerTest : public testing::Test {
protected:
    void SetUp() override {
        Analytics::setShared(testVocabulary());
        // Built without a key source. The three setters that follow take plain pointers to fixture
        // members, which therefore have to outlive the manager.
        manager = std::make_unique<AnalyticsManager>(nullptr);
        manager->setCrashReporter(&reporter);
        manager->setRobotState(&robot);
        manager->setReachability(&reachability);
    }
    void TearDown() override { Analytics::setShared(nullptr); }

    // Returns a reference into client.events, which is good until the vector is cleared or grows.
    // A test that reports a second time clears the events first, because the count checked here is
    // the total since then.
    const RecordingAnalyticsClient::Event& onlyEvent() const {
        EXPECT_EQ(client.events.size(), 1u);
        return client.events.back();
    }

    RecordingAnalyticsClient client;
    InstalledClient installed{&client};
    TemporaryCrashReporter reporter;
    FakeRobotState robot;
    FakeReachability reachability;
    std::unique_ptr<AnalyticsManager> manager;
};

}  // namespace

TEST_F(AnalyticsManagerTest, EventIsLowerCasedWithTheCommonPropertiesAndLogged) {
    const QVariantMap properties{{"Level", "Hard"}};
    manager->trackEvent(Analytics::word(&EventName::programSaved), properties);

    // "Level" and "Hard" come out lower-cased, and two properties are added: robot is "none"
    // because the fake starts disconnected, and online is "yes" because the fake starts online.
    const QVariantMap expected{{"level", "hard"}, {"robot", "none"}, {"online", "yes"}};
    EXPECT_EQ(onlyEvent().name, "program saved");
    EXPECT_EQ(onlyEvent().properties, expected);
    EXPECT_EQ(properties, (QVariantMap{{"Level", "Hard"}}));
    // The JSON is in key order, not in the order of insertion, since QVariantMap sorts its keys:
    // level, online, robot.
    EXPECT_EQ(reporter.lines(), QStringList{R"(Event: program saved ({"level":"hard","online":"yes","robot":"none"}))"});
}

TEST_F(AnalyticsManagerTest, CallersOwnRobotAndOnlineAreKeptAndOnlyTextValuesAreLowerCased) {
    // Offline makes the added online value "no", while the caller's own "Robot" has to win over
    // the "none" that the disconnected fake would give.
    reachability.online = false;
    manager->trackEvent("Program Shared", {{"Robot", "My TX5D"}, {"Count", 3}, {"Shared", true}, {"Tags", QVariantList{"A", "B"}}});
    // The strings inside the "Tags" list keep their capitals: lower-casing touches a value that is
    // itself text and does not descend into lists.
    EXPECT_EQ(onlyEvent().properties, (QVariantMap{{"robot", "my tx5d"},
                                                   {"count", 3},
                                                   {"shared", true},
                                                   {"tags", QVariantList{"A", "B"}},
                                                   {"online", "no"}}));
    // QVariant equality converts between numeric types, so the map comparison above would also
    // accept 3.0 for 3. The type ids are checked separately to show that numbers and booleans are
    // not turned into something else.
    EXPECT_EQ(onlyEvent().properties.value("count").typeId(), QMetaType::Int);
    EXPECT_EQ(onlyEvent().properties.value("shared").typeId(), QMetaType::Bool);

    client.events.clear();
    // The fake is still offline, so "maybe" can come only from the caller and not from the
    // manager's yes or no.
    manager->trackEvent("Program Shared", {{"Online", "Maybe"}});
    EXPECT_EQ(onlyEvent().properties.value("online"), "maybe");
}

TEST_F(AnalyticsManagerTest, KeysThatCollideAfterLowerCasingKeepTheLaterInKeyOrder) {
    // "Robot" is the vocabulary's key; the caller's "robot" differs from it, and comes later.
    manager->trackEvent("Program Saved", {{"Level", "Hard"}, {"level", "Easy"}, {"robot", "Mine"}});
    // Capitals sort before small letters, so "Level" is handled first and "level" then overwrites
    // it: "Hard" gives way to "Easy", sent as "easy".
    EXPECT_EQ(onlyEvent().properties.value("level"), "easy");
    // The manager adds its value under "Robot", as the caller has no key spelled that way. Both
    // keys become "robot", and the caller's small-letter key sorts later, so "mine" replaces
    // "none".
    EXPECT_EQ(onlyEvent().properties.value("robot"), "mine");
}

// Walks the choice of robot name. A disconnected robot gives "none" whatever its type. For type 10
// the statistics id decides: 26 gives "qvx plus", 23 gives "qvx", and 24 or -1 give "qvx unknown".
// For the other types the name comes from the robot state's table, so type 3 is "tx5d" even with
// id 26.
TEST_F(AnalyticsManagerTest, RobotNameFollowsTheConnectedRobotsTypeAndStatisticsId) {
    const struct {
        bool connected;
        int type;
        qint64 statsId;
        // The expected value after lower-casing; nullopt means that the key itself must be
        // missing, not present with an empty value.
        std::optional<QString> robot;
    } cases[] = {
        {false, 10, 26, "none"},       {true, 10, 26, "qvx plus"},   {true, 10, 23, "qvx"},
        {true, 10, 24, "qvx unknown"}, {true, 10, -1, "qvx unknown"}, {true, 3, 26, "tx5d"},
        {true, 11, -1, "robot"},       {true, 7, -1, std::nullopt},  // no row in the model table: no entry
    };
    for (const auto& robotCase : cases) {
        SCOPED_TRACE(testing::Message() << robotCase.connected << " type " << robotCase.type << " id " << robotCase.statsId);
        robot.connected = robotCase.connected;
        robot.type = robotCase.type;
        robot.statsId = robotCase.statsId;
        // Asks for the properties directly, so no event is logged and the loop has nothing to
        // clear between cases.
        const QVariantMap sent = manager->lowercasedPropertiesWithExtras({});
        // Presence is checked apart from the value, because value() on a missing key returns an
        // invalid QVariant instead of failing.
        EXPECT_EQ(sent.contains("robot"), robotCase.robot.has_value());
        if (robotCase.robot) {
            EXPECT_EQ(sent.value("robot"), *robotCase.robot);
        }
    }
    robot.connected = false;
    manager->setRobotState(nullptr);
    // Without a robot state the name is the same as for a disconnected robot. It shows "None" in
    // the vocabulary's spelling because lower-casing happens later, when the properties are built.
    EXPECT_EQ(manager->getRobotNameFromTypeOrStatsId(), "None");
}

TEST_F(AnalyticsManagerTest, ScreenViewWrapsTheLowerCasedNameInTheVocabularysWordsAsTheyAre) {
    manager->trackScreen(Analytics::word(&PageName::driving));
    // Just the screen's own name is lower-cased: "Driving" becomes "driving" and is then placed
    // between the words "Page" and "Viewed", which keep their capitals.
    EXPECT_EQ(onlyEvent().name, "Page driving Viewed");
    EXPECT_EQ(onlyEvent().properties, (QVariantMap{{"robot", "none"}, {"online", "yes"}}));
    ASSERT_EQ(reporter.lines().size(), 1);
    // The log line carries the bare lower-cased name, without the surrounding words that the
    // client's event name has.
    EXPECT_TRUE(reporter.lines().front().startsWith("Page: driving ("));

    client.events.clear();
    manager->trackScreen("Driving", {{"Type", "AimScreen"}});
    EXPECT_EQ(onlyEvent().properties.value("type"), "aimscreen");
}

TEST_F(AnalyticsManagerTest, ErrorWithoutAnErrorObjectSaysNotApplicableAndRecordsNothing) {
    // The error's name travels as the "type" property, while the event itself is named by the
    // vocabulary's word "Error", whose case is kept.
    manager->trackError(Analytics::word(&ErrorType::sensorDbException), std::nullopt);
    EXPECT_EQ(onlyEvent().name, "Error");
    EXPECT_EQ(onlyEvent().properties,
              (QVariantMap{{"type", "sensor db exception"}, {"message", "n/a"}, {"robot", "none"}, {"online", "yes"}}));
    // Comparing the whole list also proves that there is no second line: with no error object
    // nothing is recorded as a non-fatal error, and "(none)" stands where its details would be.
    EXPECT_EQ(reporter.lines(),
              QStringList{R"(Error: sensor db exception; n/a (none); {"message":"n/a","online":"yes","robot":"none","type":"sensor db exception"})"});
}

TEST_F(AnalyticsManagerTest, ErrorObjectGivesTheMessageAndIsRecordedWithTheErrorName) {
    const Error error("RobotSensorData", 7, "Could Not Open The Store", "Disk full", {{"Type", "Old"}, {"path", "/data/sensors"}});
    // The caller's "Type" and "Message" compete with the values taken from the name and the error
    // object. Both of the caller's lose, while the unrelated "Size" passes through.
    manager->trackError("Sensor DB Exception", error, {{"Type", "Mine"}, {"Message", "Mine"}, {"Size", 12}});

    // The error's userInfo stays out of the event: neither "path" nor the old type is sent to the
    // client.
    EXPECT_EQ(onlyEvent().properties, (QVariantMap{{"type", "sensor db exception"},
                                                   {"message", "could not open the store"},
                                                   {"size", 12},
                                                   {"robot", "none"},
                                                   {"online", "yes"}}));
    // Two lines are written in this order: the log line with the error as it was given, so
    // userInfo still says "Old", then the recorded error, in which "Type" has been replaced by the
    // lower-cased error name. The other userInfo entry is kept, and so are domain and code.
    const QStringList lines = reporter.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(
        R"(Error: sensor db exception; could not open the store (domain=RobotSensorData code=7 userInfo={"Type":"Old","path":"/data/sensors"}); )"));
    EXPECT_EQ(lines[1], R"(Non-fatal error: domain=RobotSensorData code=7 userInfo={"Type":"sensor db exception","path":"/data/sensors"})");
}

TEST_F(AnalyticsManagerTest, ErrorMessageFallsBackToTheFailureReason) {
    // The message is empty here, so the fourth argument, the failure reason, is used and
    // lower-cased like a message.
    manager->trackError("Sensor DB Shrink", Error("RobotSensorData", 2, "", "Disk Full"));
    EXPECT_EQ(onlyEvent().properties.value("message"), "disk full");
}

TEST_F(AnalyticsManagerTest, AbsentOrEmptyNamesReportNothing) {
    const Error error("Domain", 1, "Message");
    // An absent name and an empty one are treated alike. Even trackError, which is given a real
    // error object here, writes no line and records nothing.
    for (const std::optional<QString>& name : {std::optional<QString>(), std::optional<QString>("")}) {
        manager->trackEvent(name, {{"a", "b"}});
        manager->trackScreen(name);
        manager->trackScreen(name, {{"a", "b"}});
        manager->trackError(name, error);
    }
    EXPECT_TRUE(client.events.empty());
    EXPECT_TRUE(reporter.lines().isEmpty());
}

TEST_F(AnalyticsManagerTest, WithoutAVocabularyNoReportFails) {
    // With no vocabulary, Analytics::word() gives nullopt, so the first event and the first screen
    // below have no name and are skipped. The screen named "Driving" lacks the words around it,
    // and the error lacks its event name, so neither reaches the client. Of five reports, one
    // event is left.
    Analytics::setShared(nullptr);
    manager->trackEvent(Analytics::word(&EventName::programSaved), {{"Level", "Hard"}});
    manager->trackEvent("Editor Page Event", {{"Level", "Hard"}});
    manager->trackScreen(Analytics::word(&PageName::driving));
    manager->trackScreen("Driving");
    manager->trackError("Sensor DB Exception", Error("RobotSensorData", 7, "Could not open"));

    // A name given as it stands still goes out, without the words the manager would add.
    ASSERT_EQ(client.events.size(), 1u);
    EXPECT_EQ(client.events[0].name, "editor page event");
    // The robot and online entries are missing because their keys are vocabulary words too.
    EXPECT_EQ(client.events[0].properties, (QVariantMap{{"level", "hard"}}));
    // The error reaches the local log and the crash records all the same.
    EXPECT_TRUE(reporter.text().contains("Error: sensor db exception; could not open"));
    EXPECT_TRUE(reporter.text().contains("Non-fatal error: domain=RobotSensorData code=7"));
}

TEST_F(AnalyticsManagerTest, CreationGivesTheConfiguredKeyUnlessTheEnvironmentSaysNoAndAlwaysProtectsChildren) {
    const FixedKeySource withKey(QStringLiteral("key-1234"));
    const FixedKeySource withoutKey(std::nullopt);
    const struct {
        const char* name;
        const AnalyticsKeySource* source;
        bool noKeyVariable;
        // The key that the client should have received; nullopt means that setApiKey was not
        // called at all.
        std::optional<QString> key;
    } cases[] = {
        {"configured key", &withKey, false, "key-1234"},
        {"no key in the configuration", &withoutKey, false, std::nullopt},
        {"no configuration", nullptr, false, std::nullopt},
        {"variable set, even empty", &withKey, true, std::nullopt},
    };
    for (const auto& creation : cases) {
        SCOPED_TRACE(creation.name);
        RecordingAnalyticsClient fresh;
        // Takes the place of the fixture's client for one round. Its destructor installs no client
        // rather than the earlier one, so after the first round the fixture's client is out of use
        // for the rest of this test.
        const InstalledClient freshInstalled(&fresh);
        // An empty value is enough: the presence of the variable decides, not its content.
        if (creation.noKeyVariable) qputenv(AnalyticsManager::noKeyEnvironmentVariable, "");
        const AnalyticsManager created(creation.source);
        // Cleared as soon as the manager is built, so the next case and later tests start without
        // it. The key is handed over during construction, so the checks below are not affected.
        qunsetenv(AnalyticsManager::noKeyEnvironmentVariable);
        EXPECT_EQ(fresh.apiKey, creation.key);
        EXPECT_TRUE(fresh.childPrivacy);
        // Until setCrashReporter is called, a manager uses the process's shared reporter.
        EXPECT_EQ(created.crashReporter(), &CrashReporter::shared());
    }
}

TEST_F(AnalyticsManagerTest, ReportsFromOtherThreadsAreCarriedOutInOrderOnTheMainThread) {
    // While this queue is installed, work meant for the main thread is held until the test runs
    // it.
    ManualQueue queue;
    MainQueue::install(&queue);
    std::thread worker([this] {
        manager->trackEvent("First");
        manager->trackScreen("Driving");
        manager->trackError("Third", std::nullopt);
    });
    worker.join();
    // The worker has finished, yet nothing has reached the client, so the reports were queued and
    // not carried out on the worker's thread.
    EXPECT_TRUE(client.events.empty());
    queue.runUntilIdle();
    // Uninstalled before the ASSERT lines, which return early on failure; the queue is a local and
    // must not stay installed after it is gone.
    MainQueue::install(nullptr);

    ASSERT_EQ(client.events.size(), 3u);
    EXPECT_EQ(client.events[0].name, "first");
    EXPECT_EQ(client.events[1].name, "Page driving Viewed");
    EXPECT_EQ(client.events[2].name, "Error");
    // The fake notes the thread of each connection query. The list must not be empty, or the loop
    // below would pass without checking anything.
    ASSERT_FALSE(robot.readers.empty());
    for (QThread* reader : robot.readers) EXPECT_EQ(reader, qApp->thread());
}

TEST_F(AnalyticsManagerTest, ReportWaitingForTheMainThreadIsDroppedWithItsManager) {
    ManualQueue queue;
    MainQueue::install(&queue);
    std::thread worker([this] { manager->trackEvent("Late"); });
    worker.join();
    // The report is still queued when the manager is destroyed. Running the queue afterwards must
    // not use the manager or log the event.
    manager.reset();
    queue.runUntilIdle();
    MainQueue::install(nullptr);
    EXPECT_TRUE(client.events.empty());
}

TEST_F(AnalyticsManagerTest, RestOfTheFacade) {
    manager->setUserID("user-7");
    EXPECT_EQ(client.userId, "user-7");

    manager->registerDeviceToken(std::nullopt);
    // An absent token is ignored without a line. For a real one the log says that it was
    // registered but does not contain its bytes.
    EXPECT_TRUE(reporter.lines().isEmpty());
    manager->registerDeviceToken(QByteArray("\x01\x02", 2));
    EXPECT_EQ(reporter.lines(), QStringList{"Registered push token"});

    EXPECT_FALSE(manager->deviceModel().isEmpty());
    EXPECT_TRUE(manager->systemDetails().startsWith("System: "));
    EXPECT_TRUE(manager->systemDetails().endsWith(" " + manager->deviceModel()));

    // Absent properties stay absent instead of turning into an empty map.
    EXPECT_FALSE(manager->crashReporterPropertiesWithExtras(std::nullopt));
    // Spaces become underscores in keys and in text values, so "Step Count" becomes "Step_Count".
    // Case is kept, unlike in analytics properties, and the number 3 stays a number.
    EXPECT_EQ(manager->crashReporterPropertiesWithExtras(QVariantMap{{"Program Title", "My First Program"}, {"Step Count", 3}}),
              (QVariantMap{{"Program_Title", "My_First_Program"}, {"Step_Count", 3}}));
}
