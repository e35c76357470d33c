// The Blocks canvas of our own editor page on Blockly, driven through the bridge on the real
// engine: programs made by placing blocks through Blockly's own API, saved and reopened, the
// toolbox of the robot's model, and the previews that changing a block sends to the robot.
#include "app/content/robots/RobotType.h"
#include "app/program/editor/EditorScript.h"
#include "tests/app/program/editor/EditorPageRig.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar::test {
namespace {

// Drives the Blocks canvas from both ends: C++ calls go through the bridge into the page, and
// scripts run by pageText() act on Blockly's workspace as a learner would. Results come back as
// generated code, as saved program data, as calls recorded by the fake robot and owner, or as text
// read from the page. Blockly delivers its events later than the change that caused them, so tests
// settle the page or spin the queue before they read an effect. The larger programs are built as
// JSON in Blockly's saved form, and comparing what is saved with that JSON shows that opening in
// pieces lost nothing.
class BlockCanvasPageTest : public EditorPageTest {
protected:
    // Blockly hands its events on at the page's next frame, which a page never shown does not draw.
    BlockCanvasPageTest() { container.show(); }

    // Appends the block (Blockly's serialisation of one block) under the program's start block.
    void placeUnderStart(const QString& blockJson) {
        // Walks from the start block's DO input down to the last connected block and attaches the
        // new one there, so successive calls build a program from top to bottom. With nothing
        // under the start block the loop does not run and the block joins the input itself. The
        // program must have a start block, and the placed block must be a statement with a
        // previous connection.
        pageText("(function () {"
                 "  var workspace = Page.canvases.block.workspace();"
                 "  var start = workspace.getBlocksByType('kq_on_start', false)[0];"
                 "  var block = Blockly.serialization.blocks.append(" + blockJson + ", workspace);"
                 "  var at = start.getInput('DO').connection;"
                 "  while (at.targetBlock()) at = at.targetBlock().nextConnection;"
                 "  at.connect(block.previousConnection);"
                 "})()");
    }
    QString toolboxHas(const QString& type) {
        // The quotes are part of the search, so a type does not match as the beginning of a longer
        // one. The answer is the text "true" or "false", not a boolean.
        return pageText("JSON.stringify(Page.canvases.block.workspace().options.languageTree).indexOf('\"" + type + "\"') >= 0");
    }
};

// A new program's start block lies clear of every category's open flyout, so that the first block
// dragged out drops under it; at the left edge it lay under the flyout.
TEST_F(BlockCanvasPageTest, ANewProgramsStartBlockIsClearOfTheOpenFlyout) {
    // The view's size is fixed because the check below is about measured positions on screen.
    container.resize(1000, 700);
    loadNew(0);
    const int categories = pageText("Page.canvases.block.workspace().getToolbox().getToolboxItems().length").toInt();
    // Keeps the loop from passing without having looked at real categories.
    ASSERT_GT(categories, 3);
    QStringList covered;
    for (int i = 0; i < categories; ++i) {
        const QString name = pageText(QStringLiteral("(function () {"
                                                     "  var toolbox = Page.canvases.block.workspace().getToolbox();"
                                                     "  var item = toolbox.getToolboxItems()[%1];"
                                                     "  if (!item.isSelectable()) return '';"
                                                     "  toolbox.setSelectedItem(item);"
                                                     "  return item.getName();"
                                                     "})()").arg(i));
        // Items that cannot be selected, such as separators, answer with an empty name and open no
        // flyout.
        if (name.isEmpty()) continue;
        // The page hears of the opened flyout through Blockly's event queue, and looks again on
        // the next frame.
        settlePage();
        // The flyout's right edge is the workspace's left edge plus the widths of toolbox and
        // flyout. With an edge at 0 and widths of 100 and 250, the start block would have to begin
        // at 350 or further right.
        const QString clear = "(function () {"
                              "  var workspace = Page.canvases.block.workspace(), toolbox = workspace.getToolbox();"
                              "  var start = workspace.getBlocksByType('kq_on_start', false)[0].getSvgRoot().getBoundingClientRect();"
                              "  var edge = workspace.getParentSvg().getBoundingClientRect().left + toolbox.getWidth() + toolbox.getFlyout().getWidth();"
                              "  return start.left >= edge;"
                              "})()";
        // Names are collected instead of failing at the first, so one run reports all the
        // categories that cover the block.
        if (pageText(clear) != "true") covered << name;
    }
    // Closes the last flyout. The comma expression ends in 1 so that the script's result is a
    // plain value and not a page object.
    pageText("(Page.canvases.block.workspace().getToolbox().clearSelection(), 1)");
    EXPECT_TRUE(covered.isEmpty()) << covered.join(", ").toStdString();
    EXPECT_EQ(requestedCode().trimmed(), "async function startProgram() {\n}") << "the program is unchanged";
}

TEST_F(BlockCanvasPageTest, AProgramOfPlacedBlocksIsSavedAndReopensUnchanged) {
    loadNew(0);
    ASSERT_EQ(owner->calls.last(), "programLoaded");
    EXPECT_EQ(requestedCode().trimmed(), "async function startProgram() {\n}") << "a new program starts with its start block";

    // The numbers of the roll block sit in shadow blocks, the default values inside an input. They
    // must reach the code as the arguments 90, 60 and 2, in the order heading, speed, seconds.
    placeUnderStart(R"({type: 'kq_main_led', fields: {COLOR: '#e94952'}})");
    placeUnderStart(R"({type: 'kq_roll', inputs: {HEADING: {shadow: {type: 'math_number', fields: {NUM: 90}}},
                        SPEED: {shadow: {type: 'math_number', fields: {NUM: 60}}}, SECONDS: {shadow: {type: 'math_number', fields: {NUM: 2}}}}})");
    const QString code = requestedCode();
    EXPECT_EQ(code.trimmed(), "async function startProgram() {\n  setMainLed(\"#e94952\");\n  await roll(90, 60, 2);\n}");
    const auto saved = saveNow();
    ASSERT_TRUE(saved);
    const QString data = saved->data().value_or(QString());
    EXPECT_TRUE(data.contains("\"kq_roll\"")) << data.toStdString();

    load(*saved);
    EXPECT_EQ(owner->calls.last(), "programLoaded");
    EXPECT_EQ(requestedCode(), code);
    // Compares the saved text itself, which is stricter than comparing the code: block ids,
    // positions and the order of the fields have to survive reopening too.
    EXPECT_EQ(saveNow()->data(), data) << "reopened exactly";
}

TEST_F(BlockCanvasPageTest, TheBundledTutorialAndSamplesOpen) {
    for (const QString& path : {QStringLiteral(KQ_SOURCE_RESOURCES "/trov-resources.bundle/Tutorial.lab"),
                                QStringLiteral(KQ_SOURCE_TREE "/tests/support/content/fixtures/files/samples/301/GET.json"),
                                QStringLiteral(KQ_SOURCE_TREE "/tests/support/content/fixtures/files/samples/302/GET.json"),
                                QStringLiteral(KQ_SOURCE_TREE "/tests/support/content/fixtures/files/samples/303/GET.json")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
        // The program is the text in the record's "data" field; the rest of the record is not
        // passed on. The 0 opens it as a block program.
        load(record.value("data").toString(), 0);
        EXPECT_EQ(owner->calls.last(), "programLoaded") << path.toStdString();
        EXPECT_TRUE(requestedCode().contains("async function startProgram() {")) << path.toStdString();
    }
}

TEST_F(BlockCanvasPageTest, TheToolboxOffersWhatTheRobotsModelHas) {
    loadNew(0);
    EXPECT_EQ(toolboxHas("kq_dome_position"), "true") << "no robot: every block";
    // The program stays open while the robot changes, so this also checks that the toolbox is
    // rebuilt without loading again. The roll block is looked for as well, since an emptied
    // toolbox would satisfy the two lines before it.
    bridge->setConnectedRobot(RobotTypeZuno, false);
    EXPECT_EQ(toolboxHas("kq_dome_position"), "false");
    EXPECT_EQ(toolboxHas("kq_matrix_scroll"), "false");
    EXPECT_EQ(toolboxHas("kq_roll"), "true");
    bridge->setConnectedRobot(RobotTypeM4K4, true);
    EXPECT_EQ(toolboxHas("kq_dome_position"), "true") << "the virtual M4-K4 is an M4-K4";
    bridge->setConnectedRobot(RobotTypeKest, false);
    EXPECT_EQ(toolboxHas("kq_matrix_scroll"), "true");
}

TEST_F(BlockCanvasPageTest, ChangingABlockPreviewsItOnTheRobot) {
    loadNew(0);
    EXPECT_TRUE(robot.calls.contains("turnOnRobotLights"));
    placeUnderStart(R"({type: 'kq_main_led', id: 'led', fields: {COLOR: '#00aeef'}})");
    placeUnderStart(R"({type: 'kq_matrix_pixel', id: 'pixel', fields: {X: 0, Y: 0, COLOR: '#ff0000'}})");
    placeUnderStart(R"({type: 'kq_robot_sound', id: 'sound', fields: {SOUND: 'tx5d_happy'}})");
    placeUnderStart(R"({type: 'kq_holo_projector', id: 'holo', fields: {LEVEL: 255}})");
    // Placing blocks may already have sent something to the robot. Clearing the record here lets
    // the count of four stand for the four changes below.
    robot.calls.clear();
    pageText("(function () { var w = Page.canvases.block.workspace();"
             " w.getBlockById('led').setFieldValue('#e94952', 'COLOR');"
             " w.getBlockById('pixel').setFieldValue(7, 'Y');"
             " w.getBlockById('sound').setFieldValue('tx5d_sad', 'SOUND');"
             " w.getBlockById('holo').setFieldValue(100, 'LEVEL'); })()");
    spinWithQueue([&] { return robot.calls.size() >= 4; });
    // The calls are then read by position, so this must stop the test if one is absent. Their
    // order is that of the changes in the script: light, pixel, sound, projector.
    ASSERT_EQ(robot.calls.size(), 4);
    EXPECT_EQ(robot.calls[0], "setRobotMainLED #e94952 0");
    // The pixel was placed at y 0 and moved to y 7. Row 0 must therefore be all zeros again, and
    // the eighth and last row must start with the lit pixel, followed by the brackets that close
    // the row, the frame and the list.
    EXPECT_TRUE(robot.calls[1].startsWith("playLedMatrixAnimation {\"fps\":1,\"frames\":[[[0,0,0,0,0,0,0,0]")) << robot.calls[1].toStdString();
    EXPECT_TRUE(robot.calls[1].contains("[1,0,0,0,0,0,0,0]]]")) << "the pixel at x 0, y 7";
    EXPECT_EQ(robot.calls[2], "playSoundWithAsset tx5d_sad 1");
    EXPECT_EQ(robot.calls[3], "setRobotHoloProjectorLED 100");
}

TEST_F(BlockCanvasPageTest, AColourEventTurnsTheColourSensorOnAndTakesWhatItSees) {
    loadNew(0);
    // The block stands by itself in the workspace and not under the start block, because it is an
    // event with its own stack. Its presence alone is expected to switch detection on, without the
    // program running.
    pageText("Blockly.serialization.blocks.append({type: 'kq_on_color', id: 'seen', x: 300, y: 40}, Page.canvases.block.workspace())");
    spinWithQueue([&] { return robot.calls.contains("enableColorDetection 1"); });
    EXPECT_TRUE(robot.calls.contains("enableColorDetection 1"));
    pageText("(Editor.streamColorData(12, 200, 34), 1)");
    // The button applies the reading to the selected block, so the selection has to come first.
    // The reading 12, 200, 34 is 0c, c8 and 22 in hexadecimal, which gives "#0cc822".
    pageText("(Blockly.common.setSelected(Page.canvases.block.workspace().getBlockById('seen')),"
             " document.getElementById('color-reading-use').click(), 1)");
    EXPECT_EQ(pageText("Page.canvases.block.workspace().getBlockById('seen').getFieldValue('COLOR')"), "#0cc822");
    pageText("(Editor.unloadProgram(), 1)");
    spinWithQueue([&] { return robot.calls.contains("enableColorDetection 0"); });
    EXPECT_TRUE(robot.calls.contains("turnOffRobotLights"));
}

TEST_F(BlockCanvasPageTest, ARuntimeErrorIsShownOnItsBlock) {
    loadNew(0);
    placeUnderStart(R"({type: 'kq_main_led', id: 'first', fields: {COLOR: '#00aeef'}})");
    placeUnderStart(R"({type: 'kq_dome_position', id: 'dome', inputs: {ANGLE: {shadow: {type: 'math_number', fields: {NUM: 30}}}}})");
    const QStringList lines = requestedCode().split('\n');
    const qsizetype line = lines.indexOf("  setDomePosition(30);") + 1;
    ASSERT_GT(line, 0);
    bridge->runtimeError(Error("RobotManager", 30000, "Error: setDomePosition() is not available on the Zuno", {},
                               {{"ProgramError_LineNumber", line}, {"ProgramError_ColumnNumber", 3}}));
    EXPECT_EQ(pageText("Page.canvases.block.errorBlockId()"), "dome");
    EXPECT_EQ(pageText("Page.canvases.block.workspace().getBlockById('dome').getIcon('warning') !== undefined"), "true");
    // An error without a value clears the mark; the page's null arrives here as the text "null".
    bridge->runtimeError(std::nullopt);
    EXPECT_EQ(pageText("Page.canvases.block.errorBlockId()"), "null");
}

// An idle workspace asks for no frames: an animation left running (Blockly's hidden keyboard
// cursor blinked by itself) keeps the page drawing while nobody touches it.
TEST_F(BlockCanvasPageTest, AnIdleWorkspaceRunsNoAnimation) {
    loadNew(0);
    // Opens the first category too, so the flyout's own workspace is part of what must stay still.
    pageText("(function () { var toolbox = Page.canvases.block.workspace().getToolbox();"
             " toolbox.setSelectedItem(toolbox.getToolboxItems()[0]); return 1; })()");
    // Two kinds of animation are counted. getAnimations() covers those of CSS and script; for
    // SVG's animation elements getStartTime() throws when none is running, and such elements are
    // left out by the empty catch.
    const QString running = "(function () {"
                            "  var running = document.getAnimations().length;"
                            "  document.querySelectorAll('animate, animateMotion, animateTransform, set').forEach(function (element) {"
                            "    try { element.getStartTime(); running += 1; } catch (notStarted) {}"
                            "  });"
                            "  return running;"
                            "})()";
    EXPECT_EQ(pageText(running), "0");
    // Without any such element the count above would be zero for the wrong reason.
    EXPECT_GT(pageText("document.querySelectorAll('animate').length").toInt(), 0) << "the cursors are there, only still";
}

TEST_F(BlockCanvasPageTest, OpeningACanvasIsReported) {
    loadNew(0);
    spinWithQueue([&] { return !client.events.empty(); });
    ASSERT_FALSE(client.events.empty());
    EXPECT_EQ(client.events.back().name, "viewed");
    EXPECT_EQ(client.events.back().properties.value("from"), "block_canvas");
}

// A chain of `count` blocks of Blockly's own saved form: lights and waits, each with its id.
QJsonObject blockCanvasChain(const QString& prefix, int count) {
    QJsonObject next;
    // Built from the last block to the first, because a QJsonObject holds copies: a block has to
    // be complete, with all that follows it, before it is put into the one above. Even steps are
    // lights and odd ones waits, so an even count gives half of each; with prefix "top", top0 is a
    // light and top1 a wait whose number block is top1s. Prefixes must differ within one program
    // to keep the ids unique. The last block gets no "next".
    for (int step = count - 1; step >= 0; --step) {
        const QString id = prefix + QString::number(step);
        QJsonObject block = step % 2 == 0
            ? QJsonObject{{"type", "kq_main_led"}, {"id", id}, {"fields", QJsonObject{{"COLOR", "#e94952"}}}}
            : QJsonObject{{"type", "kq_delay"}, {"id", id},
                          {"inputs", QJsonObject{{"SECONDS", QJsonObject{{"shadow", QJsonObject{{"type", "math_number"}, {"id", id + "s"},
                                                                                               {"fields", QJsonObject{{"NUM", 0.5}}}}}}}}}};
        if (!next.isEmpty()) block.insert("next", QJsonObject{{"block", next}});
        next = block;
    }
    return next;
}

TEST_F(BlockCanvasPageTest, ALargeProgramOpensInPiecesAndIsTheSameProgram) {
    // Long chains under event blocks and inside a loop, which the page opens a piece at a time;
    // the second stack lies over the first, as a saved program may have it, and stays there.
    QJsonObject loop{{"type", "controls_repeat_ext"}, {"id", "loop"},
                     {"inputs", QJsonObject{{"TIMES", QJsonObject{{"shadow", QJsonObject{{"type", "math_number"}, {"id", "times"},
                                                                                         {"fields", QJsonObject{{"NUM", 3}}}}}}},
                                            {"DO", QJsonObject{{"block", blockCanvasChain("in", 250)}}}}},
                     {"next", QJsonObject{{"block", blockCanvasChain("after", 120)}}}};
    const QJsonObject state{{"blocks", QJsonObject{{"languageVersion", 0}, {"blocks", QJsonArray{
        QJsonObject{{"type", "kq_on_start"}, {"id", "start"}, {"x", 40}, {"y", 40},
                    {"inputs", QJsonObject{{"DO", QJsonObject{{"block", blockCanvasChain("top", 400)}}}}}},
        QJsonObject{{"type", "kq_on_collision"}, {"id", "bump"}, {"x", 44}, {"y", 150},
                    {"inputs", QJsonObject{{"DO", QJsonObject{{"block", loop}}}}}}}}}}};
    auto file = ProgramFileModel::initWithType(0);
    file->setName("Long");
    file->setData(QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact)));

    // Called on the bridge directly so that the code is requested while the program may still be
    // opening. The order of the owner's calls below shows that the request was held back until
    // then.
    bridge->loadProgram(*file, false);
    const QString codeWhileOpening = requestedCode();
    ASSERT_GE(owner->calls.indexOf("programLoaded"), 0);
    EXPECT_LT(owner->calls.indexOf("programLoaded"), owner->calls.indexOf("onRequestedCode")) << "the code waits for the program to be open";
    EXPECT_EQ(pageText("document.getElementById('opening').hidden"), "true");
    // Half of each chain is lights: 400 blocks under the start, 250 in the loop and 120 after it,
    // 385 lights together.
    EXPECT_EQ(codeWhileOpening.count("setMainLed("), 200 + 125 + 60);
    // The delay(0) at the top of the loop's body comes from the generator and not from the chain,
    // whose waits are 0.5 and whose first block is the light that follows.
    EXPECT_TRUE(codeWhileOpening.contains("count < 3; count++) {\n    await delay(0);\n    setMainLed(\"#e94952\");"))
        << codeWhileOpening.toStdString();

    const auto saved = saveNow();
    ASSERT_TRUE(saved);
    // Compared as JSON objects, so the order of keys does not matter, while the order of the
    // stacks in their array and the positions do.
    EXPECT_EQ(QJsonDocument::fromJson(saved->data().value_or(QString()).toUtf8()).object(), state) << "the same blocks in the same places";
    EXPECT_EQ(requestedCode(), codeWhileOpening);
}

// A program larger than the view is shown once its stack in view is built; the stacks out of view
// follow. Whatever happens meanwhile, what is saved is the whole program, each block where it
// was, in the order it was listed, with the learner's change; and a stack out of view is drawn
// when the view comes to it.
TEST_F(BlockCanvasPageTest, AProgramIsShownBeforeItsStacksOutOfViewAndIsSavedWhole) {
    // The three far stacks are listed ahead of the start block, which is the one in view. The
    // program is therefore built in another order than it is listed, and saving has to restore the
    // listed order.
    QJsonArray tops;
    for (int i = 0; i < 3; ++i)
        tops.append(QJsonObject{{"type", "procedures_defnoreturn"}, {"id", QStringLiteral("far%1").arg(i)},
                                {"x", 60 + 2000 * i}, {"y", 4000 + 3000 * i}, {"fields", QJsonObject{{"NAME", QStringLiteral("part%1").arg(i)}}},
                                {"icons", QJsonObject{{"comment", QJsonObject{{"height", 80}, {"pinned", false}, {"text", "Describe this function..."}, {"width", 160}}}}},
                                {"inputs", QJsonObject{{"STACK", QJsonObject{{"block", blockCanvasChain(QStringLiteral("f%1-").arg(i), 240)}}}}}});
    tops.append(QJsonObject{{"type", "kq_on_start"}, {"id", "start"}, {"x", 40}, {"y", 40},
                            {"inputs", QJsonObject{{"DO", QJsonObject{{"block", blockCanvasChain("top", 4)}}}}}});
    const QJsonObject state{{"blocks", QJsonObject{{"languageVersion", 0}, {"blocks", tops}}}};
    auto file = ProgramFileModel::initWithType(0);
    file->setName("Wide");
    file->setData(QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact)));
    auto savedState = [&] { return QJsonDocument::fromJson(saveNow()->data().value_or(QString()).toUtf8()).object(); };

    // Holds back the building of the remaining stacks. It has to be set before loading, or they
    // might be finished before the test looks.
    pageText("(BlockLoader.hold(true), 1)");
    load(*file);
    ASSERT_EQ(owner->calls.last(), "programLoaded");
    const QString built = "Page.canvases.block.workspace().getBlockById('%1') !== null";
    // Two answers joined into one text: "true" for the last block of the stack in view and "false"
    // for a far definition.
    ASSERT_EQ(pageText(built.arg("top3")) + pageText(built.arg("far0")), "truefalse") << "shown with the stack in view alone";
    EXPECT_EQ(savedState(), state) << "saved whole while the rest waits";

    // The edit is made while three stacks still wait, so the next save has to join a changed stack
    // from the workspace with stacks that are not built yet.
    placeUnderStart(R"({type: 'kq_main_led', fields: {COLOR: '#00ff00'}})");
    settlePage();
    const QJsonObject edited = savedState();
    const QJsonArray saved = edited.value("blocks").toObject().value("blocks").toArray();
    ASSERT_EQ(saved.size(), 4) << QJsonDocument(edited).toJson().toStdString();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(saved.at(i), tops.at(i)) << "stack " << i << " unchanged and in its place";
    EXPECT_EQ(saved.at(3).toObject().value("id"), "start");
    EXPECT_TRUE(QJsonDocument(saved.at(3).toObject()).toJson().contains("#00ff00")) << "with the learner's change";
    pageText("(BlockLoader.hold(false), 1)");
    // Three far chains of 240 blocks have 120 lights each, the chain under the start block has 2,
    // and the learner added 1, so 363 in all.
    EXPECT_EQ(requestedCode().count("setMainLed("), 3 * 120 + 2 + 1);
    settlePage();
    // Lists the blocks with a connection that Blockly does not track. Such a connection is missing
    // from the search for a place to drop a dragged block, although the block itself looks right.
    EXPECT_EQ(pageText("(function () { var workspace = Page.canvases.block.workspace(), untracked = [];"
                       "  workspace.getAllBlocks(false).forEach(function (block) { block.getConnections_(false).forEach(function (connection) {"
                       "    if (connection.trackedState !== Blockly.RenderedConnection.TrackedState.TRACKED) untracked.push(block.id); }); });"
                       "  return untracked.join(' '); })()"),
              "") << "every connection is where a dragged block finds it";

    // Asks whether the block's SVG element is attached to the document, which is a separate
    // question from whether the block exists in the workspace.
    const QString drawn = "(function (block) { return !!block && document.contains(block.getSvgRoot()); })"
                          "(Page.canvases.block.workspace().getBlockById('%1'))";
    EXPECT_EQ(pageText(drawn.arg("f2-7")), "false") << "out of view, out of the document";
    pageText("(Page.canvases.block.workspace().centerOnBlock('far2'), 1)");
    settlePage();
    EXPECT_EQ(pageText(drawn.arg("f2-7")), "true") << "drawn once in view";
    // Drawing works in both directions: the start block has left the document now that the view
    // has moved away from it.
    EXPECT_EQ(pageText(drawn.arg("start")), "false");
}

// A huge program's stacks out of view are not drawn until the view comes to them, and yet the
// program is whole to everything that reads it: its code, its saving, a change of a function that
// stacks not drawn call.
TEST_F(BlockCanvasPageTest, AHugeProgramsStacksOutOfViewAreWholeToItsCodeAndItsSaving) {
    auto call = [](const QString& id, const QString& name) {
        return QJsonObject{{"type", "procedures_callnoreturn"}, {"id", id}, {"extraState", QJsonObject{{"name", name}}}};
    };
    // Takes the block by value, so the caller's object is left as it was and a changed copy comes
    // back.
    auto withNext = [](QJsonObject block, const QJsonObject& next) {
        block.insert("next", QJsonObject{{"block", next}});
        return block;
    };
    QJsonArray tops;
    tops.append(QJsonObject{{"type", "procedures_defnoreturn"}, {"id", "near"}, {"x", 40}, {"y", 40},
                            {"fields", QJsonObject{{"NAME", "blink"}}},
                            {"icons", QJsonObject{{"comment", QJsonObject{{"height", 80}, {"pinned", false}, {"text", "Describe this function..."}, {"width", 160}}}}},
                            {"inputs", QJsonObject{{"STACK", QJsonObject{{"block", blockCanvasChain("n", 4)}}}}}});
    // Six stacks in two columns, x 40 and 3040, at heights from 6000 to 31000. Each starts with a
    // call of "blink" followed by 100 blocks. In the list they take the indices 1 to 6, between
    // the near function at 0 and the spare one at 7; the loops below rely on that.
    for (int i = 0; i < 6; ++i) {
        const QString id = QStringLiteral("far%1").arg(i);
        tops.append(QJsonObject{{"type", i == 0 ? "kq_on_start" : "kq_on_collision"}, {"id", id}, {"x", 40 + 3000 * (i % 2)}, {"y", 6000 + 5000 * i},
                                {"inputs", QJsonObject{{"DO", QJsonObject{{"block",
                                    withNext(call(id + "-call", "blink"), blockCanvasChain(id + "-", 100))}}}}}});
    }
    tops.append(QJsonObject{{"type", "procedures_defnoreturn"}, {"id", "spare"}, {"x", 40}, {"y", 40000}, {"fields", QJsonObject{{"NAME", "spare"}}}});
    const QJsonObject state{{"blocks", QJsonObject{{"languageVersion", 0}, {"blocks", tops}}}};
    const QString data = QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact));
    auto savedBlocks = [&] {
        return QJsonDocument::fromJson(saveNow()->data().value_or(QString()).toUtf8()).object().value("blocks").toObject().value("blocks").toArray();
    };
    const QString built = "(Page.canvases.block.workspace().getBlockById('%1') !== null)";
    const QString drawn = "(function (block) { return !!block && document.contains(block.getSvgRoot()); })"
                          "(Page.canvases.block.workspace().getBlockById('%1'))";

    pageText("(BlockLoader.hold(true), 1)");
    load(data, 0);
    ASSERT_EQ(owner->calls.last(), "programLoaded");
    // Compared as text: while the rest waits and nothing has been changed, saving must give back
    // exactly the data that was loaded.
    EXPECT_EQ(saveNow()->data().value_or(QString()), data) << "saved at once: the program as it was opened";
    pageText("(BlockLoader.hold(false), 1)");
    const QString code = requestedCode();
    // Six far chains of 100 blocks have 50 lights each and the near function has 2, which makes
    // 302.
    EXPECT_EQ(code.count("setMainLed("), 6 * 50 + 2) << "the code: every stack, drawn or not";
    EXPECT_EQ(code.count("blink();"), 6);
    settlePage();
    // Asked after the hold was released and the code was generated: neither of them may force the
    // far stacks into the workspace.
    EXPECT_EQ(pageText(built.arg("far5-7")), "false") << "a far stack is not drawn";
    EXPECT_EQ(savedBlocks(), tops) << "every stack as it was, the far ones too";

    // The view comes to a far stack: it is drawn, and the others wait.
    pageText("(function (workspace) { workspace.scroll(-3040 * workspace.scale, -11000 * workspace.scale); return 1; })"
             "(Page.canvases.block.workspace())");
    // Stack far1 lies at x 40 + 3000 and y 6000 + 5000. The scroll takes these as negative offsets
    // times the scale, which brings the stack to the view's corner. Stack far5 is 20000 further
    // down and must stay unbuilt.
    spinWithQueue([&] { return pageText(drawn.arg("far1-7")) == "true"; });
    EXPECT_EQ(pageText(built.arg("far5-7")), "false");

    // The first list holds the functions without a return value, and the first element of an entry
    // is its name. Sorting keeps the check independent of the order in which they are found.
    EXPECT_EQ(pageText("Blockly.Procedures.allProcedures(Page.canvases.block.workspace())[0].map(function (f) { return f[0]; }).sort().join(' ')"),
              "blink spare") << "the toolbox offers every function, drawn or not";

    // A function named as one not drawn takes a name of its own, as among drawn ones.
    pageText("(Page.canvases.block.workspace().getBlockById('near').setFieldValue('spare', 'NAME'), 1)");
    // The name "spare" belongs to a definition far below that is not drawn, so the clash can be
    // noticed only if such definitions are counted too.
    EXPECT_EQ(pageText("Page.canvases.block.workspace().getBlockById('near').getFieldValue('NAME')"), "spare2");

    // A change to the function reaches its calls drawn or not; and what nothing changed stays.
    pageText("(Page.canvases.block.workspace().getBlockById('near').setFieldValue('flash', 'NAME'), 1)");
    settlePage();
    const QJsonArray saved = savedBlocks();
    ASSERT_EQ(saved.size(), tops.size());
    for (int i = 1; i < 7; ++i) {
        // The first block under the stack's event, which is the call.
        const QJsonObject first = saved.at(i).toObject().value("inputs").toObject().value("DO").toObject().value("block").toObject();
        EXPECT_EQ(first.value("extraState").toObject().value("name"), "flash") << "stack " << i;
        // The expected remainder is made by putting the original chain under a dummy call and
        // taking its "next", so it has the same shape as the saved one. The name is the only thing
        // that may differ.
        EXPECT_EQ(first.value("next"), withNext(call("", ""), blockCanvasChain(tops.at(i).toObject().value("id").toString() + "-", 100)).value("next"))
            << "stack " << i << " otherwise unchanged";
    }
    EXPECT_EQ(requestedCode().count("flash();"), 6);

    // And its calls go with it, drawn or not.
    pageText("(Page.canvases.block.workspace().getBlockById('near').dispose(true), 1)");
    settlePage();
    const QJsonArray left = savedBlocks();
    ASSERT_EQ(left.size(), tops.size() - 1);
    EXPECT_EQ(left.last().toObject().value("fields").toObject().value("NAME"), "spare");
    // With the near definition gone, the stacks have moved up by one: index i here was i + 1 in
    // the original list. The chain must now hang directly from the event, joined where the call
    // was taken out.
    for (int i = 0; i < 6; ++i) {
        const QString id = tops.at(i + 1).toObject().value("id").toString();
        EXPECT_EQ(left.at(i).toObject().value("inputs").toObject().value("DO").toObject().value("block"), blockCanvasChain(id + "-", 100))
            << id.toStdString() << ": the call gone, the rest as it was";
    }
    // Searched without parentheses, so a definition left behind would count as well as a call.
    EXPECT_EQ(requestedCode().count("flash"), 0);

    // Tidying up from the workspace's menu takes in every stack.
    pageText("(Blockly.ContextMenuRegistry.registry.getItem('cleanWorkspace').callback({workspace: Page.canvases.block.workspace()}), 1)");
    // Tidying moves the stacks, so it needs them in the workspace: far5, which was left out until
    // now, must be there afterwards, and none may be lost.
    EXPECT_EQ(pageText(built.arg("far5-7")), "true");
    EXPECT_EQ(savedBlocks().size(), tops.size() - 1);
}

// Deleting a function or a variable of a huge program reaches its stacks out of view as it reaches
// the drawn ones: the question counts every use, and undoing brings every block back.
TEST_F(BlockCanvasPageTest, AHugeProgramsDeletionsReachItsStacksOutOfViewAndAreUndoneWithThem) {
    QJsonArray tops;
    tops.append(QJsonObject{{"type", "procedures_defnoreturn"}, {"id", "near"}, {"x", 40}, {"y", 40},
                            {"fields", QJsonObject{{"NAME", "blink"}}},
                            {"inputs", QJsonObject{{"STACK", QJsonObject{{"block", blockCanvasChain("n", 4)}}}}}});
    for (int i = 0; i < 4; ++i) {
        const QString id = QStringLiteral("far%1").arg(i);
        // The variable is referred to by its id "vx", not by its name. The block sits between the
        // call and the chain, so deleting either the function or the variable takes a block out of
        // the middle of a stack, and the rest has to close up.
        QJsonObject set{{"type", "variables_set"}, {"id", id + "-set"}, {"fields", QJsonObject{{"VAR", QJsonObject{{"id", "vx"}}}}},
                        {"inputs", QJsonObject{{"VALUE", QJsonObject{{"block", QJsonObject{{"type", "math_number"}, {"id", id + "-one"}, {"fields", QJsonObject{{"NUM", 1}}}}}}}}},
                        {"next", QJsonObject{{"block", blockCanvasChain(id + "-", 100)}}}};
        QJsonObject call{{"type", "procedures_callnoreturn"}, {"id", id + "-call"}, {"extraState", QJsonObject{{"name", "blink"}}},
                         {"next", QJsonObject{{"block", set}}}};
        tops.append(QJsonObject{{"type", i == 0 ? "kq_on_start" : "kq_on_collision"}, {"id", id}, {"x", 40}, {"y", 6000 + 5000 * i},
                                {"inputs", QJsonObject{{"DO", QJsonObject{{"block", call}}}}}});
    }
    const QJsonObject state{{"blocks", QJsonObject{{"languageVersion", 0}, {"blocks", tops}}},
                            {"variables", QJsonArray{QJsonObject{{"name", "x"}, {"id", "vx"}}}}};
    load(QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact)), 0);
    ASSERT_EQ(owner->calls.last(), "programLoaded");
    settlePage();
    auto saved = [&] { return saveNow()->data().value_or(QString()); };
    const QString workspace = "Page.canvases.block.workspace()";
    // Makes sure that the deletions below really meet stacks that are not drawn; with all of them
    // built the test would prove nothing new.
    ASSERT_EQ(pageText(workspace + ".getBlockById('far3-call') === null"), "true") << "the far stacks are not drawn";

    // The group makes the deletion one step for the learner. The single undo below is expected to
    // bring back the definition together with its calls.
    pageText("(Blockly.Events.setGroup(true), " + workspace + ".getBlockById('near').dispose(true), Blockly.Events.setGroup(false), 1)");
    // The calls' deletions are fired from the definition's, a turn of the page later: undo waits
    // until they are on its stack, as a learner's hand always does.
    spinWithQueue([&] {
        // Counts the deletions already on the undo stack by the ids ending in "-call", one for
        // each of the four far stacks.
        return pageText(workspace + ".getUndoStack().filter(function (e) { return e.type === 'delete' && /-call$/.test(e.blockId); }).length") == "4";
    });
    settlePage();
    EXPECT_EQ(saved().count("procedures_callnoreturn"), 0) << "the calls go with their function";
    pageText("(" + workspace + ".undo(false), 1)");
    settlePage();
    // A call stores the name under "name" and the definition under "NAME", so this text matches
    // the calls alone.
    EXPECT_EQ(saved().count("\"name\":\"blink\""), 4) << "undone: every call is back";
    EXPECT_EQ(saved().count("procedures_defnoreturn"), 1);

    // Replaces Blockly's question to the learner: it keeps the text for the check below and
    // answers yes, so no dialog stops the page.
    pageText("(Blockly.dialog.setConfirm(function (message, answer) { window.asked = message; answer(true); }), 1)");
    pageText("(" + workspace + ".deleteVariableById('vx'), 1)");
    settlePage();
    // The number in the question must include the uses in stacks that are not drawn, one in each
    // of the four.
    EXPECT_TRUE(pageText("window.asked").contains("4")) << pageText("window.asked").toStdString();
    EXPECT_EQ(saved().count("variables_set"), 0) << "its uses go with the variable";
    pageText("(" + workspace + ".undo(false), 1)");
    settlePage();
    EXPECT_EQ(saved().count("variables_set"), 4) << "undone: every use is back";
    // The chains run from 0 to 99, so the last block of a stack shows that its whole tail came
    // back with the undo.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(saved().contains(QStringLiteral("far%1-99").arg(i))) << "stack " << i << " whole";
}

// A large stack saved without a place opens where Blockly puts such a block, at the origin, and
// not where the page keeps pieces while it builds.
TEST_F(BlockCanvasPageTest, ALargeStackWithoutAPlaceOpensAtTheOrigin) {
    const QJsonObject state{{"blocks", QJsonObject{{"languageVersion", 0}, {"blocks", QJsonArray{
        QJsonObject{{"type", "kq_on_start"}, {"id", "start"}, {"inputs", QJsonObject{{"DO", QJsonObject{{"block", blockCanvasChain("top", 300)}}}}}}}}}}};
    load(QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact)), 0);
    ASSERT_EQ(owner->calls.last(), "programLoaded");
    const QJsonObject start = QJsonDocument::fromJson(saveNow()->data().value_or(QString()).toUtf8())
                                  .object().value("blocks").toObject().value("blocks").toArray().at(0).toObject();
    EXPECT_EQ(start.value("id"), "start");
    // The default of -1 tells a missing position from a saved one: without "x" in the data this
    // would read -1 and fail.
    EXPECT_EQ(start.value("x").toDouble(-1), 0);
    EXPECT_EQ(start.value("y").toDouble(-1), 0);
}

// A large program's data is read in a later task than the one that brings it: a program opened
// before then is the one that opens, the large one never.
TEST_F(BlockCanvasPageTest, ALargeProgramOvertakenBeforeItIsReadNeverOpens) {
    // The id also serves as the prefix of the chain, so all blocks of a program can be recognised
    // by how their ids begin.
    const auto stateOf = [](const QString& id, int chain) {
        const QJsonObject top{{"type", "kq_on_start"}, {"id", id}, {"x", 40}, {"y", 40},
                              {"inputs", QJsonObject{{"DO", QJsonObject{{"block", blockCanvasChain(id, chain)}}}}}};
        return QString::fromUtf8(QJsonDocument(QJsonObject{{"blocks", QJsonObject{{"languageVersion", 0}, {"blocks", QJsonArray{top}}}}})
                                     .toJson(QJsonDocument::Compact));
    };
    const QString large = stateOf("large", 600);
    const QString small = stateOf("small", 2);
    // The later reading concerns large data. If the chain were shortened below this size the test
    // would stop here and not pass without testing that.
    ASSERT_GT(large.size(), 64 * 1024);
    const auto record = [](const QString& data) { return EditorScript::object(QJsonObject{{"program_type", "block"}, {"name", "P"}, {"data", data}}); };
    // Both calls are in one script, which the page runs to its end before any later task. The
    // second program therefore arrives before the first can be read.
    pageText("(Editor.loadProgram(" + record(large) + "), Editor.loadProgram(" + record(small) + "), 1)");
    spinWithQueue([&] { return owner->calls.contains("programLoaded"); });
    // Gives the overtaken program time to show up if it were still coming; a second
    // "programLoaded" would then be counted below.
    settlePage();
    EXPECT_EQ(owner->calls.count("programLoaded"), 1);
    EXPECT_EQ(pageText("Page.canvases.block.workspace().getAllBlocks(false).map(function (block) { return block.id; })"
                       ".filter(function (id) { return id.indexOf('large') === 0; }).length"),
              "0");
    const QJsonArray saved = QJsonDocument::fromJson(saveNow()->data().value_or(QString()).toUtf8())
                                 .object().value("blocks").toObject().value("blocks").toArray();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.at(0).toObject().value("id"), "small");
}

}  // namespace
}  // namespace kuldar::test
