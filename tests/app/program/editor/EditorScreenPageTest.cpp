// The editor screen over our shipped editor page on the real engine: loading, the road of a start
// by the program's kind and the robot's presence, errors shown at their line, saving, load errors
// and the page's links.
#include "app/platform/UINavigationController.h"
#include "app/program/editor/EditorScript.h"
#include "app/program/editor/TextCanvasRibbonView.h"
#include "app/program/editor/VWWebBrowserViewController.h"
#include "app/program/editor/WebViewInputAccessory.h"
#include "app/ui/alerts/WebBrowserViewController.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "tests/app/program/editor/EditorScreenRig.h"
#include "tests/support/Screenshot.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>

namespace kuldar::test {
namespace {

const QString program = "async function startProgram() {\n  setMainLed({ r: 255, g: 0, b: 0 });\n  await delay(1);\n  blink();\n}\n";

// Drives the screen through its public calls and reads the results from the page's DOM, the shared
// timeline and the fakes' records.
class EditorScreenPageTest : public EditorScreenTest {
protected:
    void openWith(const ProgramModelPtr& loaded) {
        openPage();
        editor->setProgram(loaded);
        waitFor("canvas canvasLoaded");
        // Drops the entries of opening, so tests compare only what follows. canvas.loadErrors is
        // not cleared and keeps one entry for each load.
        timeline.clear();
    }
    // The screen presented over the editor, as the top of its stack.
    ViewController* presentedTop() const {
        // qobject_cast gives null for a null pointer or another type, so the result is null both
        // when nothing is presented and when it isn't a navigation stack.
        auto* stack = qobject_cast<UINavigationController*>(editor->presentedViewController());
        return stack ? stack->topViewController() : nullptr;
    }
};

TEST_F(EditorScreenPageTest, AProgramSetBeforeThePageIsReadyLoadsWhenItIs) {
    editor->setProgram(textProgram(program));
    editor->initializeCanvas();
    // The page loads asynchronously, so nothing can be reported yet straight after
    // initializeCanvas().
    EXPECT_FALSE(timeline.contains("canvas canvasLoaded"));
    waitFor("canvas canvasLoaded");
    EXPECT_EQ(pageValue("document.querySelector('textarea').value"), program);
    // One report without an error: an empty optional stands for success.
    EXPECT_EQ(canvas.loadErrors, QList<std::optional<Error>>{std::nullopt});
}

TEST_F(EditorScreenPageTest, StartTakesThePagesCodeToTheRobotOrTheVirtualWorld) {
    struct Row {
        bool virtualEnv;
        bool connected;
        bool toVirtualWorld;
    };
    // Only a virtual program with no robot connected opens the virtual world. A connected robot
    // takes a virtual program too, and an ordinary program goes to the robot manager even with no
    // robot connected.
    const Row rows[] = {{false, true, false}, {false, false, false}, {true, true, false}, {true, false, true}};
    openPage();
    for (const Row& row : rows) {
        SCOPED_TRACE(QStringLiteral("virtual %1, connected %2").arg(row.virtualEnv).arg(row.connected).toStdString());
        editor->setProgram(textProgram(program, row.virtualEnv));
        waitFor("canvas canvasLoaded");
        // Besides dropping the load's entries, this makes the next row wait for its own
        // canvasLoaded and not find an old one.
        timeline.clear();
        robotManager.codes.clear();
        client.events.clear();
        // Changed after the program has loaded, so the route has to be chosen at the start and not
        // at loading.
        robotManager.connected = row.connected;

        editor->startProgram();
        waitFor("canvas setStartButtonUserInteractionEnabled 1");
        // The heading is initialized first on both routes, including the virtual one.
        EXPECT_EQ(timeline.first(), "robot initializeRobotHeadingForProgram");
        if (row.toVirtualWorld) {
            EXPECT_FALSE(timeline.contains("robot runProgram"));
            auto* world = qobject_cast<VWWebBrowserViewController*>(presentedTop());
            ASSERT_TRUE(world);
            EXPECT_EQ(world->code(), program);
            EXPECT_EQ(world->delegate(), editor.data());
            EXPECT_TRUE(eventNames().contains("page virtual_canvas viewed")) << qPrintable(eventNames().join(", "));
            // Takes the virtual world off the screen again, so nothing stays presented after this
            // row.
            editor->dismiss(false);
            settle();
        } else {
            EXPECT_EQ(robotManager.codes, QStringList{program});
            EXPECT_FALSE(editor->presentedViewController());
        }
        EXPECT_TRUE(eventNames().contains("program_started"));
        EXPECT_EQ(client.events.back().properties.value("type"), "text");
    }
}

TEST_F(EditorScreenPageTest, RuntimeErrorsAreShownAtTheirLine) {
    openWith(textProgram(program));
    editor->programRuntimeError(Error("RobotManager", 30000, "ReferenceError: blink is not defined", {},
                                      {{"ProgramError_LineNumber", 4}, {"ProgramError_ColumnNumber", 3}}));
    // Joins the marked line number and the message with a bar, so one evaluation checks both.
    EXPECT_EQ(pageValue("document.querySelector('.line-number.error').textContent + '|' + "
                        "document.getElementById('error-message').textContent"),
              "4|Line 4: ReferenceError: blink is not defined");

    // A start that fails with another code is shown the same way, and the start button goes back.
    editor->programDidFailWithError(Error("RobotManager", 30000, "SyntaxError: Unexpected token", {},
                                          {{"ProgramError_LineNumber", 2}, {"ProgramError_ColumnNumber", 1}}));
    // Just one entry, so the runtime error above did not reset the canvas by itself; the failed
    // start did.
    EXPECT_EQ(timeline, QStringList{"canvas resetState"});
    EXPECT_EQ(pageValue("document.querySelector('.line-number.error').textContent"), "2");
}

TEST_F(EditorScreenPageTest, SavingStopsTheRunThenKeepsTheFile) {
    const ProgramModelPtr opened = textProgram(program);
    openWith(opened);

    const QString edited = "roll(0, 50, 1);\n";
    // Setting a value from script fires no input event, so one is dispatched as if the user had
    // typed. Unloading then makes the page hand back the edited code. EditorScript::text turns the
    // string, line break included, into a JavaScript literal.
    editor->editorBridge()->webView()->evaluateJavaScript(
        "var code = document.getElementById('code'); code.value = " + EditorScript::text(edited) +
        "; code.dispatchEvent(new Event('input')); Editor.unloadProgram();");
    waitFor("content resolvePendingUploads");
    // The run is stopped before the file is stored, and pending uploads are resolved only after
    // the program screen has heard of the save.
    EXPECT_EQ(timeline, (QStringList{"robot stopProgram", "content canvasDidUpdateProgramFile", "canvas didSaveProgram",
                                     "content resolvePendingUploads"}));
    ASSERT_EQ(content.saved.size(), 1);
    EXPECT_EQ(content.saved[0]->data(), edited);
    // The saved file keeps the identifier of the opened one, so the edit updates that program and
    // doesn't create another.
    EXPECT_EQ(content.saved[0]->identifier(), opened->programFile()->identifier());
    EXPECT_EQ(content.saved[0]->programTypeValue(), 2);
}

TEST_F(EditorScreenPageTest, ASaveThatIsNotKeptIsSaid) {
    openWith(textProgram(program));
    content.saveError = Error("ContentManager", 2, "This program could not be saved.");
    // One added space is enough to make the code differ from what was loaded.
    editor->editorBridge()->webView()->evaluateJavaScript(
        "var code = document.getElementById('code'); code.value += ' '; code.dispatchEvent(new Event('input')); Editor.unloadProgram();");
    // This last step is reached even when the save fails, so it serves as the signal here as well.
    waitFor("content resolvePendingUploads");
    EXPECT_TRUE(ProgressHud::isVisible());
    EXPECT_EQ(ProgressHud::status(), "This program could not be saved.");
    // The HUD is reached through static calls and would otherwise stay visible for later tests.
    ProgressHud::dismiss();
}

TEST_F(EditorScreenPageTest, EveryCanvasOpensAndDataItCannotReadIsALoadError) {
    openPage();
    // A new program with no data set: the canvas must open it as an empty one.
    editor->setProgram(ProgramModel::initWithTitle("Blocks", 0, false));
    waitFor("canvas canvasLoaded");
    ProgramModelPtr damaged = ProgramModel::initWithTitle("Blocks", 0, false);
    // Valid JSON, but not in a form the Blocks canvas accepts, so the refusal comes from the
    // content and not from parsing.
    damaged->programFile()->setData("{\"version\":1,\"blocks\":[{\"type\":\"event_on_start\"}]}");
    editor->setProgram(damaged);
    // A load error's message is appended to the timeline entry, so this wait can't be satisfied by
    // the successful load above.
    waitFor("canvas canvasLoaded This program could not be loaded. It must be a properly formatted .lab file.");
    ASSERT_EQ(canvas.loadErrors.size(), 2);
    EXPECT_FALSE(canvas.loadErrors[0]) << "the Blocks program opened";
    EXPECT_EQ(canvas.loadErrors[1]->domain(), "EditorViewControllerBridge");
    // A failed load must not write anything back over the user's data.
    EXPECT_EQ(damaged->programFile()->data(), "{\"version\":1,\"blocks\":[{\"type\":\"event_on_start\"}]}") << "kept as it was";
}

TEST_F(EditorScreenPageTest, TheRibbonIsDockedAboveTheTextPageOnce) {
    openWith(textProgram(program));
    TextCanvasRibbonView* ribbon = editor->ribbonView();
    ASSERT_TRUE(ribbon);
    WebView* page = editor->editorBridge()->webView();
    EXPECT_EQ(WebViewInputAccessory::customInputAccessoryView(*page), ribbon);
    // Neighbouring places in the layout, with the ribbon first.
    EXPECT_EQ(editor->layout()->indexOf(ribbon) + 1, editor->layout()->indexOf(page)) << "directly above the page";
    EXPECT_EQ(ribbon->characterModels(), TextCanvasRibbonModel::flatRow(TextCanvasRibbonModel::canvasRibbonModel()));
    // The layout has to be carried out before the sizes and positions below mean anything.
    settle();
    EXPECT_EQ(ribbon->width(), editor->width());
    // QRect::bottom() is the last row inside the rectangle, hence the 1. A ribbon 50 high at the
    // top ends at row 49, and the page starts at 50.
    EXPECT_EQ(ribbon->geometry().bottom() + 1, page->geometry().top());

    // Keys go to the page at its caret.
    editor->keyboardRibbonDidSelectItem(ribbon->characterModels().first());
    EXPECT_EQ(pageValue("document.querySelector('textarea').value.indexOf('" + ribbon->characterModels().first().action.command + "') >= 0"),
              "true");

    // Hides the screen and shows it again; the same ribbon object must still be there.
    editor->beginAppearanceTransition(false, false);
    editor->endAppearanceTransition();
    editor->beginAppearanceTransition(true, false);
    editor->endAppearanceTransition();
    EXPECT_EQ(editor->ribbonView(), ribbon) << "made once per screen";
}

TEST_F(EditorScreenPageTest, TheScreenAsTheUserSeesIt) {
    openWith(textProgram(program));
    editor->programRuntimeError(Error("RobotManager", 30000, "ReferenceError: blink is not defined", {},
                                      {{"ProgramError_LineNumber", 4}, {"ProgramError_ColumnNumber", 3}}));
    // Two frames of the page drawn since the error.
    editor->editorBridge()->webView()->evaluateJavaScript(
        "window.painted = false; requestAnimationFrame(function () { requestAnimationFrame(function () { window.painted = true; }); });");
    spinWithQueue([&] { return pageValue("window.painted") == "true"; });
    settle();
    // The page itself shows only on a real display (xvfb-run with QT_QPA_PLATFORM=xcb); the
    // ribbon and the layout show everywhere.
    screenshot(window, "editor-screen-text");
    // Holds without a real display too, since it checks the layout and not the picture.
    EXPECT_EQ(editor->ribbonView()->geometry().top(), 0);
}

// The Blocks tutorial and a Draw path as the user sees them (on a real display, see above).
TEST_F(EditorScreenPageTest, TheBlocksAndDrawCanvasesAsTheUserSeesThem) {
    QFile tutorial(QStringLiteral(KQ_SOURCE_RESOURCES "/trov-resources.bundle/Tutorial.lab"));
    ASSERT_TRUE(tutorial.open(QIODevice::ReadOnly));
    ProgramModelPtr blocks = ProgramModel::initWithTitle("Tutorial", 0, false);
    // The file is JSON around the program: its "data" string goes into the model as it is.
    blocks->programFile()->setData(QJsonDocument::fromJson(tutorial.readAll()).object().value("data").toString());
    openWith(blocks);
    settle();
    screenshot(window, "editor-screen-blocks");
    ProgramModelPtr draw = ProgramModel::initWithTitle("Path", 1, false);
    // Two separate strokes in different colours, so the picture also shows the gap between them.
    draw->programFile()->setData(R"({"version":1,"speed":120,"strokes":[{"color":"#e94952","points":[[3,10],[3,4],[9,4]]},)"
                                 R"({"color":"#7ac143","points":[[12,4],[16,8],[12,12]]}]})");
    editor->setProgram(draw);
    waitFor("canvas canvasLoaded");
    settle();
    screenshot(window, "editor-screen-draw");
    // One entry for each of the two loads, both without an error.
    EXPECT_EQ(canvas.loadErrors, (QList<std::optional<Error>>{std::nullopt, std::nullopt}));
}

TEST_F(EditorScreenPageTest, OtherCanvasesHaveNoRibbon) {
    openPage();
    // Type 1, the Draw canvas; the ribbon belongs to the text page.
    editor->setProgram(ProgramModel::initWithTitle("Draw", 1, false));
    waitFor("canvas canvasLoaded");
    EXPECT_FALSE(editor->ribbonView());
}

TEST_F(EditorScreenPageTest, SecureLinksOpenInsideOthersGoToTheSystemOrNowhere) {
    // While it lives, addresses meant for the system are collected in its list. The .invalid names
    // are reserved and never resolve.
    InstalledUrlOpener opener;
    openPage();
    editor->openURL(QUrl("https://help.invalid/text"), "Text Help");
    auto* browser = qobject_cast<WebBrowserViewController*>(presentedTop());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->title(), "Text Help");
    EXPECT_EQ(browser->urlRequest(), QUrl("https://help.invalid/text"));
    EXPECT_TRUE(opener.opened.isEmpty());
    // Closed before the loop, so the last check concerns only the addresses tried there.
    editor->dismiss(false);
    settle();

    // Only the http and mailto addresses may reach the system. The file, javascript and
    // kuldar-quev ones must open nothing, either outside or inside the application.
    for (const char* address : {"http://help.invalid/", "mailto:help@help.invalid", "file:///etc/passwd", "javascript:alert(1)",
                                "kuldar-quev://program/1"})
        editor->openURL(QUrl(address), "t");
    // Compares the whole list in order, so an extra address would fail as well as a missing one.
    EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl("http://help.invalid/"), QUrl("mailto:help@help.invalid")}));
    EXPECT_FALSE(editor->presentedViewController());
}

}  // namespace
}  // namespace kuldar::test
