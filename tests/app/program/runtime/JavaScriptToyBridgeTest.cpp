// _Toy on the real engine, over a robot that records what it is asked: each function's arguments
// as the robot's operations take them, queued on the main queue in call order and dropped once
// the bridge is cancelled; the animations' limits and the colour palette.
#include "app/platform/Error.h"
#include "app/program/runtime/JavaScriptRun.h"
#include "app/program/runtime/JavaScriptToyBridge.h"
#include "app/program/runtime/JscSupport.h"
#include "app/program/runtime/ProgramRobot.h"
#include "link/platform/ManualQueue.h"

#include <QJsonDocument>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

namespace kuldar::test {
namespace {

// Every operation as one line: its name and its arguments as the robot gets them.
class RecordingProgramRobot : public ProgramRobot {
public:
    // Keeps a reference to the caller's list, which must outlive the robot. The controller below
    // writes to the same list, so the order between the two can be checked.
    explicit RecordingProgramRobot(QStringList& log) : log_(log) {}

    void rollStart(std::int64_t h, std::int64_t s, bool reverse) override { note("rollStart", h, s, reverse ? "reverse" : "forward"); }
    // The word "for" sets this overload apart in the log from the one with a direction, as in
    // "rollStart 10 50 for 1.5".
    void rollStart(std::int64_t h, std::int64_t s, float time) override { note("rollStart", h, s, "for", time); }
    void driveStart(std::int64_t h, std::int64_t s, double distance) override { note("driveStart", h, s, distance); }
    void rollStop(std::int64_t h) override { note("rollStop", h); }
    void setHeading(std::int64_t h) override { note("setHeading", h); }
    void resetHeading() override { note("resetHeading"); }
    void setStabilization(bool on) override { note("setStabilization", on); }
    void setRawMotor(std::uint8_t lm, std::int64_t ls, std::uint8_t rm, std::int64_t rs) override { note("setRawMotor", lm, ls, rm, rs); }
    void setHeadRotation(std::int64_t d) override { note("setHeadRotation", d); }
    void setShoulderMode(std::uint64_t m) override { note("setShoulderMode", m); }
    void setLed(const QString& n, std::int64_t r, std::int64_t g, std::int64_t b, bool user) override { note("setLed", n, r, g, b, user); }
    void setMainLed(std::int64_t r, std::int64_t g, std::int64_t b, bool user) override { note("setMainLed", r, g, b, user); }
    void setFrontLed(std::int64_t r, std::int64_t g, std::int64_t b) override { note("setFrontLed", r, g, b); }
    void setBackLed(std::int64_t r, std::int64_t g, std::int64_t b) override { note("setBackLed", r, g, b); }
    void setBackLedBrightness(std::int64_t v) override { note("setBackLedBrightness", v); }
    void setHeadLedsBrightness(std::int64_t v) override { note("setHeadLedsBrightness", v); }
    void setHoloProjectorLedsBrightness(std::int64_t v) override { note("setHoloProjectorLedsBrightness", v); }
    void setLogicDisplayLedsBrightness(std::int64_t v) override { note("setLogicDisplayLedsBrightness", v); }
    void setVolume(std::int64_t v) override { note("setVolume", v); }
    void playSound(const QString& s, bool interrupt) override { note("playSound", s, interrupt); }
    void playAnimation(std::int64_t id) override { note("playAnimation", id); }
    void startRobotToRobotInfraredBroadcasting(std::int64_t f, std::int64_t n) override { note("startIRBroadcasting", f, n); }
    void stopRobotToRobotInfraredBroadcasting() override { note("stopIRBroadcasting"); }
    void startRobotToRobotInfraredFollowing(std::int64_t f, std::int64_t n) override { note("startIRFollowing", f, n); }
    void stopRobotToRobotInfraredFollowing() override { note("stopIRFollowing"); }
    void startRobotToRobotInfraredEvading(std::int64_t f, std::int64_t n) override { note("startIREvading", f, n); }
    void stopRobotToRobotInfraredEvading() override { note("stopIREvading"); }
    void sendRobotToRobotInfraredMessage(std::int64_t c, std::int64_t i) override { note("sendIRMessage", c, i); }
    // The channels are joined by commas into one word, so 0 and 3 read "0,3" and stay apart from
    // the duration behind them.
    void listenForRobotToRobotInfraredMessage(const std::vector<std::int64_t>& channels, std::int64_t d) override
    {
        QStringList numbers;
        for (const std::int64_t channel : channels) numbers.append(QString::number(channel));
        note("listenForIRMessage", numbers.join(QLatin1Char(',')), d);
    }
    void magnetometerCalibrateToNorth() override { note("magnetometerCalibrateToNorth"); }
    void resetLedMatrix() override { note("resetLedMatrix"); }
    void setLedMatrixFrameRotation(std::uint64_t r) override { note("setLedMatrixFrameRotation", r); }
    void setLedMatrixPixel(std::int64_t x, std::int64_t y, std::int64_t r, std::int64_t g, std::int64_t b) override
    {
        note("setLedMatrixPixel", x, y, r, g, b);
    }
    void drawLedMatrixLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::int64_t r, std::int64_t g,
                           std::int64_t b) override
    {
        note("drawLedMatrixLine", x0, y0, x1, y1, r, g, b);
    }
    void drawLedMatrixFill(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::int64_t r, std::int64_t g,
                           std::int64_t b) override
    {
        note("drawLedMatrixFill", x0, y0, x1, y1, r, g, b);
    }
    void setLedMatrixSingleCharacter(const QString& t, std::int64_t r, std::int64_t g, std::int64_t b) override
    {
        note("setLedMatrixSingleCharacter", t, r, g, b);
    }
    void setLedMatrixTextScrolling(std::int64_t r, std::int64_t g, std::int64_t b, std::int64_t s, bool loop, const QString& t) override
    {
        note("setLedMatrixTextScrolling", r, g, b, s, loop, t);
    }
    void playLedMatrixAnimation(std::int64_t i, bool loop) override { note("playLedMatrixAnimation", i, loop); }
    void pauseLedMatrix() override { note("pauseLedMatrix"); }
    void resumeLedMatrix() override { note("resumeLedMatrix"); }
    void overrideMatrixAnimationGlobalSettingsWithSpeedFps(std::int64_t fps, std::uint64_t t) override
    {
        note("overrideMatrixAnimationGlobalSettings", fps, t);
    }
    // Only the number of animations is logged; their content is not checked through this robot.
    void saveLedMatrixAnimations(const QJsonArray& animations) override { note("saveLedMatrixAnimations", animations.size()); }
    // Logs the bytes as hex pairs with spaces between them. An empty palette gives an empty word,
    // so its line ends in the space that join() puts after the name.
    void setActiveColorPalette(const std::vector<std::uint8_t>& bytes) override
    {
        const QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        note("setActiveColorPalette", QString::fromLatin1(data.toHex(' ')));
    }

private:
    static QString word(const QString& text) { return text; }
    // Needed for literals: without it a const char* would choose the bool overload, a built-in
    // conversion, over the one to QString, and "for" would be logged as "true".
    static QString word(const char* text) { return QString::fromLatin1(text); }
    // bool is an integral type too, but a plain function wins over an equally good template, so
    // flags come out as words and not as 1 or 0.
    static QString word(bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); }
    static QString word(double number) { return QString::number(number); }
    // Takes the integers of every width, so a std::uint8_t is logged as a number and not as a
    // character. The constraint shuts out float, which is then promoted to word(double).
    template <class Integer>
        requires std::is_integral_v<Integer>
    static QString word(Integer number)
    {
        return QString::number(number);
    }

    // Builds one line from the operation's name and its arguments, parted by single spaces. The
    // fold over the comma operator runs from left to right, so the words stand in the order of the
    // arguments.
    template <class... Values>
    void note(const char* operation, const Values&... values)
    {
        QStringList words{QLatin1String(operation)};
        (words.append(word(values)), ...);
        log_.append(words.join(QLatin1Char(' ')));
    }

    QStringList& log_;
};

// The run's controller as the bridge reports to it, in the same log as the robot.
class RecordingController : public JavaScriptToyBridgeDelegate {
public:
    explicit RecordingController(QStringList& log) : log_(log) {}
    // The line shows where the error falls among the robot's commands, while the kept copy lets a
    // test read the message.
    void receivedProgramError(const Error& error) override
    {
        log_.append(QStringLiteral("error %1 %2").arg(error.domain()).arg(error.code()));
        errors.push_back(error);
    }
    void startLoadingMatrixAnimationsWithFramesCount(std::uint64_t frames) override { log_.append(QStringLiteral("frames %1").arg(frames)); }

    std::vector<Error> errors;

private:
    QStringList& log_;
};

// Runs the bridge in a real JavaScript context, but with no JavaScript queue: scripts are
// evaluated on the test's own thread, and the test decides when the main queue runs. What a script
// does at once and what it only queues can thus be told apart.
class JavaScriptToyBridgeTest : public ::testing::Test {
protected:
    // The main queue is installed before any script can post to it, the engine is prepared before
    // the first context, and the context must exist before the bridge can add its functions to it.
    JavaScriptToyBridgeTest()
    {
        MainQueue::install(&queue);
        JavaScriptRun::prepareEngine();
        run.createContext();
        bridge->install(run.context());
    }
    // The context goes first, while the main queue is still there for anything the release may
    // post. The queue is then emptied and uninstalled before the member itself is destroyed, so
    // that MainQueue keeps no pointer to a dead object.
    ~JavaScriptToyBridgeTest() override
    {
        run.release();
        queue.runUntilIdle();
        MainQueue::install(nullptr);
    }

    // Runs the script on the test's thread; the commands it queued are not run yet.
    void evaluate(const QString& script)
    {
        const auto exception = jsc::evaluate(run.context(), script, QString());
        // A failed ASSERT leaves only this helper, which must return void for it; the calling test
        // goes on with its next statement.
        ASSERT_FALSE(exception) << exception->text.toStdString();
    }
    // What the robot (and the controller) were told by the script, once the main queue ran.
    QStringList sent(const QString& script)
    {
        // Starts from an empty log, so the result holds this script's lines alone. It is returned
        // as a copy that later scripts do not change.
        log.clear();
        evaluate(script);
        queue.runUntilIdle();
        return log;
    }
    // The expression is assigned to a global var, which becomes a property of the global object
    // and can be read from there by name. Declaring it again in a later call is allowed and
    // overwrites the value.
    QVariant value(const QString& expression)
    {
        evaluate(QStringLiteral("var result = ") + expression + QLatin1Char(';'));
        return jsc::toVariant(run.context(), jsc::property(run.context(), jsc::globalObject(run.context()), "result"));
    }
    // Makes one animation for each number, with that many zeros as its frames, since the length is
    // what the limits look at. {2, 1} gives two animations with three frames in all. The JSON text
    // is also a valid JavaScript literal and can be put straight into a call.
    static QString animations(const std::vector<int>& frames)
    {
        QJsonArray list;
        for (const int count : frames) list.append(QJsonObject{{"frames", QJsonArray(QJsonArray::fromVariantList(QVariantList(count, 0)))},
                                                               {"fps", 10}, {"palette", QJsonArray()}, {"transition", 0}});
        return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
    }

    // The order of the members matters: the log stands before the robot and the controller that
    // refer to it, and the palette before the bridge whose callback fills it. Destruction goes the
    // other way round, so the users go before what they use.
    ManualQueue queue;
    QStringList log;
    std::shared_ptr<RecordingProgramRobot> robot = std::make_shared<RecordingProgramRobot>(log);
    std::shared_ptr<RecordingController> controller = std::make_shared<RecordingController>(log);
    std::vector<CanvasColorMatch::Entry> palette;
    // "KEST" is the robot type that getType() answers and that the frame limit's message names.
    // The callback replaces the whole palette each time the bridge publishes one.
    std::shared_ptr<JavaScriptToyBridge> bridge = std::make_shared<JavaScriptToyBridge>(JavaScriptToyBridge::Run{
        robot, controller, QStringLiteral("KEST"), [this](std::vector<CanvasColorMatch::Entry> published) { palette = std::move(published); }});
    // The handler does nothing, because evaluate() takes a script's exception from the return
    // value of jsc::evaluate().
    JavaScriptRun run{[](const JavaScriptException&) {}};
};

// Each row is one script and the single line the robot must log for it. The rows also fix how
// loose arguments are taken: fractions are cut off (45.9 becomes 45), missing numbers and NaN
// become 0, and list entries that are no numbers are dropped, so [0, 3, 'x'] arrives as 0,3.
// Unknown names for the shoulder mode or the transition give 0, as does a matrix rotation of 45.
TEST_F(JavaScriptToyBridgeTest, EachFunctionCallsItsOperation)
{
    // The operation and its arguments as RecordingProgramRobot joins them, so a changed number
    // format or argument order there changes these texts as well.
    struct Row {
        const char* script;
        const char* sent;
    };
    // Some numbers worked out. With speed -10, heading -200 turns by 180 to -20, which is brought
    // round to 340. Raw motor speeds become a mode and a magnitude, 2 for backwards and 1
    // otherwise, and -Infinity is held at the largest 64-bit value. Dome LEDs are multiplied by
    // 17, so 15 gives 255 and 7 gives 119. The matrix drawing functions take the colour first,
    // while the robot gets the coordinates first: pixel (1, 2, 3, 4, 5) arrives as 4 5 1 2 3.
    const Row rows[] = {
        // Speed 0 turns or stops at the heading; backwards is forwards the other way round, with
        // the heading brought into 0 to 359 by the floored rule.
        {"_Toy.roll(90, 0, true)", "setHeading 90"},
        {"_Toy.roll(90, 0, false)", "rollStop 90"},
        {"_Toy.roll(90, -50, true)", "rollStart 270 50 reverse"},
        {"_Toy.roll(270, -50, false)", "rollStart 90 50 reverse"},
        {"_Toy.roll(-200, -10, false)", "rollStart 340 10 reverse"},
        {"_Toy.roll(45.9, 60, false)", "rollStart 45 60 forward"},
        {"_Toy.rollForTime(10, 50, 1.5)", "rollStart 10 50 for 1.5"},
        {"_Toy.driveToDistance(10, 50, 2.25)", "driveStart 10 50 2.25"},
        {"_Toy.stopRoll(33)", "rollStop 33"},
        {"_Toy.setLed('BACK_LED', 1, 2, 3)", "setLed BACK_LED 1 2 3 false"},
        {"_Toy.setMainLed(1, 2, 3)", "setMainLed 1 2 3 false"},
        {"_Toy.setMainLed()", "setMainLed 0 0 0 false"},
        {"_Toy.setFrontLed(4, 5, 6)", "setFrontLed 4 5 6"},
        {"_Toy.setBackLed(7, 8, 9)", "setBackLed 7 8 9"},
        {"_Toy.setBackLedBrightness(200)", "setBackLedBrightness 200"},
        {"_Toy.setRawMotor(-100, 0)", "setRawMotor 2 100 1 0"},
        {"_Toy.setRawMotor(-Infinity, NaN)", "setRawMotor 2 9223372036854775807 1 0"},
        {"_Toy.setStabilization(true)", "setStabilization true"},
        {"_Toy.resetAim()", "resetHeading"},
        {"_Toy.setDomePosition(-30)", "setHeadRotation -30"},
        {"_Toy.setShoulderMode('twolegs')", "setShoulderMode 2"},
        {"_Toy.setShoulderMode('dance')", "setShoulderMode 0"},
        {"_Toy.setHoloProjectorLed(9)", "setHoloProjectorLedsBrightness 9"},
        {"_Toy.setLogicDisplayLeds(10)", "setLogicDisplayLedsBrightness 10"},
        {"_Toy.setAudioVolume(50)", "setVolume 50"},
        {"_Toy.playSound('beep')", "playSound beep true"},
        {"_Toy.playAnimation('12')", "playAnimation 12"},
        {"_Toy.setDomeLeds(15)", "setHeadLedsBrightness 255"},
        {"_Toy.setDomeLeds(7)", "setHeadLedsBrightness 119"},
        // The near channel comes first from the script, second to the robot.
        {"_Toy.startIRBroadcast(1, 2)", "startIRBroadcasting 2 1"},
        {"_Toy.stopIRBroadcast()", "stopIRBroadcasting"},
        {"_Toy.startIRFollow(3, 4)", "startIRFollowing 4 3"},
        {"_Toy.stopIRFollow()", "stopIRFollowing"},
        {"_Toy.startIREvade(5, 6)", "startIREvading 6 5"},
        {"_Toy.stopIREvade()", "stopIREvading"},
        {"_Toy.sendIRMessage(5, 32)", "sendIRMessage 5 32"},
        {"_Toy.listenForIRMessage([0, 3, 'x'], 1000)", "listenForIRMessage 0,3 1000"},
        {"_Toy.clearMatrix()", "resetLedMatrix"},
        {"_Toy.setMatrixRotation(45)", "setLedMatrixFrameRotation 0"},
        {"_Toy.setMatrixRotation(90)", "setLedMatrixFrameRotation 1"},
        {"_Toy.setMatrixRotation(180)", "setLedMatrixFrameRotation 2"},
        {"_Toy.setMatrixRotation(270)", "setLedMatrixFrameRotation 3"},
        {"_Toy.drawMatrixPixel(1, 2, 3, 4, 5)", "setLedMatrixPixel 4 5 1 2 3"},
        {"_Toy.drawMatrixLine(1, 2, 3, 4, 5, 6, 7)", "drawLedMatrixLine 4 5 6 7 1 2 3"},
        {"_Toy.drawMatrixFill(1, 2, 3, 4, 5, 6, 7)", "drawLedMatrixFill 4 5 6 7 1 2 3"},
        {"_Toy.setMatrixCharacter('A', 1, 2, 3)", "setLedMatrixSingleCharacter A 1 2 3"},
        {"_Toy.scrollMatrixText('hi', 1, 2, 3, 5)", "setLedMatrixTextScrolling 1 2 3 5 false hi"},
        {"_Toy.playMatrixAnimation(2, true)", "playLedMatrixAnimation 2 true"},
        {"_Toy.pauseMatrixAnimation()", "pauseLedMatrix"},
        {"_Toy.resumeMatrixAnimation()", "resumeLedMatrix"},
        {"_Toy.overrideMatrixAnimationFramerate(10, 'fade')", "overrideMatrixAnimationGlobalSettings 10 2"},
        {"_Toy.overrideMatrixAnimationSettings(12, 'none')", "overrideMatrixAnimationGlobalSettings 12 1"},
        {"_Toy.overrideMatrixAnimationSettings(12, 'wipe')", "overrideMatrixAnimationGlobalSettings 12 0"},
        {"_Toy.calibrateMagnetometer()", "magnetometerCalibrateToNorth"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        log.clear();
        evaluate(QString::fromLatin1(row.script));
        // A command that reached the robot straight from the script's thread would show here,
        // before the queue has run.
        EXPECT_TRUE(log.isEmpty()) << "sent before the main queue ran";
        queue.runUntilIdle();
        // Comparing with a list of one also catches a command sent twice or a second one beside
        // it.
        EXPECT_EQ(log, QStringList{QString::fromLatin1(row.sent)});
    }
}

// A script needs these answers as return values, so they cannot wait for the main queue; the empty
// queue shows that they posted nothing there.
TEST_F(JavaScriptToyBridgeTest, TheTypeAndTheSafeIntervalAnswerAtOnce)
{
    EXPECT_EQ(value(QStringLiteral("_Toy.getType()")).toString(), QStringLiteral("KEST"));
    EXPECT_EQ(value(QStringLiteral("_Toy.getSafeInterval()")).toInt(), 80);
    EXPECT_EQ(queue.pendingCount(), 0u);
}

// Cancelling takes hold when a queued command runs, not when it is queued. Commands already
// waiting are therefore dropped too, and nothing moves the robot after a stop.
TEST_F(JavaScriptToyBridgeTest, CommandsReachTheRobotInCallOrderAndNoneAfterTheStop)
{
    EXPECT_EQ(sent(QStringLiteral("_Toy.setMainLed(1, 2, 3); _Toy.roll(0, 10, false); _Toy.stopRoll(0);")),
              (QStringList{"setMainLed 1 2 3 false", "rollStart 0 10 forward", "rollStop 0"}));

    // Queued before the stop, run after it.
    log.clear();
    // 2,000 frames are over the limit, so the empty log shows that the error for the controller is
    // dropped just like the command for the robot.
    evaluate(QStringLiteral("_Toy.setMainLed(1, 2, 3); _Toy.saveMatrixAnimations(%1);").arg(animations({2000})));
    bridge->cancel();
    queue.runUntilIdle();
    EXPECT_TRUE(log.isEmpty());
}

// The configuration's limits: 600 frames an animation, 1,000 in all.
TEST_F(JavaScriptToyBridgeTest, AnimationsOverTheLimitsAreNotSent)
{
    // Each animation keeps to its own limit with exactly 600 frames, but together they make 1,200,
    // which is over 1,000. The error is the only line: neither a frame count nor a part of the
    // animations goes out.
    EXPECT_EQ(sent(QStringLiteral("_Toy.saveMatrixAnimations(%1)").arg(animations({600, 600}))),
              QStringList{"error JavaScriptToyBridge 30004"});
    ASSERT_EQ(controller->errors.size(), 1u);
    EXPECT_EQ(controller->errors[0].message(),
              "You have reached KEST's max of 1000 total frames per program.\n\nPlease remove frames to continue.");

    // Within them, the count comes before the animations go.
    EXPECT_EQ(sent(QStringLiteral("_Toy.saveMatrixAnimations(%1)").arg(animations({2, 1}))),
              (QStringList{"frames 3", "saveLedMatrixAnimations 2"}));
}

// The palette is the run's at once; the robot hears it in its turn on the main queue.
TEST_F(JavaScriptToyBridgeTest, ColoursToListenForBecomeThePaletteAndTheRobotsAfterIt)
{
    log.clear();
    evaluate(QStringLiteral("_Toy.setMainLed(9, 9, 9); _Toy.listenForColorSensor([{r: 255, g: 0, b: 0}, {r: 0, g: 0, b: 255}]);"));
    // The main queue has not run yet, so the palette can only have been published during the call
    // itself. Indexes follow the order of the script's list, from 0.
    ASSERT_EQ(palette.size(), 2u);
    EXPECT_EQ(palette[0].index, 0);
    EXPECT_EQ(palette[0].red, 255);
    EXPECT_EQ(palette[1].index, 1);
    EXPECT_EQ(palette[1].blue, 255);
    EXPECT_TRUE(log.isEmpty());
    queue.runUntilIdle();
    // Four bytes for each colour, the index and then red, green and blue: 00 ff 00 00 is the red
    // entry and 01 00 00 ff the blue one. The LED command, called first, still comes first.
    EXPECT_EQ(log, (QStringList{"setMainLed 9 9 9 false", "setActiveColorPalette 00 ff 00 00 01 00 00 ff"}));

    // Anything but a list is no colour at all.
    EXPECT_EQ(sent(QStringLiteral("_Toy.listenForColorSensor('red')")), QStringList{"setActiveColorPalette "});
    // The empty list is published as well and replaces the two colours from before.
    EXPECT_TRUE(palette.empty());
}

}  // namespace
}  // namespace kuldar::test
