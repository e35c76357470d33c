// The canvas runtime's table of the robot functions each model has (RobotFunctions in resources/
// vm/canvas.bundle.js) against the wrapper itself: a program's call of a function the table refuses
// would otherwise do nothing silently, and a call it allows would never reach the robot.
#include "app/robot/wrapper/RobotAnimationSounds.h"
#include "app/robot/wrapper/RobotSoundPlayer.h"
#include "tests/app/robot/wrapper/WrapperRig.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <map>
#include <set>

namespace kuldar::test {
namespace {

// The comparison only asks whether an operation calls its callback, so the sounds themselves can
// be dropped.
class SilentSoundPlayer : public RobotSoundPlayer {
public:
    void playRobotSound(const QString&) override {}
    void stopRobotSound() override {}
};

// No identifier has a sound here, so nothing reaches the player through this list.
class NoAnimationSounds : public RobotAnimationSounds {
public:
    std::optional<QString> soundForAnimation(const QString&) override { return std::nullopt; }
};

// The models as programs name them (_Toy.getType()); the classic ball robot and TROV+ share one.
const std::vector<std::pair<Model, QString>> programModels{
    {Model::kest, "KEST"},  {Model::qvx, "QVX"},      {Model::zuno, "ZUNO"},  {Model::tx5d, "TX-5D"},
    {Model::m4k4, "M4-K4"}, {Model::m4p7, "M4-P7"},   {Model::tx4, "TX-4"},   {Model::kuldar, "KULDAR"},
    {Model::trovPlus, "KULDAR"}, {Model::ruxel, "RUXEL"}};

using Callback = KuldarQuevToy::UnsupportedCallback;
using Call = std::function<void(KuldarQuevToy&, const Callback&)>;

// Each robot function of _Toy with the wrapper operation it reaches (arguments a program might
// give).
const std::map<QString, Call>& robotFunctions()
{
    // The keys must be spelled as in the runtime's table, since the two are matched by name. The
    // callback is the last argument of each call, which is how has() learns of a refusal. The type
    // of the third argument picks the overload of rollStart: false for roll, 1.0f for rollForTime.
    // Two names, the matrix animation's framerate and settings overrides, reach the same
    // operation, so they must be limited to the same models. The map is built once and handed out
    // by reference.
    static const std::map<QString, Call> calls{
        {"roll", [](auto& w, const auto& c) { w.rollStart(0, 50, false, c); }},
        {"rollForTime", [](auto& w, const auto& c) { w.rollStart(0, 50, 1.0f, c); }},
        {"driveToDistance", [](auto& w, const auto& c) { w.driveStart(0, 50, 20.0, c); }},
        {"stopRoll", [](auto& w, const auto& c) { w.rollStop(0, c); }},
        {"setLed", [](auto& w, const auto& c) { w.setLed("LEFT_HEADLIGHT", 255, 0, 0, false, c); }},
        {"setMainLed", [](auto& w, const auto& c) { w.setMainLed(255, 0, 0, false, c); }},
        {"setFrontLed", [](auto& w, const auto& c) { w.setFrontLed(255, 0, 0, c); }},
        {"setBackLed", [](auto& w, const auto& c) { w.setBackLed(255, 0, 0, c); }},
        {"setBackLedBrightness", [](auto& w, const auto& c) { w.setBackLedBrightness(100, c); }},
        {"setRawMotor", [](auto& w, const auto& c) { w.setRawMotor(1, 100, 1, 100, c); }},
        {"setStabilization", [](auto& w, const auto& c) { w.setStabilization(true, c); }},
        {"resetAim", [](auto& w, const auto& c) { w.resetHeading(c); }},
        {"setDomePosition", [](auto& w, const auto& c) { w.setHeadRotation(30, c); }},
        {"setShoulderMode", [](auto& w, const auto& c) { w.setShoulderMode(1, c); }},
        {"setHoloProjectorLed", [](auto& w, const auto& c) { w.setHoloProjectorLedsBrightness(100, c); }},
        {"setLogicDisplayLeds", [](auto& w, const auto& c) { w.setLogicDisplayLedsBrightness(100, c); }},
        {"setAudioVolume", [](auto& w, const auto& c) { w.setVolume(50, c); }},
        {"playSound", [](auto& w, const auto& c) { w.playSound("1", true, c); }},
        {"playAnimation", [](auto& w, const auto& c) { w.playAnimation(1, c); }},
        {"setDomeLeds", [](auto& w, const auto& c) { w.setHeadLedsBrightness(255, c); }},
        {"startIRBroadcast", [](auto& w, const auto& c) { w.startRobotToRobotInfraredBroadcasting(1, 0, c); }},
        {"stopIRBroadcast", [](auto& w, const auto& c) { w.stopRobotToRobotInfraredBroadcasting(c); }},
        {"startIRFollow", [](auto& w, const auto& c) { w.startRobotToRobotInfraredFollowing(1, 0, c); }},
        {"stopIRFollow", [](auto& w, const auto& c) { w.stopRobotToRobotInfraredFollowing(c); }},
        {"startIREvade", [](auto& w, const auto& c) { w.startRobotToRobotInfraredEvading(1, 0, c); }},
        {"stopIREvade", [](auto& w, const auto& c) { w.stopRobotToRobotInfraredEvading(c); }},
        {"sendIRMessage", [](auto& w, const auto& c) { w.sendRobotToRobotInfraredMessage(1, 32, c); }},
        {"listenForIRMessage", [](auto& w, const auto& c) { w.listenForRobotToRobotInfraredMessage({1}, 10, c); }},
        {"clearMatrix", [](auto& w, const auto& c) { w.resetLedMatrix(c); }},
        {"setMatrixRotation", [](auto& w, const auto& c) { w.setLedMatrixFrameRotation(1, c); }},
        {"drawMatrixPixel", [](auto& w, const auto& c) { w.setLedMatrixPixel(1, 1, 255, 0, 0, c); }},
        {"drawMatrixLine", [](auto& w, const auto& c) { w.drawLedMatrixLine(0, 0, 7, 7, 255, 0, 0, c); }},
        {"drawMatrixFill", [](auto& w, const auto& c) { w.drawLedMatrixFill(0, 0, 7, 7, 255, 0, 0, c); }},
        {"setMatrixCharacter", [](auto& w, const auto& c) { w.setLedMatrixSingleCharacter("A", 255, 0, 0, c); }},
        {"scrollMatrixText", [](auto& w, const auto& c) { w.setLedMatrixTextScrolling(255, 0, 0, 10, false, "Hi", c); }},
        {"playMatrixAnimation", [](auto& w, const auto& c) { w.playLedMatrixAnimation(0, false, c); }},
        {"pauseMatrixAnimation", [](auto& w, const auto& c) { w.pauseLedMatrix(c); }},
        {"resumeMatrixAnimation", [](auto& w, const auto& c) { w.resumeLedMatrix(c); }},
        {"overrideMatrixAnimationFramerate",
         [](auto& w, const auto& c) { w.overrideMatrixAnimationGlobalSettingsWithSpeedFps(10, 1, c); }},
        {"overrideMatrixAnimationSettings",
         [](auto& w, const auto& c) { w.overrideMatrixAnimationGlobalSettingsWithSpeedFps(10, 1, c); }},
        {"saveMatrixAnimations", [](auto& w, const auto& c) { w.saveLedMatrixAnimations({}, c); }},
        {"calibrateMagnetometer", [](auto& w, const auto& c) { w.magnetometerCalibrateToNorth(c); }},
    };
    return calls;
}

// The table's functions and their models; a function the table leaves out is every model's.
std::map<QString, std::set<QString>> runtimeTable()
{
    // The bundle is read from the resources in the source tree. The macro has to be a string
    // literal, because it is joined to the path at compile time.
    QFile file(QStringLiteral(KQ_SOURCE_RESOURCES "/vm/canvas.bundle.js"));
    // EXPECT is used because ASSERT can only stand in a function returning void. After a failure
    // here the text is empty, the table comes back empty, and the caller's own assertion stops the
    // test.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The lazy match ends at the first closing brace that stands on its own line, indented by
    // exactly four spaces and followed by a semicolon. The dot has to match line breaks, as the
    // table spans several lines. The capture holds the braces but not the semicolon, so it can be
    // parsed as it is. Reformatting the bundle can break this match.
    const auto match = QRegularExpression(QStringLiteral("var limited = (\\{.*?\\n    \\});"),
                                          QRegularExpression::DotMatchesEverythingOption)
                           .match(text);
    EXPECT_TRUE(match.hasMatch());
    QJsonParseError error;
    // The captured text must be strict JSON, with quoted keys and no trailing commas, though it
    // stands in a script. On a parse error the document is null, its object is empty, and the
    // error is reported by the next check.
    const QJsonObject object = QJsonDocument::fromJson(match.captured(1).toUtf8(), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    // Maps each function's name to the set of program names it is limited to. A name listed twice
    // for one function counts once.
    std::map<QString, std::set<QString>> table;
    for (auto entry = object.begin(); entry != object.end(); ++entry)
        for (const QJsonValue& model : entry.value().toArray()) table[entry.key()].insert(model.toString());
    return table;
}

class ProgramFunctionModelsTest : public WrapperTest {
protected:
    // As members of the fixture, both doubles outlive the wrapper calls made in a test. The
    // destructor clears the shared pointers before the doubles are destroyed.
    ProgramFunctionModelsTest()
    {
        RobotSoundPlayer::setShared(&player);
        RobotAnimationSounds::setShared(&sounds);
    }
    ~ProgramFunctionModelsTest() override
    {
        RobotSoundPlayer::setShared(nullptr);
        RobotAnimationSounds::setShared(nullptr);
    }

    // Runs the call on a fresh wrapper, so nothing an earlier call did can change the answer. The
    // flag is read as soon as the call returns, so a refusal must be reported within the call.
    // What the robot was sent is not looked at: an operation that stays silent counts as one the
    // model has.
    bool has(Model model, const Call& call)
    {
        bool unsupported = false;
        call(wrapperOf(model), [&] { unsupported = true; });
        return !unsupported;
    }

    SilentSoundPlayer player;
    NoAnimationSounds sounds;
};

TEST_F(ProgramFunctionModelsTest, TheRuntimesTableIsTheWrappersOwn)
{
    const auto table = runtimeTable();
    // With an empty table each function would count as open to every model, and the loop would
    // fail once for each real limit and hide the cause.
    ASSERT_FALSE(table.empty());
    for (const auto& [name, call] : robotFunctions()) {
        // A missing entry means no limit, so it must not be treated as an empty set of models.
        const auto limited = table.find(name);
        // The classic ball robot and TROV+ are both looked up as "KULDAR". The table cannot tell
        // them apart, so the wrapper has to give the same answer for both. The Lirk is not among
        // the models programs name and is not compared.
        for (const auto& [model, programType] : programModels) {
            const bool listed = limited == table.end() || limited->second.contains(programType);
            // Equality catches both directions: a model the table lists but the wrapper refuses,
            // and a model the wrapper serves but the table leaves out.
            EXPECT_EQ(listed, has(model, call)) << name.toStdString() << " on " << nameOf(model);
        }
    }
    // The loop above only visits names in robotFunctions, so a table entry missing there would go
    // unchecked. This makes a function newly limited in the runtime fail until its call is added.
    for (const auto& [name, models] : table) EXPECT_TRUE(robotFunctions().contains(name)) << name.toStdString();
}

}  // namespace
}  // namespace kuldar::test
