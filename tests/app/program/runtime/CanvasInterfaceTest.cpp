// The program interface of the shipped canvas runtime over a _Toy written in script that records
// its calls: each function reaches its robot function with the arguments the bridge reads, and a
// robot function that the robot's model lacks is refused at the call.
#include "app/program/runtime/JavaScriptRun.h"
#include "app/program/runtime/JscSupport.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

// Reads a script from the source tree's vm directory as UTF-8. A file that fails to open is
// recorded under its name without ending the test, and the caller then gets an empty text.
QString shipped(const char* name)
{
    QFile file(QStringLiteral(KQ_SOURCE_RESOURCES "/vm/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

class CanvasInterfaceTest : public ::testing::Test {
protected:
    // The engine member is already constructed when this body runs, but no context exists until
    // load(), so the preparation still comes before the first one.
    CanvasInterfaceTest() { JavaScriptRun::prepareEngine(); }

    // The runtime of a run on a robot of the model (as _Toy.getType() names it), in a context of
    // its own.
    void load(const QString& model)
    {
        // A test may load several models in turn. Each load drops the former context with all its
        // globals, so the context pointer has to be fetched again before any script runs.
        engine.release();
        engine.createContext();
        context = engine.context();
        run(QStringLiteral("var calls = [], timers = [];\n"
                           "var setTimeout = function (f) { timers.push(f); return timers.length; };\n"
                           "var _Native = { getTimeSlice: function () { return 30; }, exitProgram: function () {},\n"
                           "                playSound: function () {}, speak: function () {} };\n"
                           "var _Toy = new Proxy({}, { get: function (target, name) {\n"
                           "  if (name === 'getType') return function () { return %1; };\n"
                           "  return function () {\n"
                           "    calls.push(name + '(' + Array.prototype.map.call(arguments, function (a) { return JSON.stringify(a); }).join(', ') + ')');\n"
                           "  };\n"
                           "} });\n")
                .arg(model.isEmpty() ? QStringLiteral("'NONE'") : "'" + model + "'"));
        run(shipped("canvas.bundle.js"));
    }

    // The script's error, or the empty text.
    QString run(const QString& script)
    {
        const auto exception = jsc::evaluate(context, script, QString());
        return exception ? exception->text : QString();
    }

    // The expression's value as text, or the script's error if it throws. The top-level var makes
    // the answer a property of the global object, where it is read back.
    QString value(const QString& expression)
    {
        const QString failure = run("var answer = String(" + expression + ");");
        if (!failure.isEmpty()) return failure;
        return jsc::toQString(context, jsc::property(context, jsc::globalObject(context), "answer"));
    }

    // The robot calls a statement makes, joined by ' | ', or its error alone, in which case calls
    // recorded before the throw are not returned. Assigning a new array is enough, because the
    // recorder looks up calls by name each time.
    QString callsOf(const QString& statement)
    {
        run(QStringLiteral("calls = [];"));
        const QString failure = run(statement);
        return failure.isEmpty() ? value(QStringLiteral("calls.join(' | ')")) : failure;
    }

    // The handler ignores exceptions because run() takes them from the result of evaluate.
    JavaScriptRun engine{[](const JavaScriptException&) {}};
    JSGlobalContextRef context = nullptr;
};

TEST_F(CanvasInterfaceTest, EveryFunctionTheEditorOffersIsThere)
{
    load(QString());
    // Passing this to filter lets the callback look up each name on the global object.
    // startProgram is exempt because the program defines it. The names that are missing form the
    // answer, so a failure lists them.
    EXPECT_EQ(value("RobotFunctions.programInterface.filter(function (entry) {\n"
                    "  return entry[0] !== 'startProgram' && typeof this[entry[0]] !== 'function';\n"
                    "}, this).map(function (entry) { return entry[0]; }).join(', ')"),
              QString());
}

TEST_F(CanvasInterfaceTest, EachFunctionReachesItsRobotFunction)
{
    // An empty model loads as 'NONE'. The calls column holds the exact text callsOf returns.
    struct Row {
        const char* model;
        const char* statement;
        const char* calls;
    };
    // Several rows pin a conversion as well as a name: '#ff8000' becomes 255, 128, 0, the 2.5 of
    // listenForIRMessage becomes 2500, 'Hi' is cut to "H" for a single character, and the number 7
    // becomes the text "7". Rows that share a statement show the model choosing the robot
    // function: roll is rollForTime on QVX but roll on ZUNO.
    const Row rows[] = {
        {"QVX", "roll(90, 50, 1.5)", "rollForTime(90, 50, 1.5)"},
        {"ZUNO", "roll(90, 50, 1.5)", "roll(90, 50, false)"},
        {"QVX", "driveDistance(0, 60, 30)", "driveToDistance(0, 60, 30)"},
        {"ZUNO", "startRoll(10, 20); setHeading(45); stopRoll()", "roll(10, 20, false) | roll(45, 0, true) | stopRoll(45)"},
        {"ZUNO", "spin(90, 0)", "roll(90, 0, true)"},
        {"ZUNO", "setRawMotors(-100, 50)", "setRawMotor(-100, 50)"},
        {"ZUNO", "resetAim(); setStabilization(0)", "resetAim() | setStabilization(false)"},
        {"M4-K4", "setDomePosition(-30)", "setDomePosition(-30)"},
        {"M4-K4", "setShoulderMode('waddle')", "setShoulderMode(\"waddle\")"},
        {"ZUNO", "setMainLed('#ff8000')", "setMainLed(255, 128, 0)"},
        {"KEST", "setFrontLed({r: 1, g: 2, b: 3}); setBackLed('#000010')", "setFrontLed(1, 2, 3) | setBackLed(0, 0, 16)"},
        {"", "setBackLedBrightness(128)", "setBackLedBrightness(128)"},
        {"QVX", "setLed('LEFT_HEADLIGHT', '#ffffff')", "setLed(\"LEFT_HEADLIGHT\", 255, 255, 255)"},
        {"", "setDomeLeds(15); setHoloProjectorLed(200); setLogicDisplayLeds(100)",
         "setDomeLeds(15) | setHoloProjectorLed(200) | setLogicDisplayLeds(100)"},
        {"KEST", "clearMatrix(); setMatrixRotation(90)", "clearMatrix() | setMatrixRotation(90)"},
        {"KEST", "drawMatrixPixel('#ff0000', 1, 2)", "drawMatrixPixel(255, 0, 0, 1, 2)"},
        {"KEST", "drawMatrixLine('#00ff00', 0, 1, 6, 7)", "drawMatrixLine(0, 255, 0, 0, 1, 6, 7)"},
        {"KEST", "drawMatrixFill('#0000ff', 0, 0, 7, 7)", "drawMatrixFill(0, 0, 255, 0, 0, 7, 7)"},
        {"KEST", "setMatrixCharacter('Hi', '#ffffff')", "setMatrixCharacter(\"H\", 255, 255, 255)"},
        {"KEST", "scrollMatrixText('Hello', '#ffffff', 5)", "scrollMatrixText(\"Hello\", 255, 255, 255, 5)"},
        {"KEST", "playMatrixAnimation(2, true); pauseMatrixAnimation(); resumeMatrixAnimation()",
         "playMatrixAnimation(2, true) | pauseMatrixAnimation() | resumeMatrixAnimation()"},
        {"KEST", "setMatrixAnimationSettings(10, 'fade'); setMatrixAnimationFramerate(5)",
         "overrideMatrixAnimationSettings(10, \"fade\") | overrideMatrixAnimationFramerate(5, \"\")"},
        {"KEST", "saveMatrixAnimations([{fps: 1}])", "saveMatrixAnimations([{\"fps\":1}])"},
        {"", "calibrateCompass()", "calibrateMagnetometer()"},
        {"ZUNO", "onColor('#ff0000', function () {})", "listenForColorSensor([{\"r\":255,\"g\":0,\"b\":0}])"},
        {"", "startIRBroadcast(1, 2); stopIRBroadcast(); startIRFollow(3, 4); stopIRFollow()",
         "startIRBroadcast(1, 2) | stopIRBroadcast() | startIRFollow(3, 4) | stopIRFollow()"},
        {"", "startIREvade(5, 6); stopIREvade(); sendIRMessage(3, 40); listenForIRMessage([1, 2], 2.5)",
         "startIREvade(5, 6) | stopIREvade() | sendIRMessage(3, 40) | listenForIRMessage([1,2], 2500)"},
        {"", "playRobotSound('tx5d_happy'); playAnimation(7); setAudioVolume(80)",
         "playSound(\"tx5d_happy\") | playAnimation(\"7\") | setAudioVolume(80)"},
    };
    for (const Row& row : rows) {
        // A fresh context for each row keeps state from leaking, such as the heading 45 that
        // stopRoll repeats after setHeading(45).
        load(QString::fromLatin1(row.model));
        EXPECT_EQ(callsOf(QString::fromLatin1(row.statement)), QString::fromLatin1(row.calls)) << row.statement;
    }
}

TEST_F(CanvasInterfaceTest, AFunctionTheModelLacksIsRefusedNamingBoth)
{
    load(QStringLiteral("ZUNO"));
    EXPECT_EQ(callsOf(QStringLiteral("setDomePosition(10)")),
              "Error: setDomePosition() is not available on the Zuno; this program needs another robot");
    // Cutting at the first colon drops the error's type, so only the message is compared.
    EXPECT_EQ(callsOf(QStringLiteral("scrollMatrixText('Hi', '#ffffff')")).section(':', 1).trimmed(),
              "scrollMatrixText() is not available on the Zuno; this program needs another robot");

    // The refusal needs a model the table knows; for an unknown one the call goes through to the
    // robot.
    load(QStringLiteral("A-NEW-MODEL"));
    EXPECT_EQ(callsOf(QStringLiteral("setDomePosition(10)")), "setDomePosition(10)") << "a model the table does not know";
}

TEST_F(CanvasInterfaceTest, ArgumentsOutOfRangeAreTheProgramsError)
{
    load(QString());
    // 16 is the first value past the upper end; the table of calls above has 15 accepted.
    EXPECT_EQ(callsOf(QStringLiteral("setDomeLeds(16)")), "RangeError: brightness must be from 0 to 15");
    EXPECT_EQ(callsOf(QStringLiteral("setMatrixRotation(45)")), "RangeError: the matrix turns by 0, 90, 180 or 270 degrees");
    // Only the type before the first colon is compared here, which leaves the wording of the
    // message free.
    EXPECT_EQ(callsOf(QStringLiteral("setLed('TOP', '#ffffff')")).section(':', 0, 0), "RangeError");
    EXPECT_EQ(callsOf(QStringLiteral("setShoulderMode('dance')")).section(':', 0, 0), "RangeError");
}

}  // namespace
}  // namespace kuldar::test
