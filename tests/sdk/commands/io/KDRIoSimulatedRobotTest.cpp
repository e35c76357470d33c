// LED, audio and LED-matrix commands change a simulated robot's lights and matrix: through a toy,
// the real link core and the robot's own state, on virtual time, with the robot's answers coming
// back to the command objects' listeners.
#include "sdk/commands/io/KDRIoLedCommands.h"
#include "sdk/commands/io/KDRIoLedMatrixCommands.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kdr::test {
namespace {

using namespace std::chrono_literals;
using kuldar::SimMatrixPlayback;
using kuldar::SimRgb;

// Drives the LED, audio and matrix commands end to end and then checks what the simulated robot
// holds. A test creates command objects on the rig's toy, attaches a KDRHeardCalls recorder where
// it wants the answers, issues the calls and advances the rig's virtual clock. After that it reads
// the robot's state through io() and the recorders' lists. Recorders have to be in place before
// the clock moves, and commands that build on each other, such as saving frames and then playing
// them, must be issued in that order.
class KDRIoSimulatedRobotTest : public ::testing::Test {
protected:
    // Gives a const view, so through this accessor a test can look at the lights and matrix but
    // has to use commands to change them.
    const kuldar::SimIoCommands& io() const { return rig.robot->io(); }

    // GoogleTest builds a new fixture for each TEST_F, so brightness, volume and saved frames from
    // one test never reach the next.
    KDRCommandRig rig;
};

TEST_F(KDRIoSimulatedRobotTest, LedsTakeTheirColoursAndMaskedBrightnessAndTheVolumeIsKept)
{
    const auto setLed = KDRIoSetLed::initWithToy(rig.toy);
    const auto mask8 = KDRIoSetAllLedsWith8BitMask::initWithToy(rig.toy);
    const auto mask32 = KDRIoSetAllLedsWith32BitMask::initWithToy(rig.toy);
    const auto setVolume = KDRIoSetAudioVolume::initWithToy(rig.toy);
    const auto getVolume = KDRIoGetAudioVolume::initWithToy(rig.toy);
    // Declared after the command it listens to, so it is destroyed before that command.
    KDRHeardCalls<KDRIoSetAllLedsWith8BitMask> mask8Heard(*mask8);
    KDRHeardCalls<KDRIoGetAudioVolume> volumeHeard(*getVolume);

    setLed->setLedWithLedIndex(2, 0xFF, 0x80, 0x01, 0x11);
    // Only the low eight bits of the mask count. 0x0105 has bits 0, 2 and 8 set; bit 8 is cut off,
    // leaving 0x05, so the two values go to LEDs 0 and 2 in rising order.
    mask8->setAllLedsWith8BitMaskWithLedGroup(0x0105, {0x10, 0x20});
    // Bit 31 is the top of the 32-bit mask, so this single value belongs to LED 31 and shows that
    // the highest bit survives the trip.
    mask32->setAllLedsWith32BitMaskWithLedGroup(0x80000000, {0x30});
    setVolume->setAudioVolumeWithAudioVolume(70);
    getVolume->getAudioVolume();
    rig.core.queue.advance(1s);

    // LED 2 keeps its colour although the 8-bit mask command also sets its brightness, because the
    // robot holds the two apart.
    EXPECT_EQ(io().ledColor(2), (SimRgb{0xFF, 0x80, 0x01}));
    EXPECT_EQ(io().ledBrightness(0), 0x10);
    EXPECT_EQ(io().ledBrightness(2), 0x20);
    // No value at all, rather than zero: bit 8 of the mask never reached the robot, so LED 8 has
    // not been given a brightness.
    EXPECT_EQ(io().ledBrightness(8), std::nullopt);
    EXPECT_EQ(io().ledBrightness(31), 0x30);
    ASSERT_EQ(mask8Heard.calls().size(), 1U);
    EXPECT_EQ(mask8Heard.calls()[0].error, std::nullopt);
    ASSERT_EQ(volumeHeard.calls().size(), 1U);
    EXPECT_EQ(*volumeHeard.calls()[0].args, KDRIoGetAudioVolumeResponseArgs{70});

    // Fewer values than selected LEDs: refused, nothing changes.
    mask8->setAllLedsWith8BitMaskWithLedGroup(0x03, {0x40});
    rig.core.queue.advance(1s);
    ASSERT_EQ(mask8Heard.calls().size(), 2U);
    ASSERT_TRUE(mask8Heard.calls()[1].error.has_value());
    EXPECT_EQ(mask8Heard.calls()[1].error->code, 5);
    // Mask 0x03 selects LEDs 0 and 1 but brings one value. LED 0 still has 0x10 and not 0x40, so
    // the command is refused whole instead of being applied as far as its values go.
    EXPECT_EQ(io().ledBrightness(0), 0x10);
}

TEST_F(KDRIoSimulatedRobotTest, TheMatrixIsDrawnOnAndAScrollingTextReportsItsEnd)
{
    const auto oneColor = KDRIoSetCompressedFramePlayerOneColor::initWithToy(rig.toy);
    const auto line = KDRIoDrawCompressedFramePlayerLine::initWithToy(rig.toy);
    const auto fill = KDRIoDrawCompressedFramePlayerFill::initWithToy(rig.toy);
    const auto pixel = KDRIoSetCompressedFramePlayerPixel::initWithToy(rig.toy);
    const auto text = KDRIoSetCompressedFramePlayerTextScrolling::initWithToy(rig.toy);
    const auto textEnded = KDRIoSetCompressedFramePlayerTextScrollingNotify::initWithToy(rig.toy);
    KDRHeardCalls<KDRIoSetCompressedFramePlayerPixel> pixelHeard(*pixel);
    KDRHeardCalls<KDRIoSetCompressedFramePlayerTextScrollingNotify> endedHeard(*textEnded);
    const SimRgb red{0xFF, 0, 0}, green{0, 0xFF, 0}, blue{0, 0, 0xFF}, white{1, 1, 1};

    // Has to come first, since it paints the whole matrix and would wipe out the drawing that
    // follows.
    oneColor->setCompressedFramePlayerOneColorWithRed(1, 1, 1, 0x12);
    line->drawCompressedFramePlayerLineWithStartXLocation(0, 0, 7, 7, 0xFF, 0, 0, 0x12);
    // Covers columns 5 to 6 and rows 0 to 1, both corners included. It does not touch the diagonal
    // line, so the order of these two makes no difference.
    fill->drawCompressedFramePlayerFillWithStartXLocation(5, 0, 6, 1, 0, 0xFF, 0, 0x12);
    pixel->setCompressedFramePlayerPixelWithX(0, 7, 0, 0, 0xFF, 0x12);
    // Column 8 lies just outside the matrix, whose columns run from 0 to 7, so this call is
    // answered with an error while the one before it succeeds.
    pixel->setCompressedFramePlayerPixelWithX(8, 0, 0, 0, 0xFF, 0x12);
    rig.core.queue.advance(1s);
    EXPECT_EQ(io().pixel(3, 3), red);
    EXPECT_EQ(io().pixel(6, 1), green);
    EXPECT_EQ(io().pixel(0, 7), blue);
    // Neither the diagonal, the fill nor the single pixel covers (1, 0), so the background colour
    // must still show.
    EXPECT_EQ(io().pixel(1, 0), white);
    ASSERT_EQ(pixelHeard.calls().size(), 2U);
    EXPECT_EQ(pixelHeard.calls()[0].error, std::nullopt);
    ASSERT_TRUE(pixelHeard.calls()[1].error.has_value());
    EXPECT_EQ(pixelHeard.calls()[1].error->code, 7);

    text->setCompressedFramePlayerTextScrollingWithRed(0xFF, 0xFF, 0xFF, 5, false, "Hi", 0x12);
    rig.core.queue.advance(1s);
    EXPECT_EQ(io().playback().kind, SimMatrixPlayback::Kind::Text);
    EXPECT_EQ(io().playback().text, "Hi");
    // Nobody calls a method on textEnded: the robot sends this message by itself when the text has
    // run through, and the listener picks it up. The playback still reports the text afterwards.
    ASSERT_EQ(endedHeard.calls().size(), 1U);
    EXPECT_EQ(endedHeard.calls()[0].source, kuldar::SimModel::kSecondaryProcessor);
}

TEST_F(KDRIoSimulatedRobotTest, SavedFramesAndAnimationsAreListedPlayedAndDeleted)
{
    const auto frame = KDRIoSaveCompressedFramePlayer64BitFrame::initWithToy(rig.toy);
    const auto animation = KDRIoSaveCompressedFramePlayerAnimation::initWithToy(rig.toy);
    const auto list = KDRIoGetCompressedFramePlayerListOfFrames::initWithToy(rig.toy);
    const auto play = KDRIoPlayCompressedFramePlayerAnimationWithLoopOption::initWithToy(rig.toy);
    const auto pause = KDRIoPauseCompressedFramePlayerAnimation::initWithToy(rig.toy);
    const auto deleteAll = KDRIoDeleteAllCompressedFramePlayerAnimationsAndFrames::initWithToy(rig.toy);
    KDRHeardCalls<KDRIoSaveCompressedFramePlayerAnimation> animationHeard(*animation);
    KDRHeardCalls<KDRIoGetCompressedFramePlayerListOfFrames> listHeard(*list);
    KDRHeardCalls<KDRIoPlayCompressedFramePlayerAnimationWithLoopOption> playHeard(*play);

    frame->saveCompressedFramePlayer64BitFrameWithFrameIndex(4, 1, 2, 3, 4, 0x12);
    frame->saveCompressedFramePlayer64BitFrameWithFrameIndex(9, 0, 0, 0, 0, 0x12);
    // Refers to frames 4 and 9, which the two calls above save first; the 2 before the frame list
    // matches its length.
    animation->saveCompressedFramePlayerAnimationWithAnimationIndex(1, 10, true, 2, {1, 2, 3, 4, 5, 6}, 2, {4, 9},
                                                                    0x12);
    list->getCompressedFramePlayerListOfFramesWithTarget(0x12);
    play->playCompressedFramePlayerAnimationWithLoopOptionWithAnimationIndex(1, true, 0x12);
    pause->pauseCompressedFramePlayerAnimationWithTarget(0x12);
    rig.core.queue.advance(1s);

    // These reads belong before the delete-all below, which empties what they look at.
    EXPECT_EQ(io().frames().at(4), (kuldar::SimMatrixFrame{{1, 2, 3, 4}}));
    const auto& saved = io().animations().at(1);
    EXPECT_EQ(saved.palette, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(saved.frameIndexes, (std::vector<uint16_t>{4, 9}));
    ASSERT_EQ(animationHeard.calls().size(), 1U);
    EXPECT_EQ(*animationHeard.calls()[0].args, KDRIoSaveCompressedFramePlayerAnimationResponseArgs{1});
    ASSERT_EQ(listHeard.calls().size(), 1U);
    EXPECT_EQ(listHeard.calls()[0].args->frameIndexes, (std::vector<uint16_t>{4, 9}));
    EXPECT_EQ(io().playback().kind, SimMatrixPlayback::Kind::Animation);
    EXPECT_TRUE(io().playback().looping);
    // Pausing keeps the animation as the current playback and keeps its looping flag; it does not
    // clear the playback.
    EXPECT_TRUE(io().playback().paused);

    deleteAll->deleteAllCompressedFramePlayerAnimationsAndFramesWithTarget(0x12);
    // Animation 1 is gone by now, so this second play must be answered with an error and leave the
    // playback at None.
    play->playCompressedFramePlayerAnimationWithLoopOptionWithAnimationIndex(1, false, 0x12);
    rig.core.queue.advance(1s);
    EXPECT_TRUE(io().frames().empty());
    EXPECT_EQ(io().playback().kind, SimMatrixPlayback::Kind::None);
    ASSERT_EQ(playHeard.calls().size(), 2U);
    ASSERT_TRUE(playHeard.calls()[1].error.has_value());
}

}  // namespace
}  // namespace kdr::test
