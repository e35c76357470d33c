// The LED-matrix operations, one table per operation over every model, and the upload of stored
// animations with the Kest's aim animation first.
#include "sdk/controls/KDRAnimationControl.h"
#include "sdk/core/KDRToyHasAnimationControlProtocol.h"
#include "tests/app/robot/wrapper/WrapperRig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar::test {
namespace {

// The device byte that matrix(), onlyKest() and kestAndRover() put into each expected command, so
// the bare numbers in the tables below are command numbers on this one device.
constexpr uint8_t io = 0x1A;

// A single expected command, for the tests that call one wrapper directly and compare with sent()
// instead of going through expectTable.
SentCommand matrix(Model model, uint8_t command, std::vector<uint8_t> data = {})
{
    return sentBy(model, io, command, std::move(data));
}

std::vector<Row> onlyKest(uint8_t command, const std::vector<uint8_t>& data)
{
    return sentByEach({Model::kest}, io, command, data);
}

// The data defaults to empty because pausing, resuming and resetting carry no payload.
std::vector<Row> kestAndRover(uint8_t command, const std::vector<uint8_t>& data = {})
{
    return sentByEach({Model::kest, Model::qvx}, io, command, data);
}

// What a fresh toy of the model sends when its animation control uploads the animations.
Sent uploadOf(Model model, const std::vector<KDRAnimation>& animations)
{
    // The expected bytes come from the SDK's own animation control on a separate recording toy.
    // The save test therefore checks which animations the wrapper hands over and in what order,
    // not how the SDK encodes them.
    const auto twin = recordingToyOf(model);
    // The control is used without a null check, so pass only models that have an animation
    // control; the tests use the Kest and the rover.
    const auto control = std::dynamic_pointer_cast<KDRAnimationControl>(
        twin.toy->as<KDRToyHasAnimationControlProtocol>()->getAnimationControl());
    control->saveAnimations(animations);
    return twin.takeSent();
}

// Malformed text, or text that is not an array, gives an empty array rather than an error, so a
// typo in a literal shows up as missing animations.
QJsonArray json(const char* text) { return QJsonDocument::fromJson(text).array(); }

using KuldarQuevToyMatrixTest = WrapperTest;

TEST_F(KuldarQuevToyMatrixTest, DrawingGoesToTheKestOnlyWithEveryValueCutTo8Bits)
{
    // Only the low byte of each value is sent: 258 - 256 = 2, 300 - 256 = 44 and -1 wraps to 255,
    // while 1 and 20 already fit.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setLedMatrixPixel(1, 258, 300, 20, -1, callback); },
                onlyKest(45, {1, 2, 44, 20, 255}));
    expectTable(
        [](auto& wrapper, const auto& callback) { wrapper.drawLedMatrixLine(0, 1, 7, 263, 300, 0, 255, callback); },
        onlyKest(61, {0, 1, 7, 7, 44, 0, 255}));
    expectTable(
        [](auto& wrapper, const auto& callback) { wrapper.drawLedMatrixFill(2, 3, 4, 5, 10, 20, 30, callback); },
        onlyKest(62, {2, 3, 4, 5, 10, 20, 30}));
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setLedMatrixFrameRotation(258, callback); },
                onlyKest(58, {2}));
    expectTable(
        [](auto& wrapper, const auto& callback) {
            // 266 - 256 = 10, so even the speed wraps instead of stopping at 255.
            wrapper.overrideMatrixAnimationGlobalSettingsWithSpeedFps(266, 1, callback);
        },
        onlyKest(57, {10, 1}));
}

TEST_F(KuldarQuevToyMatrixTest, ACharacterIsTheTextsFirstUtf16UnitCutTo8Bits)
{
    // "AB" loses its second letter, é is the single unit 0x00E9, and 0x20AC keeps only its low
    // byte 0xAC.
    const std::vector<std::pair<QString, uint8_t>> texts{
        {QStringLiteral("AB"), 'A'}, {QStringLiteral("é"), 0xE9}, {QString(QChar(0x20AC)), 0xAC}};
    for (const auto& [text, character] : texts) {
        SCOPED_TRACE(text.toStdString());
        expectTable(
            [&text](auto& wrapper, const auto& callback) {
                // The text is the first argument but its byte goes out last, after the two
                // coordinates (300 becomes 44) and the colour index 3.
                wrapper.setLedMatrixSingleCharacter(text, 300, 2, 3, callback);
            },
            onlyKest(66, {44, 2, 3, character}));
    }
    // An empty text has no first unit, so the table has no rows: not even the Kest is sent a
    // command.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setLedMatrixSingleCharacter({}, 1, 2, 3, callback); },
                {});
}

TEST_F(KuldarQuevToyMatrixTest, ScrollingTextGoesOutWholeAsUtf8)
{
    expectTable(
        [](auto& wrapper, const auto& callback) {
            // 259 and 300 are cut to 3 and 44, and true becomes 1. The é takes two bytes in UTF-8,
            // 0xC3 0xA9, and a zero byte ends the text.
            wrapper.setLedMatrixTextScrolling(1, 2, 259, 300, true, QStringLiteral("Hé"), callback);
        },
        onlyKest(59, {1, 2, 3, 44, 1, 'H', 0xC3, 0xA9, 0}));
}

TEST_F(KuldarQuevToyMatrixTest, StoredAnimationsPlayFromTheirSlotAndTheKestsAimAnimationFromSlot0)
{
    expectTable([](auto& wrapper, const auto& callback) { wrapper.startLedMatrixAnimation(258, true, callback); },
                kestAndRover(67, {2, 1}));
    // The aim animation has the fixed slot 0, and the rover takes the command too in spite of the
    // method's name.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.playKestAimAnimationIsLooping(false, callback); },
                kestAndRover(67, {0, 0}));
    // With owner.kest set, slot 0 belongs to the aim animation, so a program's animation n plays
    // from slot n + 1.
    owner.kest = true;
    auto& kest = wrapperOf(Model::kest);
    kest.playLedMatrixAnimation(0, true);
    EXPECT_EQ(sent(), Sent{matrix(Model::kest, 67, {1, 1})}) << "a program's animation 0 lives in slot 1";
    owner.kest = false;
    auto& rover = wrapperOf(Model::qvx);
    rover.playLedMatrixAnimation(0, false);
    EXPECT_EQ(sent(), Sent{matrix(Model::qvx, 67, {0, 0})});
    // owner.kest is false again here, so animation 3 stays in slot 3 even on a Kest: the shift
    // follows the owner's flag, not the model of the toy.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.playLedMatrixAnimation(3, true, callback); },
                kestAndRover(67, {3, 1}));
}

TEST_F(KuldarQuevToyMatrixTest, PausingResumingAndResettingReachTheKestAndTheRover)
{
    expectTable([](auto& wrapper, const auto& callback) { wrapper.pauseLedMatrix(callback); }, kestAndRover(54));
    expectTable([](auto& wrapper, const auto& callback) { wrapper.resumeLedMatrix(callback); }, kestAndRover(55));
    expectTable([](auto& wrapper, const auto& callback) { wrapper.resetLedMatrix(callback); }, kestAndRover(56));
}

TEST_F(KuldarQuevToyMatrixTest, SavingPutsTheAimAnimationFirstAndReadsEachRecord)
{
    // Only the first record of the aim list is uploaded; the one with fps 99 is there to show that
    // the rest is ignored.
    owner.aimAnimation = json(R"([{"fps": 6, "palette": [{"r": 0, "g": 110, "b": 255}], "frames": [[[1, 0]]]},
                                  {"fps": 99, "frames": []}])");
    // The records cover the conversions: "fade" becomes true and "none" false, colour bytes are
    // divided by 255, and the cell 257 is cut to 1.
    const QJsonArray program = json(R"([
        {"fps": 10, "transition": "fade", "palette": [{"r": 255, "g": 0, "b": 51}, {"r": 0, "g": 0, "b": 0}],
         "frames": [[[0, 1], [1, 0]], [[1, 1], [257, 0]]]},
        {"fps": 4, "transition": "none", "palette": [], "frames": [[[0]]]}])");
    // uploads[0] is the aim animation, whose record has no transition and so reads as false.
    // uploads[1] and uploads[2] are the program's, in their JSON order.
    const std::vector<KDRAnimation> uploads{
        KDRAnimation(6, false, {{0, 110 / 255.0, 1}}, {KDRFrame({{1, 0}})}),
        KDRAnimation(10, true, {{1, 0, 51 / 255.0}, {0, 0, 0}}, {KDRFrame({{0, 1}, {1, 0}}), KDRFrame({{1, 1}, {1, 0}})}),
        KDRAnimation(4, false, {}, {KDRFrame({std::vector<uint8_t>{0}})}),
    };
    const auto save = [&program](auto& wrapper, const auto& callback) {
        wrapper.saveLedMatrixAnimations(program, callback);
    };
    expectTable(save, each({Model::kest, Model::qvx}, [&uploads](Model model) { return uploadOf(model, uploads); }));
    // Guards the test itself: if the recorded uploads were the same with and without the aim
    // animation, the tables before and after this line could not tell the two cases apart.
    ASSERT_NE(uploadOf(Model::kest, uploads), uploadOf(Model::kest, {uploads[1], uploads[2]}));

    // Without an aim animation the program's animations go alone, from slot 0.
    owner.aimAnimation = {};
    expectTable(save, each({Model::kest, Model::qvx},
                           [&uploads](Model model) { return uploadOf(model, {uploads[1], uploads[2]}); }));
    // Loading the aim animation alone: an empty list.
    owner.aimAnimation = json(R"([{"fps": 6, "palette": [{"r": 0, "g": 110, "b": 255}], "frames": [[[1, 0]]]}])");
    // An empty program still causes an upload while the owner has an aim animation.
    wrapperOf(Model::kest).saveLedMatrixAnimations({});
    EXPECT_EQ(sent(), uploadOf(Model::kest, {uploads[0]}));
}

}  // namespace
}  // namespace kuldar::test
