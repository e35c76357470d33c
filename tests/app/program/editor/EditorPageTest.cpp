// The Text canvas of our own editor page, driven through the bridge on the real engine.
#include "tests/app/program/editor/EditorPageRig.h"

#include "app/content/robots/RobotType.h"

#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QGuiApplication>

namespace kuldar::test {
namespace {

const QString program = "async function startProgram() {\n  setMainLed({ r: 255, g: 0, b: 0 });\n  await delay(1);\n  blink();\n}\n";

TEST_F(EditorPageTest, LoadsATextProgramAndGivesItsCodeBack) {
    load(program);
    EXPECT_EQ(owner->calls.last(), "programLoaded");
    EXPECT_EQ(requestedCode(), program);
    // The text has five lines and ends with a line break, so the empty line after it is numbered
    // too.
    EXPECT_EQ(pageText("document.querySelectorAll('.CodeMirror .line-number').length"), "6");
}

// A large program's load script is written off the main thread: what is asked of the page
// after it still comes after it, and the large program is saved whole.
TEST_F(EditorPageTest, CallsAfterALargeProgramWaitForIt) {
    // A small program is loaded first, so that a code request overtaking the large load would
    // return this text and fail the comparison.
    load(program);
    QString large;
    // Grows past 300 * 1024 characters, and the numbered lines make a lost or repeated piece
    // visible in the comparison.
    for (int line = 0; large.size() < 300 * 1024; ++line) large += QStringLiteral("// line %1 of a long program\n").arg(line);
    large += program;
    auto file = ProgramFileModel::initWithType(2);
    file->setName("Long");
    file->setData(large);
    // Called on the bridge directly, because the load() helper would wait for the page's answer
    // and leave nothing to overtake.
    bridge->loadProgram(*file, false);
    EXPECT_EQ(requestedCode(), large);
    EXPECT_EQ(saveNow()->data(), large);
}

TEST_F(EditorPageTest, TheSimulatedSchoolsProgramsOpenOnTheirCanvases) {
    container.show();
    QFile file(KQ_SOURCE_TREE "/app/tools/school/seed/programs.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject seed = QJsonDocument::fromJson(file.readAll()).object();
    // The position in this list is the program type: block is 0, draw is 1 and text is 2. Changing
    // the order would open the programs on the wrong canvas.
    const QStringList types{"block", "draw", "text"};
    for (const QString list : {"samples", "user_programs"}) {
        for (const QJsonValue& entry : seed.value(list).toArray()) {
            const QJsonObject record = entry.toObject();
            const QString title = record.value("title").toString();
            load(record.value("data").toString(), int(types.indexOf(record.value("program_type").toString())));
            EXPECT_EQ(owner->calls.last(), "programLoaded") << title.toStdString();
            // The code is asked for on each canvas, so programs of blocks and drawings must also
            // turn into JavaScript with this start function.
            EXPECT_TRUE(requestedCode().contains("async function startProgram()")) << title.toStdString();
        }
    }
}

TEST_F(EditorPageTest, ShowsARuntimeErrorAtItsLine) {
    load(program);
    bridge->runtimeError(Error("RobotManager", 30000, "ReferenceError: blink is not defined", {},
                               {{"ProgramError_LineNumber", 4}, {"ProgramError_ColumnNumber", 3}}));
    // Reads the number of the marked gutter line and the message together; the page itself puts
    // the line in front of the error's text.
    EXPECT_EQ(pageText("document.querySelector('.CodeMirror .line-number.error').textContent + '|' + "
                       "document.getElementById('error-message').textContent"),
              "4|Line 4: ReferenceError: blink is not defined");

    // An error of nullopt takes away both the mark and the message.
    bridge->runtimeError(std::nullopt);
    EXPECT_EQ(pageText("document.querySelectorAll('.line-number.error').length + '|' + document.getElementById('error-message').hidden"),
              "0|true");
}

// The message hides no line of the code: it stands below the last line, and a long program gets
// room to scroll its end above it. Laid under the error's line, it covered the next one.
TEST_F(EditorPageTest, TheErrorMessageHidesNoLineOfCode) {
    container.show();
    // The size of the container reaches the page some time after it is shown, and the layout
    // measured below is only meaningful once the window has its height.
    spinUntil([&] { return pageText("window.innerHeight > 300") == "true"; });
    load(program);
    bridge->runtimeError(Error("RobotManager", 30000, "ReferenceError: blink is not defined", {},
                               {{"ProgramError_LineNumber", 4}, {"ProgramError_ColumnNumber", 3}}));
    // The end of the code is computed in window coordinates: top of the field, plus its padding,
    // plus lines times line height, minus what is scrolled away. The message must start at or
    // below that point, and the bottom padding must be at least as high as the message, so that
    // the last line can be scrolled clear of it.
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
    // The extra room goes away with the message, leaving less than 20 pixels of padding.
    EXPECT_EQ(pageText("parseFloat(getComputedStyle(document.getElementById('code')).paddingBottom) < 20"), "true");
}

// A long program's gutter numbers the lines in view beside them, wherever the code is scrolled,
// and marks the error's line there; it is as wide as the last line's number.
TEST_F(EditorPageTest, ALongProgramsGutterNumbersTheLinesInViewBesideThem) {
    container.show();
    spinUntil([&] { return pageText("window.innerHeight > 300") == "true"; });
    QString longProgram;
    for (int line = 1; line < 3000; ++line) longProgram += QStringLiteral("// line %1\n").arg(line);
    longProgram += "blink();";
    load(longProgram);
    bridge->runtimeError(Error("RobotManager", 30000, "ReferenceError: blink is not defined", {},
                               {{"ProgramError_LineNumber", 3000}, {"ProgramError_ColumnNumber", 1}}));
    const QString beside = "(function (line) {"
                           "  var code = document.getElementById('code');"
                           "  var style = getComputedStyle(code);"
                           "  var top = code.getBoundingClientRect().top + parseFloat(style.paddingTop) +"
                           "            (line - 1) * parseFloat(style.lineHeight) - code.scrollTop;"
                           "  var number = Array.prototype.find.call(document.querySelectorAll('.line-number'),"
                           "                                         function (n) { return n.textContent === String(line); });"
                           "  return number ? Math.round(number.getBoundingClientRect().top - top) + (number.classList.contains('error') ? ' error' : '')"
                           "                : 'none';"
                           "})";
    // The browser sends its own scroll event only with a later frame, so one is sent by hand to
    // let the gutter follow before it is measured.
    const QString scrollTo = "(function (line) {"
                             "  var code = document.getElementById('code');"
                             "  code.scrollTop = (line - 1) * parseFloat(getComputedStyle(code).lineHeight);"
                             "  code.dispatchEvent(new Event('scroll'));"
                             "})";
    // Goes down, further down and back up, so a gutter that follows in one direction only would
    // fail.
    for (int line : {1500, 2990, 20}) {
        pageText(scrollTo + QStringLiteral("(%1)").arg(line));
        EXPECT_EQ(pageText(beside + QStringLiteral("(%1)").arg(line)), "0") << line;
    }
    pageText(scrollTo + "(3000)");
    EXPECT_EQ(pageText(beside + "(3000)"), "0 error") << "the code's end, with room below it for the message";
    // A trial number is put into the gutter to measure its width in the real font, then removed so
    // that the gutter is left as it was.
    EXPECT_EQ(pageText("(function () { var gutter = document.getElementById('gutter');"
                       "  var probe = document.createElement('span'); probe.textContent = '3000'; gutter.appendChild(probe);"
                       "  var fits = gutter.clientWidth >= probe.offsetWidth; gutter.removeChild(probe); return fits; })()"),
              "true");
}

TEST_F(EditorPageTest, KeyboardCommandsEditAtTheCaret) {
    load("");
    bridge->keyboardCommand("insert", "roll(0, 50, 1)");
    bridge->keyboardCommand("insert", ";");
    // The mark $0 is not inserted; it tells where the caret goes. The next insert therefore lands
    // between the parentheses and gives if (true), while a caret left at the end would put true
    // after the brace.
    bridge->keyboardCommand("snippet", "\nif ($0) {\n}");
    bridge->keyboardCommand("insert", "true");
    EXPECT_EQ(requestedCode(), "roll(0, 50, 1);\nif (true) {\n}");
}

// Return indents past an opening brace; a closing brace typed first on its line goes back.
TEST_F(EditorPageTest, AClosingBraceFirstOnItsLineGoesBackALevel) {
    load("");
    // Browsers type nothing for a key event made by a script. dispatchEvent returns false when the
    // page has handled the key and cancelled it, which needs cancelable to be true; otherwise the
    // helper inserts the key itself, as typing would.
    const QString type = "(function (key) {"
                         "  var code = document.getElementById('code');"
                         "  code.focus();"
                         "  var event = new KeyboardEvent('keydown', {key: key, cancelable: true});"
                         "  if (code.dispatchEvent(event)) Editor.keyboardCommand('insert', key);"
                         "  return code.value;"
                         "})";
    bridge->keyboardCommand("insert", "if (x) {");
    // Return leaves the caret on an indented new line, and the first brace typed there removes
    // that indent.
    pageText(type + "('Enter')");
    EXPECT_EQ(pageText(type + "('}')"), "if (x) {\n}");
    // This brace follows another one on its line, so it is added where it stands and nothing is
    // moved.
    EXPECT_EQ(pageText(type + "('}')"), "if (x) {\n}}") << "only first on its line";
}

// The names of the program interface are offered as the learner types.
TEST_F(EditorPageTest, NamesOfTheProgramInterfaceAreCompleted) {
    load("");
    bridge->keyboardCommand("insert", "  setMa");
    // The array becomes one text with commas when it is returned. The five names all begin with
    // the typed setMa, and their order matters because Tab takes the first.
    EXPECT_EQ(pageText("Array.prototype.map.call(document.querySelectorAll('#completions li b'), function (b) { return b.textContent; })"),
              "setMainLed,setMatrixRotation,setMatrixCharacter,setMatrixAnimationSettings,setMatrixAnimationFramerate");
    pageText("document.getElementById('code').dispatchEvent(new KeyboardEvent('keydown', {key: 'Tab', cancelable: true}))");
    // The name replaces the typed beginning instead of following it, the two spaces before it
    // stay, and parentheses are added.
    EXPECT_EQ(requestedCode(), "  setMainLed()");
    EXPECT_EQ(pageText("document.getElementById('completions').hidden"), "true");
}

TEST_F(EditorPageTest, CopiedCodeGoesOnTheClipboard) {
    load(program);
    // The range from 0 to 5 covers the word async. A copy event made by a script puts nothing on
    // the clipboard by itself, so the text can only come from the page's own handler.
    pageText("(function () { var code = document.getElementById('code'); code.setSelectionRange(0, 5);"
             " code.dispatchEvent(new Event('copy')); })()");
    // The text travels as a message from the page, so it may arrive after pageText has returned.
    spinWithQueue([&] { return QGuiApplication::clipboard()->text() == "async"; });
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "async");
}

// A program its canvas cannot read, or of no canvas, says so in the page and is never saved over.
TEST_F(EditorPageTest, DamagedDataOpensWithAClearMessageAndIsNotSaved) {
    struct Row {
        int programType;
        QString data;
        QString loadError;
    };
    // Type 0 gets a text that is not JSON and a block of unknown type. Type 1 gets the data of the
    // other canvas, a version it does not accept and a point with a letter for a coordinate. The
    // last two rows repeat the first two with 100 * 1024 characters of padding.
    const Row rows[] = {
        {0, "blocks", "programLoadError 1"},
        {0, R"({"blocks":{"languageVersion":0,"blocks":[{"type":"no_such_block"}]}})", "programLoadError 1"},
        {1, R"({"blocks":{"languageVersion":0,"blocks":[]}})", "programLoadError 1"},
        {1, R"({"version":9,"speed":100,"strokes":[]})", "programLoadError 1"},
        {1, R"({"version":1,"speed":100,"strokes":[{"color":"#ff0000","points":[[1,"x"]]}]})", "programLoadError 1"},
        // Large: read in a later task than the one that brings it.
        {0, "blocks" + QString(100 * 1024, ' '), "programLoadError 1"},
        {0, R"({"blocks":{"languageVersion":0,"blocks":[{"type":"no_such_block","fields":{"TEXT":")" + QString(100 * 1024, 'x') + R"("}}]}})",
         "programLoadError 1"},
    };
    for (const Row& row : rows) {
        load(row.data, row.programType);
        EXPECT_EQ(owner->calls.last(), row.loadError) << row.data.toStdString();
        // Pretends an edit and asks for it to be saved, the same way saveNow() does for a sound
        // program. The value of a comma expression is its last part, so false means that the
        // notice is visible.
        EXPECT_EQ(pageText("(Page.changed(), Page.flush(), document.getElementById('load-problem').hidden)"), "false");
        // Looks through the calls of all rows so far, so a save that an earlier row set off late
        // is caught as well.
        EXPECT_FALSE(owner->calls.contains("saveProgram")) << row.data.toStdString();
    }
}

// The robot's badge names it and marks a run in the virtual world by the call's flag.
TEST_F(EditorPageTest, TheRobotBadgeTellsAVirtualRunFromARealOne) {
    const struct {
        int robotType;
        bool virtualEnv;
        const char* badge;
    } rows[] = {{RobotTypeZuno, false, "Kuldar Zuno|false|false"},
                {RobotTypeZuno, true, "Virtual Kuldar Zuno|false|true"},
                {0, true, "|true|false"},
                {RobotTypeKest, false, "Kuldar KEST|false|false"}};
    // Gives the badge's text, whether it is hidden and whether it carries the virtual mark, as in
    // Virtual Kuldar Zuno|false|true.
    const QString badge = "(function () { var s = document.getElementById('status');"
                          " return s.textContent + '|' + s.hidden + '|' + s.classList.contains('virtual'); })()";
    // The rows run on one page and their order matters. Type 0 comes right after a virtual run and
    // must clear both the name and the mark although its flag is true; the last row shows that the
    // hidden badge comes back.
    for (const auto& row : rows) {
        bridge->setConnectedRobot(row.robotType, row.virtualEnv);
        EXPECT_EQ(pageText(badge), row.badge) << row.robotType << " " << row.virtualEnv;
    }
}

}  // namespace
}  // namespace kuldar::test
