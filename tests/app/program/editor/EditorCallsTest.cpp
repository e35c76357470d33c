// The texts of the calls into the page and the literals of their arguments.
#include "app/content/records/ProgramFileModel.h"
#include "app/drive/sensors/RobotColorData.h"
#include "app/program/editor/AppBridgeScript.h"
#include "app/program/editor/EditorCalls.h"
#include "app/program/editor/EditorScript.h"
#include "app/content/robots/RobotType.h"
#include "tests/app/program/runtime/AudioTestDoubles.h"

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

// Compares the JavaScript source built for the page, character for character, with the expected
// text; no page runs here. The literal helpers come first, because a call is a name followed by
// arguments that are already literals. Whole calls follow, then the records that travel in them as
// JSON, and at the end the script that carries messages the other way, from the page to the
// application. The tests share no variables.
TEST(EditorScriptTest, TextsAreJsonStringLiterals) {
    const struct {
        QString text;
        QString literal;
    } rows[] = {
        {"it's", R"("it's")"},
        {"a\\", R"("a\\")"},
        {"line\nbreak", R"("line\nbreak")"},
        {QString("a") + QChar(0x2028) + "b" + QChar(0x2029), R"("a\u2028b\u2029")"},
        {"say \"hi\"\t\r", R"("say \"hi\"\t\r")"},
        {QString("nul") + QChar(0) + QChar(0x1f), R"("nul\u0000\u001f")"},
        {"</script>${x}`", R"("</script>${x}`")"},
        {"ünï", R"("ünï")"},
    };
    for (const auto& row : rows) EXPECT_EQ(EditorScript::text(row.text), row.literal) << row.text.toStdString();
}

TEST(EditorScriptTest, PlainValuesAndCalls) {
    EXPECT_EQ(EditorScript::boolean(true), "true");
    EXPECT_EQ(EditorScript::boolean(false), "false");
    EXPECT_EQ(EditorScript::number(-42), "-42");
    // Arguments are joined with a comma and a space and go in as they are: the text 1 arrives as a
    // number, so a string has to become a literal before it is passed.
    EXPECT_EQ(EditorScript::call("resetView"), "Editor.resetView();");
    EXPECT_EQ(EditorScript::call("f", {"1", "true"}), "Editor.f(1, true);");
    // A text a\b inside an object is written twice escaped: once for JSON, once for the literal.
    EXPECT_EQ(EditorScript::object(QJsonObject{{"t", "a\\b"}}), R"(JSON.parse("{\"t\":\"a\\\\b\"}"))");
}

TEST(EditorCallsTest, CallTexts) {
    // Three different channel values, so that a swapped order would show in the streamColorData
    // row.
    RobotColorData color(KDRSensorReadings{}, 0);
    color.red = 12;
    color.green = 34;
    color.blue = 255;
    // Robot type 0 gives a call without arguments whatever the virtual flag says. In the init row
    // AppBridge is a bare name and not a literal, so the page must have defined it before this
    // call runs.
    const struct {
        QString actual;
        QString expected;
    } rows[] = {
        {EditorCalls::runtimeError(std::nullopt), "Editor.runtimeError(null);"},
        {EditorCalls::setConnectedRobot(0, false), "Editor.setConnectedRobot();"},
        {EditorCalls::setConnectedRobot(0, true), "Editor.setConnectedRobot();"},
        {EditorCalls::setAudioState(true), "Editor.setAudioState(Editor.AudioState.LOW_VOLUME);"},
        {EditorCalls::setAudioState(false), "Editor.setAudioState(Editor.AudioState.NORMAL_VOLUME);"},
        {EditorCalls::keyboardCommand("insert", "it's"), R"(Editor.keyboardCommand("insert", "it's");)"},
        {EditorCalls::updateProgramField("identifier", "a\\"), R"(Editor.modifyProgram("identifier", "a\\");)"},
        {EditorCalls::setAnimationFramesLoaded(true), "Editor.setAnimationFramesLoaded(true);"},
        {EditorCalls::streamColorData(color), "Editor.streamColorData(12, 34, 255);"},
        {EditorCalls::unloadProgram(), "Editor.unloadProgram();"},
        {EditorCalls::requestCode(), "Editor.requestCode();"},
        {EditorCalls::pingCanvas(), "Editor.pingCanvas();"},
        {EditorCalls::init(QJsonObject{{"readOnly", true}}), R"(Editor.init(AppBridge, JSON.parse("{\"readOnly\":true}"));)"},
    };
    for (const auto& row : rows) EXPECT_EQ(row.actual, row.expected);
}

TEST(EditorCallsTest, ConnectedRobotIsTheModelRecord) {
    // A virtual robot differs in its record as well as in the flag: id 5 becomes 105 and the name
    // gets a prefix.
    EXPECT_EQ(EditorCalls::setConnectedRobot(RobotTypeTX5D, false),
              R"(Editor.setConnectedRobot(JSON.parse("{\"id\":5,\"name\":\"TX-5D\"}"), false);)");
    EXPECT_EQ(EditorCalls::setConnectedRobot(RobotTypeTX5D, true),
              R"(Editor.setConnectedRobot(JSON.parse("{\"id\":105,\"name\":\"Virtual TX-5D\"}"), true);)");
}

TEST(EditorCallsTest, RuntimeErrorRecord) {
    const Error placed("RobotManager", 30000, "x is not defined", {},
                       {{"ProgramError_LineNumber", 3}, {"ProgramError_ColumnNumber", 7}});
    EXPECT_EQ(EditorCalls::errorRecord(placed), (QJsonObject{{"line", 3}, {"column", 7}, {"message", "x is not defined"}}));
    // Without a position or message the record keeps all three keys, with -1 for line and column,
    // so the page need not test for missing ones.
    EXPECT_EQ(EditorCalls::errorRecord(Error("RobotManager", 30000)), (QJsonObject{{"line", -1}, {"column", -1}, {"message", "Error"}}));
}

TEST(EditorCallsTest, ProgramFileGoesAsItsLabRecord) {
    auto file = ProgramFileModel::initWithType(2);
    file->setData("a\\b");
    file->setName("it's");
    const QString call = EditorCalls::loadProgram(*file, true);
    // Only the two ends and two fields are compared, so other fields of the record can change
    // without touching this test.
    EXPECT_TRUE(call.startsWith(R"(Editor.loadProgram(JSON.parse(")")) << call.toStdString();
    EXPECT_TRUE(call.endsWith(R"("), true);)")) << call.toStdString();
    // One backslash in the data is doubled by JSON and doubled again by the literal, which makes
    // four; the quotes around it gain one each.
    EXPECT_TRUE(call.contains(R"(\"data\":\"a\\\\b\")")) << call.toStdString();
    EXPECT_TRUE(call.contains(R"(\"program_type\":\"text\")")) << call.toStdString();
}

TEST(AppBridgeScriptTest, TwentyMessagesThenTheConsole) {
    const QStringList names = AppBridgeScript::handlerNames();
    // Stops here on a wrong size, since at(19) below needs at least twenty names.
    ASSERT_EQ(names.size(), 23);
    EXPECT_EQ(names.first(), "programLoaded");
    EXPECT_EQ(names.at(19), "enableColorSensor");
    EXPECT_EQ(names.mid(20), (QStringList{"consoleLog", "consoleWarn", "consoleError"}));
    const QString source = AppBridgeScript::source();
    // The arguments object is only array-like, so slice turns it into a real array; even a single
    // argument arrives as a list.
    EXPECT_TRUE(source.startsWith(
        "var AppBridge = {\nprogramLoaded: function() { "
        "window.webkit.messageHandlers.programLoaded.postMessage(Array.prototype.slice.call(arguments)); },\n"));
    EXPECT_TRUE(source.endsWith(
        "};\nconsole.log = function() { window.webkit.messageHandlers.consoleLog.postMessage(Array.prototype.slice.call(arguments)); };\n"
        "console.warn = function() { window.webkit.messageHandlers.consoleWarn.postMessage(Array.prototype.slice.call(arguments)); };\n"
        "console.error = function() { window.webkit.messageHandlers.consoleError.postMessage(Array.prototype.slice.call(arguments)); };\n"));
}

}  // namespace
}  // namespace kuldar::test
