// What the editor screen tells the page, on a page of the test's own that records every Editor
// call: the ready steps, the sound and robot steps, tutorials, the menu's calls and the run's
// reports that end in the page.
#include "app/drive/sensors/RobotColorData.h"
#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotType.h"
#include "app/platform/NotificationCenter.h"
#include "tests/app/program/editor/EditorScreenRig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace kuldar::test {
namespace {

// Stands in for the shipped page. Each recorded call is stored as its name followed by its
// arguments. loadProgram reports the program loaded at once, and requestCode returns the same
// fixed text whatever was loaded, which lets a test tell the page's code from the stored program.
// The other listed names only record, and pingCanvas leaves no trace, so pings don't disturb the
// exact lists the tests compare.
const char* const recordingPage = R"HTML(<!DOCTYPE html>
<html><body><script>
var calls = [];
function record(name, args) { calls.push([name].concat(Array.prototype.slice.call(args))); }
var bridge = null;
var Editor = {
  AudioState: { LOW_VOLUME: 'low', NORMAL_VOLUME: 'normal' },
  init: function (appBridge) { bridge = appBridge; record('init', []); },
  loadProgram: function (program, isTutorial) {
    record('loadProgram', [program.identifier, program.data, isTutorial]);
    bridge.programLoaded();
  },
  requestCode: function () { record('requestCode', []); bridge.returnRequestCode('roll(0, 50, 1);'); },
  pingCanvas: function () {}
};
['unloadProgram', 'runtimeError', 'keyboardCommand', 'modifyProgram', 'setConnectedRobot', 'setAudioState', 'reformatCode',
 'resetView', 'showCode', 'showHelp', 'hideModal', 'setAnimationFramesLoaded', 'streamColorData']
  .forEach(function (name) { Editor[name] = function () { record(name, arguments); }; });
</script></body></html>
)HTML";

class EditorScreenCallsTest : public EditorScreenTest {
protected:
    // The page is chosen here, before any test calls openPage().
    EditorScreenCallsTest() { usePage(recordingPage); }

    // The page's calls since the last look, each as its name and arguments in JSON.
    QStringList takeCalls() {
        // splice(0) empties the page's list as it returns it, so a second look shows only newer
        // calls. Tests also call this just to discard the calls made while opening.
        const QJsonArray calls = QJsonDocument::fromJson(pageValue("JSON.stringify(calls.splice(0))").toUtf8()).array();
        QStringList described;
        // Compact JSON has no spaces, so the expected strings must have none either. An undefined
        // argument would appear as null, which is how a call without arguments differs from one
        // given undefined.
        for (const QJsonValue& call : calls) described.append(QString::fromUtf8(QJsonDocument(call.toArray()).toJson(QJsonDocument::Compact)));
        return described;
    }
};

TEST_F(EditorScreenCallsTest, ReadyStepsTellTheRobotAndSoundThenLoadTheProgram) {
    robotManager.type = RobotTypeKest;
    // The second argument marks the program as one for the virtual world, which is why the robot
    // is later expected to be flagged virtual.
    const ProgramModelPtr program = textProgram("roll(0, 50, 1);", true);
    program->setIdentifier(QStringLiteral("P7"));
    program->programFile()->setIdentifier(QStringLiteral("P7"));
    // The program is set before the page opens, so its loading has to wait for the ready steps:
    // init, robot, sound, then program.
    editor->setProgram(program);
    editor->setIsTutorialProgram(true);
    openPage();
    waitFor("canvas canvasLoaded");
    const QStringList calls = takeCalls();
    // Fatal on purpose: the lines below index into the list.
    ASSERT_EQ(calls.size(), 4) << qPrintable(calls.join(" "));
    EXPECT_EQ(calls[0], R"(["init"])");
    EXPECT_TRUE(calls[1].startsWith(R"(["setConnectedRobot",{"id":109,)")) << "the virtual Kest: " << qPrintable(calls[1]);
    EXPECT_TRUE(calls[1].endsWith("},true]")) << "flagged virtual: " << qPrintable(calls[1]);
    EXPECT_EQ(calls[2], R"(["setAudioState","normal"])");
    EXPECT_EQ(calls[3], R"(["loadProgram","P7","roll(0, 50, 1);",true])");
}

TEST_F(EditorScreenCallsTest, TheSoundIsToldLowOnceUntilForced) {
    AudioSession& audio = AudioSession::sharedInstance();
    // The audio session is shared by the whole process, so the starting volume is set here and not
    // taken from an earlier test.
    audio.setOutputVolume(0.5);
    openPage();
    editor->beginAppearanceTransition(true, false);
    editor->endAppearanceTransition();
    takeCalls();

    // Three volumes in a row on the low side: only the first changes the state, so the page gets
    // one call and not three.
    audio.setOutputVolume(0.05);
    audio.setOutputVolume(0.04);
    audio.setOutputVolume(0.02);
    EXPECT_EQ(takeCalls(), QStringList{R"(["setAudioState","low"])"});
    EXPECT_TRUE(editor->isLowVolume());

    editor->applicationWillResignActive();
    EXPECT_FALSE(audio.isActive());
    EXPECT_EQ(timeline, QStringList{"robot stopProgram"}) << "the run stops when the application goes to the back";
    // The volume is still 0.02 and the state still low, so an ordinary check would send nothing.
    // Coming back repeats the state anyway.
    editor->applicationDidBecomeActive();
    EXPECT_TRUE(audio.isActive());
    EXPECT_EQ(takeCalls(), QStringList{R"(["setAudioState","low"])"}) << "forced when the application comes back";

    audio.setOutputVolume(0.6);
    EXPECT_EQ(takeCalls(), QStringList{R"(["setAudioState","normal"])"});
    editor->beginAppearanceTransition(false, false);
    editor->endAppearanceTransition();
    // The page was last told normal, so 0.01 would be a change worth telling if the volume were
    // still observed.
    audio.setOutputVolume(0.01);
    EXPECT_TRUE(takeCalls().isEmpty()) << "no longer observed once the screen is gone";
}

TEST_F(EditorScreenCallsTest, ARobotChangeIsToldToThePage) {
    openPage();
    editor->beginAppearanceTransition(true, false);
    editor->endAppearanceTransition();
    takeCalls();
    // The type is set before the post, so that the screen finds the new robot when it handles the
    // notification.
    robotManager.type = RobotTypeZuno;
    NotificationCenter::defaultCenter().post(RobotManagerRobotChangedNotification);
    const QStringList calls = takeCalls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls[0].startsWith(R"(["setConnectedRobot",{"id":7,)")) << qPrintable(calls[0]);
    EXPECT_TRUE(calls[0].endsWith("},false]")) << "a real robot: " << qPrintable(calls[0]);
    // Type 0 means no robot, and the call then has the name alone.
    robotManager.type = 0;
    NotificationCenter::defaultCenter().post(RobotManagerRobotChangedNotification);
    EXPECT_EQ(takeCalls(), QStringList{R"(["setConnectedRobot"])"}) << "no robot: no argument";
}

TEST_F(EditorScreenCallsTest, TheUsersTutorialBecomesTheirOwnProgram) {
    openPage();
    const ProgramModelPtr tutorial = textProgram("x");
    // Program and file start with the same identifier, and both must have the same new one
    // afterwards.
    tutorial->setIdentifier(QStringLiteral("tutorial"));
    tutorial->programFile()->setIdentifier(QStringLiteral("tutorial"));
    editor->setProgram(tutorial);
    waitFor("canvas canvasLoaded");
    const QString renewed = tutorial->identifier().value_or(QString());
    EXPECT_NE(renewed, "tutorial");
    // QUuid::fromString gives a null id for malformed text, so this checks that the new identifier
    // is a well-formed UUID.
    EXPECT_FALSE(QUuid::fromString(renewed).isNull()) << qPrintable(renewed);
    EXPECT_EQ(tutorial->programFile()->identifier(), renewed);
    // The last call is the load, so the new identifier was in place before the page got the
    // program.
    EXPECT_TRUE(takeCalls().last().contains(renewed));
    EXPECT_EQ(eventNames(), QStringList{"tutorial_program_opened"});
    EXPECT_EQ(client.events.back().properties.value("from"), "canvas");

    // Cleared so that the second event list covers the sample alone.
    client.events.clear();
    const ProgramModelPtr sample = textProgram("x");
    sample->setIdentifier(QStringLiteral("tutorial"));
    // Set before setProgram(), where the choice between renewing and keeping the identifier is
    // made.
    sample->setContentType(ProgramModel::ContentTypeSample);
    editor->setProgram(sample);
    EXPECT_EQ(sample->identifier(), "tutorial") << "a sample keeps its identifier";
    EXPECT_EQ(eventNames(), QStringList{"tutorial_program_opened"});
}

TEST_F(EditorScreenCallsTest, TheMenuAndTheScreensRequestsReachThePage) {
    openPage();
    editor->setProgram(textProgram("x"));
    waitFor("canvas canvasLoaded");
    takeCalls();
    editor->textCodeOptionSelected();
    editor->helpOptionSelected();
    editor->reformatCodeOptionSelected();
    editor->resetViewOptionSelected();
    editor->updateProgramIdentifier("NEW-1");
    RobotColorData color(KDRSensorReadings{}, 0);
    color.red = 10;
    color.green = 20;
    color.blue = 30;
    editor->colorDataReceived(color);
    editor->reloadProgram();
    // Each menu option first closes the page's modal and then makes its own call; the identifier,
    // colour and reload calls leave the modal alone. The last entry reads the identifier back from
    // the program, so this test doesn't settle what updateProgramIdentifier() does to the model.
    EXPECT_EQ(takeCalls(), (QStringList{R"(["hideModal"])", R"(["showCode"])", R"(["hideModal"])", R"(["showHelp"])",
                                        R"(["hideModal"])", R"(["reformatCode"])", R"(["hideModal"])", R"(["resetView"])",
                                        R"(["modifyProgram","identifier","NEW-1"])",
                                        R"(["streamColorData",10,20,30])",
                                        QStringLiteral(R"(["loadProgram","%1","x",false])").arg(*editor->program()->identifier())}));
}

TEST_F(EditorScreenCallsTest, StartAsksThePageForTheCode) {
    openPage();
    editor->setProgram(textProgram("x"));
    waitFor("canvas canvasLoaded");
    takeCalls();
    editor->startProgram();
    waitFor("robot runProgram");
    // The program's own text is "x", so this code can only have come from the page's answer to
    // requestCode.
    EXPECT_EQ(robotManager.codes, QStringList{"roll(0, 50, 1);"});
    EXPECT_EQ(takeCalls(), QStringList{R"(["requestCode"])"});
    editor->stopProgram();
    EXPECT_EQ(timeline.last(), "robot stopProgram");
}

TEST_F(EditorScreenCallsTest, TheAnimationPanelsEndTellsThePageOnlyForAScreensAnimation) {
    openPage();
    takeCalls();
    // Each row is success and inReady. Only the two rows with inReady false reach the page, giving
    // true for {true, false} and false for {false, false}.
    const std::pair<bool, bool> rows[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const auto& [success, inReady] : rows) {
        editor->programStartLoadingAnimationsWithFramesCount(3);
        if (success) editor->programLoadingAnimationSuccess(inReady);
        else editor->programLoadingAnimationFailure(inReady);
        // The loading delegate is let go after either outcome, whether or not the page was told.
        EXPECT_FALSE(editor->matrixAnimationLoadingDelegate());
    }
    EXPECT_EQ(takeCalls(), (QStringList{R"(["setAnimationFramesLoaded",true])", R"(["setAnimationFramesLoaded",false])"}));
}

TEST_F(EditorScreenCallsTest, LeavingTheCanvasUnloadsTheProgramThenTellsTheProgramScreen) {
    openPage();
    takeCalls();
    editor->exitCanvas();
    EXPECT_EQ(timeline, QStringList{"canvas exitCanvas"});
    // The program screen is told within exitCanvas() itself, but the page goes later, so the queue
    // has to run until the web view is gone.
    spinWithQueue([&] { return !editor->editorBridge()->webView(); });
    EXPECT_FALSE(editor->editorBridge()->webView()) << "the page goes once it has unloaded the program";
}

}  // namespace
}  // namespace kuldar::test
