// What each page message does, checked against the recording owner, robot, players and analytics.
#include "app/program/editor/EditorPageMessages.h"
#include "app/program/editor/RobotManagerEditorDelegate.h"
#include "tests/app/program/editor/EditorTestRig.h"
#include "tests/support/MessageCapture.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kuldar::test {
namespace {

// Hands messages, each a name with a JSON argument list, straight to the handler as if the page
// had sent them, then reads what reached the recording owner, robot, players and analytics. The
// recorded lists are compared whole and in order, so a message that must be ignored is proved by
// the entry it does not leave. The recorders belong to the base fixture, which is constructed
// before the handler that takes them. Persisted data is read through a static function instead,
// and the tests expect it to begin with the single entry bool.
class PageMessagesTest : public EditorTest {
protected:
    EditorPageMessages messages{owner, services()};

    void send(const QString& name, const QJsonArray& arguments = {}) { messages.handle(name, arguments); }
};

TEST_F(PageMessagesTest, LedTableByNameAndValue) {
    // The kind of value helps to choose the call: BACK with the number 128 sets a brightness, BACK
    // with an object sets a color. Channels become two hex digits each, so 255, 0, 0 gives
    // #ff0000. An unknown name such as TAIL, or a kind the LED does not take, such as a color for
    // DOME or a number for MAIN, gives no call.
    const QJsonObject red{{"r", 255}, {"g", 0}, {"b", 0}};
    const struct {
        QString led;
        QJsonValue value;
        QString call;  // empty: nothing
    } rows[] = {
        {"BACK", 128, "setRobotBackLEDBrightness 128"},
        {"BACK", red, "setRobotBackLED #ff0000"},
        {"MAIN", QJsonObject{{"r", 0}, {"g", 255}, {"b", 0}}, "setRobotMainLED #00ff00 0"},
        {"FRONT", red, "setRobotFrontLED #ff0000"},
        {"DOME", 15, "setRobotHeadLED 15"},
        {"HOLO_PROJECTOR", 200, "setRobotHoloProjectorLED 200"},
        {"LOGIC_DISPLAY", 7, "setRobotLogicDisplayLEDs 7"},
        {"LEFT_HEADLIGHT", red, "setRobotLED LEFT_HEADLIGHT #ff0000"},
        {"RIGHT_HEADLIGHT", red, "setRobotLED RIGHT_HEADLIGHT #ff0000"},
        {"LEFT_LED", red, "setRobotLED LEFT_LED #ff0000"},
        {"RIGHT_LED", red, "setRobotLED RIGHT_LED #ff0000"},
        {"BACK_LED", red, "setRobotLED BACK_LED #ff0000"},
        {"TAIL", red, ""},
        {"DOME", red, ""},
        {"MAIN", 5, ""},
    };
    for (const auto& row : rows) {
        // Cleared for each row, so that a row is compared with its own call alone.
        robot.calls.clear();
        send("setRobotLED", QJsonArray{row.led, row.value});
        // A row that expects nothing needs an empty list; a list holding one empty string would
        // not equal it.
        EXPECT_EQ(robot.calls, row.call.isEmpty() ? QStringList() : QStringList{row.call}) << row.led.toStdString();
    }
    robot.calls.clear();
    // BACK also takes numbers, so a missing value read as 0 would show up here as a brightness
    // call.
    send("setRobotLED", QJsonArray{"BACK"});
    EXPECT_TRUE(robot.calls.isEmpty()) << "a missing value is no value";
}

TEST_F(PageMessagesTest, RobotAnimationFromJsonTextObjectOrAssetName) {
    // An object, or a text that parses as one, is played as a matrix animation. Anything else is
    // taken for an asset name: the broken JSON falls through unchanged and the number 12 becomes
    // the text 12.
    send("playRobotAnimation", QJsonArray{R"({"frames":[[1]],"fps":10})"});
    send("playRobotAnimation", QJsonArray{QJsonObject{{"fps", 5}}});
    send("playRobotAnimation", QJsonArray{"tx5d_happy"});
    send("playRobotAnimation", QJsonArray{"{not json"});
    send("playRobotAnimation", QJsonArray{12});
    send("playRobotAnimation");
    // Six messages leave five calls, since the one without an argument is dropped. QJsonObject
    // keeps its keys sorted, which is why fps stands before frames although it was sent after.
    EXPECT_EQ(robot.calls, (QStringList{R"(playLedMatrixAnimation {"fps":10,"frames":[[1]]})", R"(playLedMatrixAnimation {"fps":5})",
                                        "playAnimationWithAsset tx5d_happy", "playAnimationWithAsset {not json",
                                        "playAnimationWithAsset 12"}));
}

TEST_F(PageMessagesTest, RobotRequestsWithoutArgumentsAndTheirGuards) {
    send("turnOnRobotLEDs");
    send("turnOffRobotLEDs");
    send("stopRobotAnimation");
    send("playRobotSound", QJsonArray{"bark"});
    send("playRobotSound");
    send("stopRobotSound");
    send("enableColorSensor", QJsonArray{true});
    send("enableColorSensor");
    // Eight messages leave six calls: playRobotSound and enableColorSensor do nothing without
    // their argument.
    EXPECT_EQ(robot.calls, (QStringList{"turnOnRobotLights", "turnOffRobotLights", "stopAnimation", "playSoundWithAsset bark 1",
                                        "stopSound", "enableColorDetection 1"}));
}

TEST_F(PageMessagesTest, OpenUrlLinkSteps) {
    configuration.updateWithActiveConfig("Production");
    const WebSites& sites = configuration.webSites();
    // With an empty host the third link below would not be a documentation link at all.
    ASSERT_FALSE(sites.documentationHost.isEmpty());
    send("openUrl", QJsonArray{"/help/javascript", "Help"});
    send("openUrl", QJsonArray{"https://www.kuldar.invalid/page"});
    send("openUrl", QJsonArray{"https://" + sites.documentationHost + "/reference/roll", "Roll"});
    send("openUrl");
    // A path is completed with the site's address, and a full link passes unchanged, with an empty
    // title when none was given. A link to the documentation host is replaced as a whole by the
    // wiki address, so its own path is lost. The message without a link leaves no call.
    EXPECT_EQ(owner->calls, (QStringList{"openURL https://api.kuldar.invalid/help/javascript \"Help\"",
                                         "openURL https://www.kuldar.invalid/page \"\"",
                                         "openURL " + sites.javascriptWikiURL + " \"Roll\""}));
}

TEST_F(PageMessagesTest, PersistDataOnlyWithTwoArguments) {
    // One argument and three are both ignored. Had the third merely been dropped, theme would
    // already be stored at the first check.
    send("persistData", QJsonArray{"theme"});
    send("persistData", QJsonArray{"theme", "dark", "extra"});
    EXPECT_EQ(EditorPageMessages::persistedData(), (QJsonObject{{"bool", true}}));
    send("persistData", QJsonArray{"theme", "dark"});
    EXPECT_EQ(EditorPageMessages::persistedData(), (QJsonObject{{"bool", true}, {"theme", "dark"}}));
}

// The page's data lives for the process and goes back with every init: a page that keeps adding
// is stopped at the limit, what it kept stays, and a smaller value still replaces a larger one.
TEST_F(PageMessagesTest, PersistedDataStaysWithinItsLimit) {
    const QString half(EditorPageMessages::persistedDataLimit / 2, QLatin1Char('x'));
    const MessageCapture warnings(QtWarningMsg);
    send("persistData", QJsonArray{"first", half});
    // A second value of half the limit no longer fits beside the first. It is left out whole, not
    // cut, and one warning names its key.
    send("persistData", QJsonArray{"second", half});
    EXPECT_EQ(EditorPageMessages::persistedData(), (QJsonObject{{"bool", true}, {"first", half}}));
    EXPECT_EQ(warnings.count("second"), 1);

    // Replacing the long value frees its room, so the value refused before is now accepted. The
    // warning count stays at one, which shows that neither of these two messages was refused.
    send("persistData", QJsonArray{"first", "short"});
    send("persistData", QJsonArray{"second", half});
    EXPECT_EQ(EditorPageMessages::persistedData(), (QJsonObject{{"bool", true}, {"first", "short"}, {"second", half}}));
    EXPECT_EQ(warnings.messages().size(), 1);
}

TEST_F(PageMessagesTest, OwnerMessages) {
    send("programLoaded");
    send("programLoadError", QJsonArray{3});
    send("programLoadError");
    send("returnRequestCode", QJsonArray{"roll(0, 50, 1);"});
    send("setToolbarState", QJsonArray{false});
    send("saveProgram", QJsonArray{QJsonObject{{"identifier", "p1"}, {"name", "Loop"}, {"data", "x"}, {"program_type", "text"}}});
    send("saveProgram", QJsonArray{"no record"});
    // Seven messages leave five calls: a load error without a number and a record that is not an
    // object are ignored. The returned code is recorded apart, in codes.
    EXPECT_EQ(owner->calls, (QStringList{"programLoaded", "programLoadError 3", "onRequestedCode", "setToolbarEnabled 0", "saveProgram"}));
    EXPECT_EQ(owner->codes, QStringList{"roll(0, 50, 1);"});
    // The lines below dereference the saved program, so a missing one has to end the test here.
    ASSERT_TRUE(owner->saved);
    EXPECT_EQ(owner->saved->name(), "Loop");
    // The type arrives as the word text and is kept as the number 2.
    EXPECT_EQ(owner->saved->programTypeValue(), 2);
}

TEST_F(PageMessagesTest, SoundsClipboardAnalyticsAndIgnoredMessages) {
    send("playSound", QJsonArray{"chime"});
    ASSERT_EQ(effects->files.size(), 1);
    // Only the end is compared, because the folder in front depends on where the sounds are
    // installed.
    EXPECT_TRUE(effects->files.front().endsWith("sounds/chime.mp3")) << effects->files.front().toStdString();
    send("stopSound");
    EXPECT_FALSE(player.isPlaying());

    send("setClipboard", QJsonArray{"copied text"});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "copied text");

    send("trackAnalyticsEvent", QJsonArray{"programStarted", QJsonObject{{"type", "text"}}});
    send("trackAnalyticsEvent", QJsonArray{"programSaved", "not a dictionary"});
    // Events reach the client through the queue, so it is run until idle before they are read.
    queue.runUntilIdle();
    ASSERT_EQ(client.events.size(), 2u);
    // The event name is sent in lower case, while the property keeps its own spelling.
    EXPECT_EQ(client.events[0].name, "programstarted");
    EXPECT_EQ(client.events[0].properties.value("type"), "text");
    // Properties that are not an object do not hold the event back, but their text must not appear
    // as a property under an index.
    EXPECT_FALSE(client.events[1].properties.contains("0"));

    // Cleared so that the empty lists below speak for the messages of this loop alone.
    owner->calls.clear();
    robot.calls.clear();
    for (const QString name : {"showHelpContent", "consoleLog", "consoleWarn", "consoleError", "noSuchMessage"})
        send(name, QJsonArray{"x"});
    EXPECT_TRUE(owner->calls.isEmpty());
    EXPECT_TRUE(robot.calls.isEmpty());
}

TEST_F(PageMessagesTest, WithoutOwnerOrRobotNothingHappens) {
    // Both the owner and the robot are null here, so the test mainly shows that no message
    // dereferences them. The fixture's owner was not given to this handler and must stay
    // untouched.
    EditorPageMessages alone{nullptr, EditorBridgeServices{nullptr, &player, &analytics, &configuration}};
    for (const QString name : {"programLoaded", "turnOnRobotLEDs", "stopRobotAnimation", "openUrl"}) alone.handle(name, QJsonArray{"/x"});
    alone.handle("setRobotLED", QJsonArray{"BACK", 10});
    EXPECT_TRUE(owner->calls.isEmpty());
}

TEST(RobotManagerEditorDelegateTest, AnimationsAreNamedByTheirNumber) {
    // The whole text has to be a number, with spaces around it allowed. An empty text gives no id
    // and not 0, which could be taken for a real one.
    EXPECT_EQ(RobotManagerEditorDelegate::animationIdOf("12"), 12);
    EXPECT_EQ(RobotManagerEditorDelegate::animationIdOf(" 7 "), 7);
    EXPECT_EQ(RobotManagerEditorDelegate::animationIdOf("tx5d_happy"), std::nullopt);
    EXPECT_EQ(RobotManagerEditorDelegate::animationIdOf(""), std::nullopt);
}

}  // namespace
}  // namespace kuldar::test
