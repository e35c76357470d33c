// The Draw canvas of our own editor page, driven through the bridge on the real engine: a path
// given as points becomes heading, speed and time segments; it is saved and reopened; undo,
// clear and the colour choice.
#include "tests/app/program/editor/EditorPageRig.h"

namespace kuldar::test {
namespace {

class DrawCanvasPageTest : public EditorPageTest {
protected:
    // Both arguments are pasted into the script as source: `points` is a JavaScript array literal,
    // and `color` must not contain a single quote. The comma expression makes the result 1,
    // whatever addStroke returns.
    void addStroke(const QString& color, const QString& points) {
        pageText("(Page.canvases.draw.addStroke('" + color + "', " + points + "), 1)");
    }
};

// Up 2 cells, right 2 cells, then (after a jump) down 1 cell; 0.1 s a cell at full speed.
TEST_F(DrawCanvasPageTest, APathBecomesSegmentsAndReopensUnchanged) {
    loadNew(1);
    ASSERT_EQ(owner->calls.last(), "programLoaded");
    // Setting `value` from a script fires no event, so the input event is sent by hand for the
    // page to notice the new speed.
    pageText("(document.getElementById('draw-speed').value = 255,"
             " document.getElementById('draw-speed').dispatchEvent(new Event('input')), 1)");
    // y grows downwards, so going from 5 to 3 is heading 0. The points between do not split a
    // line: 4.2 lies on the way up, and the slight 3.02 still counts as straight right. Each leg
    // is 2 cells, so 2 x 0.1 = 0.2 s.
    addStroke("#e94952", "[[2, 5], [2, 4.2], [2, 3], [3, 3.02], [4, 3]]");
    // Starts 2 cells to the right of where the first stroke ended, (4, 3). The code crosses that
    // gap with the LED black, as roll(90, 255, 0.2), before the new colour and the 0.1 s
    // downwards.
    addStroke("#7ac143", "[[6, 3], [6, 4]]");
    const QString code = requestedCode();
    EXPECT_EQ(code, "// A Draw program: the path as headings, speeds and times.\n"
                    "async function startProgram() {\n"
                    "  setMainLed(\"#e94952\");\n"
                    "  await roll(0, 255, 0.2);\n"
                    "  await roll(90, 255, 0.2);\n"
                    "  setMainLed(\"#000000\");\n"
                    "  await roll(90, 255, 0.2);\n"
                    "  setMainLed(\"#7ac143\");\n"
                    "  await roll(180, 255, 0.1);\n"
                    "  stopRoll();\n"
                    "}\n");
    const auto saved = saveNow();
    ASSERT_TRUE(saved);
    load(*saved);
    EXPECT_EQ(owner->calls.last(), "programLoaded");
    EXPECT_EQ(requestedCode(), code);
    // Saving the reopened program gives the same data again, so nothing drifts from one save to
    // the next.
    EXPECT_EQ(saveNow()->data(), saved->data());
}

TEST_F(DrawCanvasPageTest, UndoTakesBackTheLastStrokeAndClearAll) {
    loadNew(1);
    addStroke("#e94952", "[[2, 5], [2, 4]]");
    addStroke("#7ac143", "[[6, 3], [6, 4]]");
    pageText("(document.getElementById('draw-undo').click(), 1)");
    EXPECT_FALSE(requestedCode().contains("#7ac143"));
    EXPECT_TRUE(requestedCode().contains("#e94952"));
    pageText("(document.getElementById('draw-clear').click(), 1)");
    EXPECT_FALSE(requestedCode().contains("await roll"));
    // With no stroke left there is nothing to take back, so the button is off.
    EXPECT_EQ(pageText("document.getElementById('draw-undo').disabled"), "true");
}

// "JavaScript Code" shows the code the path runs as, and it follows the strokes while shown.
TEST_F(DrawCanvasPageTest, JavaScriptCodeShowsThePathAsCodeUntilAskedAgain) {
    loadNew(1);
    addStroke("#e94952", "[[2, 5], [2, 4]]");
    // Gives an empty text while the code panel is hidden, so one expression tells both whether it
    // shows and what it shows.
    const QString shown = "document.getElementById('draw-code').hidden ? '' :"
                          " document.querySelector('#draw-code pre').textContent";
    pageText("(Editor.showCode(), 1)");
    EXPECT_EQ(pageText(shown), requestedCode());
    addStroke("#7ac143", "[[6, 3], [6, 4]]");
    EXPECT_TRUE(pageText(shown).contains("#7ac143"));
    EXPECT_EQ(pageText(shown), requestedCode());
    // The second showCode hides the panel again; the call works as a switch.
    pageText("(Editor.showCode(), 1)");
    EXPECT_EQ(pageText(shown), "");
}

TEST_F(DrawCanvasPageTest, TheColourChosenLightsTheRobotAndDrawsTheNextStroke) {
    loadNew(1);
    // Drops whatever loading made the robot do, so the list below can be compared whole.
    robot.calls.clear();
    pageText("(document.querySelector('#draw-colors [data-color=\"#ffd200\"]').click(), 1)");
    spinWithQueue([&] { return !robot.calls.isEmpty(); });
    EXPECT_EQ(robot.calls, QStringList{"setRobotMainLED #ffd200 0"});
    // Draws with pointer events measured from the surface's top left corner: x stays at 48 while y
    // goes from 120 to 72, a straight line up. That is why the code below must begin with heading
    // 0; its speed and time are left open.
    pageText("(function () {"
             "  var surface = document.getElementById('draw-surface');"
             "  var box = surface.getBoundingClientRect();"
             "  function at(type, x, y) {"
             "    surface.dispatchEvent(new PointerEvent(type, {pointerId: 1, button: 0, bubbles: true,"
             "                                                  clientX: box.left + x, clientY: box.top + y}));"
             "  }"
             "  at('pointerdown', 48, 120); at('pointermove', 48, 96); at('pointermove', 48, 72); at('pointerup', 48, 72);"
             "})()");
    EXPECT_TRUE(requestedCode().contains("setMainLed(\"#ffd200\");\n  await roll(0, ")) << requestedCode().toStdString();
    // The toolbar is switched off at some point during the stroke, and the last such call must
    // switch it on again.
    EXPECT_TRUE(owner->calls.contains("setToolbarEnabled 0"));
    EXPECT_EQ(owner->calls.filter("setToolbarEnabled").last(), "setToolbarEnabled 1");
}

}  // namespace
}  // namespace kuldar::test
