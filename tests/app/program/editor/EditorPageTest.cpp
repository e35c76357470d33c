// Our own editor page, the Text canvas, driven through the bridge on the real engine.
#include "app/platform/web/WebView.h"
#include "app/program/editor/EditorBridge.h"
#include "tests/app/program/editor/EditorTestRig.h"
#include "tests/support/SpinUntil.h"

#include <QWidget>

namespace kuldar::test {
namespace {

class EditorPageTest : public EditorTest {
protected:
    EditorPageTest() {
        container.resize(640, 360);
        bridge = std::make_unique<EditorBridge>(owner, false, false, &container, [this] { ++ready; }, services());
        spinUntil([&] { return ready > 0; });
    }
    ~EditorPageTest() override { bridge.reset(); }

    void spinWithQueue(const std::function<bool()>& done) {
        spinUntil([&] {
            queue.runUntilIdle();
            return done();
        });
    }
    void load(const QString& code, int programType = 2) {
        auto file = ProgramFileModel::initWithType(programType);
        file->setName("Blink");
        file->setData(code);
        const qsizetype before = owner->calls.size();
        bridge->loadProgram(*file, false);
        spinWithQueue([&] { return owner->calls.size() > before; });
    }
    // The page answers with a text that a script of the test builds from its document.
    QString pageText(const QString& expression) {
        owner->codes.clear();
        bridge->webView()->evaluateJavaScript("AppBridge.returnRequestCode(String(" + expression + "));");
        spinWithQueue([&] { return !owner->codes.isEmpty(); });
        return owner->codes.value(0);
    }
    QString requestedCode() {
        owner->codes.clear();
        bridge->requestCode();
        spinWithQueue([&] { return !owner->codes.isEmpty(); });
        return owner->codes.value(0);
    }

    QWidget container;
    int ready = 0;
    std::unique_ptr<EditorBridge> bridge;
};

const QString program = "async function startProgram() {\n  setMainLed({ r: 255, g: 0, b: 0 });\n  await delay(1);\n  blink();\n}\n";

TEST_F(EditorPageTest, LoadsATextProgramAndGivesItsCodeBack) {
    load(program);
    EXPECT_EQ(owner->calls.last(), "programLoaded");
    EXPECT_EQ(requestedCode(), program);
    EXPECT_EQ(pageText("document.querySelectorAll('.CodeMirror .line-number').length"), "6");
}

TEST_F(EditorPageTest, ShowsARuntimeErrorAtItsLine) {
    load(program);
    bridge->runtimeError(Error("RobotManager", 30000, "ReferenceError: blink is not defined", {},
                               {{"ProgramError_LineNumber", 4}, {"ProgramError_ColumnNumber", 3}}));
    EXPECT_EQ(pageText("document.querySelector('.CodeMirror .line-number.error').textContent + '|' + "
                       "document.getElementById('error-message').textContent"),
              "4|Line 4: ReferenceError: blink is not defined");

    bridge->runtimeError(std::nullopt);
    EXPECT_EQ(pageText("document.querySelectorAll('.line-number.error').length + '|' + document.getElementById('error-message').hidden"),
              "0|true");
}

// The message hides no line of the code: it stands below the last line, and a long program gets
// room to scroll its end above it. Laid under the error's line, it covered the next one.
TEST_F(EditorPageTest, TheErrorMessageHidesNoLineOfCode) {
    container.show();
    spinUntil([&] { return pageText("window.innerHeight > 300") == "true"; });
    load(program);
    bridge->runtimeError(Error("RobotManager", 30000, "ReferenceError: blink is not defined", {},
                               {{"ProgramError_LineNumber", 4}, {"ProgramError_ColumnNumber", 3}}));
    const QString layout = "(function () {"
                           "  var code = document.getElementById('code');"
                           "  var style = getComputedStyle(code);"
                           "  var message = document.getElementById('error-message').getBoundingClientRect();"
                           "  var lines = code.value.split('\\n').length;"
                           "  var end = code.getBoundingClientRect().top + parseFloat(style.paddingTop) +"
                           "            lines * parseFloat(style.lineHeight) - code.scrollTop;"
                           "  return (message.top >= end ? 'clear' : 'covers') + '|' +"
                           "         (parseFloat(style.paddingBottom) >= message.height ? 'room' : 'no room');"
                           "})()";
    EXPECT_EQ(pageText(layout), "clear|room");

    bridge->runtimeError(std::nullopt);
    EXPECT_EQ(pageText("parseFloat(getComputedStyle(document.getElementById('code')).paddingBottom) < 20"), "true");
}

TEST_F(EditorPageTest, KeyboardCommandsEditAtTheCaret) {
    load("");
    bridge->keyboardCommand("insert", "roll(0, 50, 1)");
    bridge->keyboardCommand("insert", ";");
    bridge->keyboardCommand("snippet", "\nif ($0) {\n}");
    bridge->keyboardCommand("insert", "true");
    EXPECT_EQ(requestedCode(), "roll(0, 50, 1);\nif (true) {\n}");
}

// Return indents past an opening brace; a closing brace typed first on its line goes back.
TEST_F(EditorPageTest, AClosingBraceFirstOnItsLineGoesBackALevel) {
    load("");
    const QString type = "(function (key) {"
                         "  var code = document.getElementById('code');"
                         "  code.focus();"
                         "  var event = new KeyboardEvent('keydown', {key: key, cancelable: true});"
                         "  if (code.dispatchEvent(event)) Editor.keyboardCommand('insert', key);"
                         "  return code.value;"
                         "})";
    bridge->keyboardCommand("insert", "if (x) {");
    pageText(type + "('Enter')");
    EXPECT_EQ(pageText(type + "('}')"), "if (x) {\n}");
    EXPECT_EQ(pageText(type + "('}')"), "if (x) {\n}}") << "only first on its line";
}

TEST_F(EditorPageTest, OtherCanvasesAreNotItsToLoad) {
    load("blocks", 0);
    EXPECT_EQ(owner->calls.last(), "programLoadError 3");
}

}  // namespace
}  // namespace kuldar::test
