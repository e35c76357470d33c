// The functions of a running program's _Toy: each reads its arguments on the JavaScript queue, as
// the script gave them, and queues one robot operation. Their names, argument orders and argument
// types are what the canvas runtime calls.
#include "app/program/runtime/JavaScriptToyFunctions.h"

#include "app/program/runtime/JavaScriptToyBridge.h"
#include "app/program/runtime/ProgramRobot.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/LeadingInteger.h"
#include "app/robot/wrapper/NormalizedHeading.h"
#include "link/platform/MainQueue.h"

#include <JavaScriptCore/JavaScript.h>

#include <QJsonValue>
#include <QVariantList>

#include <cmath>
#include <limits>

namespace kuldar {

namespace {

using Work = JavaScriptToyBridge::Work;
constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

// The script's arguments of one call, read as the function's types; a missing one reads as
// undefined does (0, false, empty text, no object).
class ScriptArguments {
public:
    ScriptArguments(JSContextRef context, const std::vector<JSValueRef>& values) : context_(context), values_(values) {}

    std::int64_t integer(std::size_t index) const { return scriptInteger(real(index)); }
    double real(std::size_t index) const { return present(index) ? jsc::toNumber(context_, values_[index]) : 0.0; }
    float real32(std::size_t index) const { return static_cast<float>(real(index)); }
    // Follows the script language's own truth rules: 0 and the empty text are false, while any
    // other text, even "false", is true.
    bool boolean(std::size_t index) const { return present(index) && JSValueToBoolean(context_, values_[index]); }
    QString text(std::size_t index) const
    {
        return present(index) ? jsc::toQString(context_, values_[index]) : QString();
    }
    QVariant object(std::size_t index) const
    {
        return present(index) ? jsc::toVariant(context_, values_[index]) : QVariant();
    }

private:
    bool present(std::size_t index) const
    {
        // The bounds test has to come first, since the next line indexes the vector. Null counts
        // as missing just like undefined, so text() gives an empty string for it and not the word
        // "null".
        if (index >= values_.size()) return false;
        return !JSValueIsUndefined(context_, values_[index]) && !JSValueIsNull(context_, values_[index]);
    }

    JSContextRef context_;
    // A reference to the caller's vector, so this object is good only during the call. Readers
    // must take plain values out of it and never capture it in the work they return.
    const std::vector<JSValueRef>& values_;
};

using Reader = std::function<Work(const ScriptArguments& arguments)>;

// A function that queues the robot operation its reader makes of the arguments.
jsc::NativeFunction queued(const std::weak_ptr<JavaScriptToyBridge>& bridge, Reader reader)
{
    return [bridge, reader = std::move(reader)](JSContextRef context, const std::vector<JSValueRef>& values,
                                                JSValueRef*) -> JSValueRef {
        // The reader runs now, on the JavaScript queue, while the engine's values are valid. The
        // work it returns carries only converted copies, so the script may change its objects
        // afterwards without affecting a command that is still queued.
        Work work = reader(ScriptArguments(context, values));
        // With the bridge gone the work is dropped, and the script still gets undefined, just as
        // after a successful call.
        if (const auto self = bridge.lock()) self->onMain(std::move(work));
        return JSValueMakeUndefined(context);
    };
}

// A function with nothing to read.
jsc::NativeFunction queued(const std::weak_ptr<JavaScriptToyBridge>& bridge, void (ProgramRobot::*operation)())
{
    // Wraps the member function in a reader that ignores its arguments, so these commands take the
    // same path through onMain and keep their place among the others.
    return queued(bridge, [operation](const ScriptArguments&) -> Work {
        return [operation](ProgramRobot& robot) { (robot.*operation)(); };
    });
}

std::uint64_t wordValue(const std::map<QString, std::uint64_t>& words, const QString& word)
{
    // The match is exact, including case: "waddle" gives 3 in the shoulder modes, but "Waddle" is
    // unknown and gives 0, the same as "stop".
    const auto found = words.find(word);
    return found == words.end() ? 0 : found->second;
}

// Speed 0 turns (rotating) or stops at the heading; a negative speed rolls backwards, which is
// forwards the other way round.
Work roll(std::int64_t heading, std::int64_t speed, bool rotating)
{
    // The rotating flag matters only at speed 0; here and for negative speeds it is ignored.
    if (speed >= 1) return [=](ProgramRobot& robot) { robot.rollStart(heading, speed, false); };
    if (speed == 0) {
        if (rotating) return [=](ProgramRobot& robot) { robot.setHeading(heading); };
        return [=](ProgramRobot& robot) { robot.rollStop(heading); };
    }
    // Normalising first keeps the addition from overflowing on a huge heading. Heading 270 at
    // speed -60, with 270 normalised to itself, gives (270 + 180) % 360 = 90, so the robot gets
    // rollStart(90, 60, true). Negating the speed cannot overflow because scriptInteger never
    // returns the lowest 64-bit value.
    const std::int64_t turned = (normalizedHeading(heading) + 180) % 360;
    return [=](ProgramRobot& robot) { robot.rollStart(turned, -speed, true); };
}

// A motor's mode: 1 forwards (0 too), 2 backwards; its speed without the sign.
Work rawMotor(std::int64_t left, std::int64_t right)
{
    const auto mode = [](std::int64_t speed) -> std::uint8_t { return speed >= 0 ? 1 : 2; };
    // Each motor is split on its own: left -100 and right 50 become mode 2 with speed 100 and mode
    // 1 with speed 50. std::abs relies on scriptInteger's symmetric range, as the lowest 64-bit
    // value has no positive counterpart.
    return [=](ProgramRobot& robot) { robot.setRawMotor(mode(left), std::abs(left), mode(right), std::abs(right)); };
}

std::uint64_t matrixRotation(std::int64_t degrees)
{
    // Turns degrees into a count of quarter turns. Only these exact values match; 450 or -90 is
    // not reduced to the circle first and gives 0.
    switch (degrees) {
    case 90: return 1;
    case 180: return 2;
    case 270: return 3;
    default: return 0;
    }
}

std::vector<std::int64_t> channelsOf(const QVariant& channels)
{
    // Order and duplicates are kept, so [1, "2", 3.7] gives 1 and 3. An argument that is no list
    // gives an empty vector, which is still sent on to the robot.
    std::vector<std::int64_t> numbers;
    if (channels.typeId() != QMetaType::QVariantList) return numbers;
    for (const QVariant& channel : channels.toList()) {
        // Only numbers name channels: anything else would read as channel 0.
        if (channel.typeId() == QMetaType::Double) numbers.push_back(scriptInteger(channel.toDouble()));
    }
    return numbers;
}

Work matrixSettings(const ScriptArguments& a)
{
    // Both override functions use this reader and so share one argument order, frame rate first
    // and transition word second. The word is looked up here, on the JavaScript queue, so the work
    // holds only numbers: "none" becomes 1 and "fade" 2.
    const std::uint64_t transition = wordValue(JavaScriptToyBridge::transitionOptionMap(), a.text(1));
    return [fps = a.integer(0), transition](ProgramRobot& robot) {
        robot.overrideMatrixAnimationGlobalSettingsWithSpeedFps(fps, transition);
    };
}

// The wrapper's interval between commands (0.08 s) in whole milliseconds.
std::int64_t safeIntervalMilliseconds()
{
    // The cast cuts the fraction and does not round, so with another interval a product just below
    // a whole number would come out one millisecond shorter.
    return static_cast<std::int64_t>(KuldarQuevToy::safeInterval * 1000);
}

}  // namespace

std::int64_t scriptInteger(double number)
{
    // Must come before the range tests: every comparison with NaN is false, so it would fall
    // through to the cast, which is undefined for it.
    if (std::isnan(number)) return 0;
    // As a double this literal is 2^63, the first value that no longer fits. The largest double
    // below it is 2^63 - 1024, which the cast takes without trouble. Infinity is caught here too,
    // and its negative on the next line.
    if (number >= 9223372036854775807.0) return kLargest;
    if (number <= -9223372036854775807.0) return -kLargest;
    // The cast cuts towards zero, so 2.7 gives 2 and -2.7 gives -2.
    return static_cast<std::int64_t>(number);
}

std::vector<std::pair<const char*, jsc::NativeFunction>> javaScriptToyFunctions(
    const std::weak_ptr<JavaScriptToyBridge>& bridge)
{
    using A = const ScriptArguments&;
    using R = ProgramRobot&;
    // Capturing the parameter by reference is enough because q is used only while this table is
    // built; queued() copies the weak pointer into each function it returns.
    const auto q = [&bridge](Reader reader) { return queued(bridge, std::move(reader)); };
    const auto self = bridge.lock();
    // Copied when the table is built, so getType answers on the calling thread without the bridge,
    // its mutex or the main queue, and goes on answering after a cancel. If the bridge is already
    // gone, the text is empty.
    const QString programType = self ? self->programType() : QString();
    return {
        {"getType", [programType](JSContextRef context, const std::vector<JSValueRef>&, JSValueRef*) -> JSValueRef {
             return jsc::fromVariant(context, programType);
         }},
        {"getSafeInterval", [](JSContextRef context, const std::vector<JSValueRef>&, JSValueRef*) -> JSValueRef {
             return JSValueMakeNumber(context, static_cast<double>(safeIntervalMilliseconds()));
         }},
        {"roll", q([](A a) { return roll(a.integer(0), a.integer(1), a.boolean(2)); })},
        {"rollForTime", q([](A a) -> Work {
             // Unlike roll, this passes heading and speed on with their signs; a negative speed is
             // not turned into a reversed heading here.
             return [h = a.integer(0), s = a.integer(1), t = a.real32(2)](R r) { r.rollStart(h, s, t); };
         })},
        {"driveToDistance", q([](A a) -> Work {
             return [h = a.integer(0), s = a.integer(1), d = a.real(2)](R r) { r.driveStart(h, s, d); };
         })},
        {"stopRoll", q([](A a) -> Work { return [h = a.integer(0)](R r) { r.rollStop(h); }; })},
        {"setLed", q([](A a) -> Work {
             // The first colour is spelled out as red because r already names the robot parameter,
             // and a capture may not share a parameter's name.
             return [n = a.text(0), red = a.integer(1), g = a.integer(2), b = a.integer(3)](R r) {
                 r.setLed(n, red, g, b, false);
             };
         })},
        {"setMainLed", q([](A a) -> Work {
             return [red = a.integer(0), g = a.integer(1), b = a.integer(2)](R r) { r.setMainLed(red, g, b, false); };
         })},
        {"setFrontLed", q([](A a) -> Work {
             return [red = a.integer(0), g = a.integer(1), b = a.integer(2)](R r) { r.setFrontLed(red, g, b); };
         })},
        {"setBackLed", q([](A a) -> Work {
             return [red = a.integer(0), g = a.integer(1), b = a.integer(2)](R r) { r.setBackLed(red, g, b); };
         })},
        {"setBackLedBrightness", q([](A a) -> Work { return [v = a.integer(0)](R r) { r.setBackLedBrightness(v); }; })},
        {"setRawMotor", q([](A a) { return rawMotor(a.integer(0), a.integer(1)); })},
        {"setStabilization", q([](A a) -> Work { return [on = a.boolean(0)](R r) { r.setStabilization(on); }; })},
        {"resetAim", queued(bridge, &ProgramRobot::resetHeading)},
        {"setDomePosition", q([](A a) -> Work { return [v = a.integer(0)](R r) { r.setHeadRotation(v); }; })},
        {"setShoulderMode", q([](A a) -> Work {
             return [v = wordValue(JavaScriptToyBridge::shoulderModeMap(), a.text(0))](R r) { r.setShoulderMode(v); };
         })},
        {"setHoloProjectorLed", q([](A a) -> Work {
             return [v = a.integer(0)](R r) { r.setHoloProjectorLedsBrightness(v); };
         })},
        {"setLogicDisplayLeds", q([](A a) -> Work {
             return [v = a.integer(0)](R r) { r.setLogicDisplayLedsBrightness(v); };
         })},
        {"setAudioVolume", q([](A a) -> Work { return [v = a.integer(0)](R r) { r.setVolume(v); }; })},
        {"playSound", q([](A a) -> Work { return [n = a.text(0)](R r) { r.playSound(n, true); }; })},
        // The droids' animations are numbered; programs name them with the number as text.
        {"playAnimation", q([](A a) -> Work {
             return [id = leadingInteger(a.text(0))](R r) { r.playAnimation(id); };
         })},
        // 0 to 15, spread over the robot's 0 to 255.
        {"setDomeLeds", q([](A a) -> Work {
             // Each step is worth 255 / 15 = 17, so 8 gives 8 * 255 / 15 = 136 and 15 gives 255.
             // The product is formed in floating point, where a huge argument cannot overflow, and
             // scriptInteger brings it back into range.
             return [v = scriptInteger(static_cast<double>(a.integer(0)) * 255.0 / 15.0)](R r) {
                 r.setHeadLedsBrightness(v);
             };
         })},
        // The script names the near channel first, the robot the far one.
        {"startIRBroadcast", q([](A a) -> Work {
             // startIRBroadcast(3, 4) therefore calls the robot with 4, 3. The follow and evade
             // functions below swap their channels in the same way, so the three must stay alike.
             return [n = a.integer(0), f = a.integer(1)](R r) { r.startRobotToRobotInfraredBroadcasting(f, n); };
         })},
        {"stopIRBroadcast", queued(bridge, &ProgramRobot::stopRobotToRobotInfraredBroadcasting)},
        {"startIRFollow", q([](A a) -> Work {
             return [n = a.integer(0), f = a.integer(1)](R r) { r.startRobotToRobotInfraredFollowing(f, n); };
         })},
        {"stopIRFollow", queued(bridge, &ProgramRobot::stopRobotToRobotInfraredFollowing)},
        {"startIREvade", q([](A a) -> Work {
             return [n = a.integer(0), f = a.integer(1)](R r) { r.startRobotToRobotInfraredEvading(f, n); };
         })},
        {"stopIREvade", queued(bridge, &ProgramRobot::stopRobotToRobotInfraredEvading)},
        {"sendIRMessage", q([](A a) -> Work {
             // Passed on in the script's order; the swap of the near and far channels does not
             // apply here.
             return [c = a.integer(0), i = a.integer(1)](R r) { r.sendRobotToRobotInfraredMessage(c, i); };
         })},
        {"listenForIRMessage", q([](A a) -> Work {
             // The list is converted before the work is queued, so the main thread never touches a
             // script object.
             return [c = channelsOf(a.object(0)), d = a.integer(1)](R r) {
                 r.listenForRobotToRobotInfraredMessage(c, d);
             };
         })},
        {"clearMatrix", queued(bridge, &ProgramRobot::resetLedMatrix)},
        {"setMatrixRotation", q([](A a) -> Work {
             return [v = matrixRotation(a.integer(0))](R r) { r.setLedMatrixFrameRotation(v); };
         })},
        {"drawMatrixPixel", q([](A a) -> Work {
             return [red = a.integer(0), g = a.integer(1), b = a.integer(2), x = a.integer(3), y = a.integer(4)](R r) {
                 // The script gives the colour first and the position last, while the robot takes
                 // the position first: arguments 255, 0, 0, 3, 4 become setLedMatrixPixel(3, 4,
                 // 255, 0, 0). The line and fill functions below reorder theirs in the same way,
                 // with two corners.
                 r.setLedMatrixPixel(x, y, red, g, b);
             };
         })},
        {"drawMatrixLine", q([](A a) -> Work {
             return [red = a.integer(0), g = a.integer(1), b = a.integer(2), x0 = a.integer(3), y0 = a.integer(4),
                     x1 = a.integer(5), y1 = a.integer(6)](R r) { r.drawLedMatrixLine(x0, y0, x1, y1, red, g, b); };
         })},
        {"drawMatrixFill", q([](A a) -> Work {
             return [red = a.integer(0), g = a.integer(1), b = a.integer(2), x0 = a.integer(3), y0 = a.integer(4),
                     x1 = a.integer(5), y1 = a.integer(6)](R r) { r.drawLedMatrixFill(x0, y0, x1, y1, red, g, b); };
         })},
        {"setMatrixCharacter", q([](A a) -> Work {
             return [c = a.text(0), red = a.integer(1), g = a.integer(2), b = a.integer(3)](R r) {
                 r.setLedMatrixSingleCharacter(c, red, g, b);
             };
         })},
        {"scrollMatrixText", q([](A a) -> Work {
             return [t = a.text(0), red = a.integer(1), g = a.integer(2), b = a.integer(3), s = a.integer(4)](R r) {
                 // The text moves from first place to last: "Hi", 255, 0, 0, 10 arrives as 255, 0,
                 // 0, 10, false, "Hi".
                 r.setLedMatrixTextScrolling(red, g, b, s, false, t);
             };
         })},
        {"playMatrixAnimation", q([](A a) -> Work {
             return [i = a.integer(0), loop = a.boolean(1)](R r) { r.playLedMatrixAnimation(i, loop); };
         })},
        {"pauseMatrixAnimation", queued(bridge, &ProgramRobot::pauseLedMatrix)},
        {"resumeMatrixAnimation", queued(bridge, &ProgramRobot::resumeLedMatrix)},
        {"overrideMatrixAnimationFramerate", q(matrixSettings)},
        {"overrideMatrixAnimationSettings", q(matrixSettings)},
        {"saveMatrixAnimations", [bridge](JSContextRef context, const std::vector<JSValueRef>& values,
                                          JSValueRef*) -> JSValueRef {
             // Converted on the JavaScript queue, because the engine's values belong to this call
             // and must not travel to the main queue.
             const QVariant animations = ScriptArguments(context, values).object(0);
             if (const auto self = bridge.lock()) {
                 // Posted directly and not through onMain, which would skip the work when there is
                 // no robot and with it the report of animations over the limits. It is the same
                 // main queue, so the order relative to other commands holds. An argument that is
                 // no list becomes an empty array.
                 MainQueue::shared().post([self, list = QJsonValue::fromVariant(animations).toArray()] {
                     self->saveMatrixAnimations(list);
                 });
             }
             return JSValueMakeUndefined(context);
         }},
        {"calibrateMagnetometer", queued(bridge, &ProgramRobot::magnetometerCalibrateToNorth)},
        {"listenForColorSensor", [bridge](JSContextRef context, const std::vector<JSValueRef>& values,
                                          JSValueRef*) -> JSValueRef {
             const QVariant colors = ScriptArguments(context, values).object(0);
             // Called directly on the JavaScript queue, so the new palette is in force before the
             // script's next statement; only the robot's half is queued, inside the method.
             if (const auto self = bridge.lock()) self->listenForColorSensor(colors);
             return JSValueMakeUndefined(context);
         }},
    };
}

}  // namespace kuldar
