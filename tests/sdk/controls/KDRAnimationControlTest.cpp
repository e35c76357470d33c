// The LED-matrix animation upload: what goes to the robot, byte for byte and in order, and what
// the robot's answers tell the listeners.
#include "sdk/controls/KDRAnimationControl.h"

#include "tests/sdk/controls/ControlTestToys.h"
#include "tests/sdk/controls/UploadEvents.h"
#include "tests/sdk/support/RecordingToy.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

namespace kdr::test {
namespace {

using Planes = std::array<uint64_t, 4>;

// The index takes two bytes and the four planes follow in order, high byte first throughout, so
// planeBytes 8 gives 34 bytes and 2 gives 10. Plane bits above 8 * planeBytes are never reached by
// the shifts and so stay out of the payload.
std::vector<uint8_t> framePayload(uint16_t index, const Planes& planes, int planeBytes)
{
    std::vector<uint8_t> payload{static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(index)};
    for (const auto plane : planes) {
        for (int byte = planeBytes - 1; byte >= 0; --byte) {
            payload.push_back(static_cast<uint8_t>(plane >> (8 * byte)));
        }
    }
    return payload;
}

SentCommand frame64(uint16_t index, const Planes& planes = {})
{
    return {0x1A, 0x30, framePayload(index, planes, 8), 0x12};
}

// Row 0 is the top row of the matrix. The default colour 0 leaves the frame blank. Neither row nor
// column is checked, so both must be less than side.
KDRFrame squareFrame(std::size_t side, std::size_t row = 0, std::size_t column = 0, uint8_t colorIndex = 0)
{
    std::vector<std::vector<uint8_t>> pixels(side, std::vector<uint8_t>(side, 0));
    pixels[row][column] = colorIndex;
    return KDRFrame(std::move(pixels));
}

KDRAnimation blankAnimation(std::size_t frames, int32_t speed = 10, std::vector<KDRAnimation::Color> palette = {})
{
    return KDRAnimation(speed, false, std::move(palette), std::vector<KDRFrame>(frames, squareFrame(8)));
}

// The recording toy keeps what the control sends, and answers come only when a test plays them in.
// The toy is declared before the control because members are initialised in that order and
// initWithToy needs it.
class KDRAnimationControlTest : public RecordingToyTest {
protected:
    KDRAnimationControlTest()
    {
        // Listening twice must not double any event.
        control->initializeOnConnect();
        control->initializeOnConnect();
        // One object listens for the three kinds of event, so its list also shows the order
        // between frames, animations and the set.
        control->addAnimationFrameSavedResponseListener(events);
        control->addAnimationSavedResponseListener(events);
        control->addAnimationSetSavedResponseListener(events);
    }

    void cleared() { toy->respond(0x1A, 0x35, {}, 0x12); }
    // This answer carries no frame index. The index in the event has to come from the control's
    // own record of the frames it sent, so answers count in sending order.
    void frameStored() { toy->respond(0x1A, 0x30, {}, 0x12); }
    void headerStored(uint8_t index) { toy->respond(0x1A, 0x41, {index}, 0x12); }

    const std::shared_ptr<RecordingToy<KestTestToy>> toy = makeRecordingToy<KestTestToy>("KS-0001", KDRToyTypeKest);
    const std::shared_ptr<KDRAnimationControl> control = KDRAnimationControl::initWithToy(toy);
    const std::shared_ptr<UploadEvents> events = std::make_shared<UploadEvents>();
};

TEST_F(KDRAnimationControlTest, EachAnimationGoesOutAsFramesAssignmentAndHeaderAndTheSetSettlesLast)
{
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    control->saveAnimations({
        KDRAnimation(10, true, {{1, 0.5, 0}}, std::vector<KDRFrame>(3, squareFrame(8))),
        // A speed beyond a byte keeps its low 8 bits; colour components outside 0 to 1 are held at the ends.
        blankAnimation(2, 300, {{2, -1, notANumber}, {0, 0, 1}}),
    });
    // Frame numbers run on across the set: 0 to 2, then 3 and 4. An assignment holds the
    // animation's index, a 16-bit start position and the 16-bit frame indexes. A header holds
    // index, speed, fade, palette count, three bytes per colour and the 16-bit frame count. Speed
    // 300 goes out as 300 - 256 = 44, component 0.5 as 127.5 cut to 0x7F, and both -1 and NaN as
    // 0.
    EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{
                                   {0x1A, 0x35, {}, 0x12},
                                   frame64(0),
                                   frame64(1),
                                   frame64(2),
                                   {0x1A, 0x40, {0, 0, 0, 0, 0, 0, 1, 0, 2}, 0x12},
                                   {0x1A, 0x41, {0, 10, 1, 1, 0xFF, 0x7F, 0x00, 0, 3}, 0x12},
                                   frame64(3),
                                   frame64(4),
                                   {0x1A, 0x40, {1, 0, 0, 0, 3, 0, 4}, 0x12},
                                   {0x1A, 0x41, {1, 44, 0, 2, 0xFF, 0, 0, 0, 0, 0xFF, 0, 2}, 0x12},
                               }));

    for (int frame = 0; frame < 3; ++frame) frameStored();
    toy->respond(0x1A, 0x40, {}, 0x12);
    headerStored(0);
    EXPECT_EQ(events->take(),
              (std::vector<std::string>{"frame 0 saved", "frame 1 saved", "frame 2 saved", "animation 0 saved"}));
    frameStored();
    frameStored();
    toy->respond(0x1A, 0x40, {}, 0x12);
    headerStored(1);
    EXPECT_EQ(events->take(),
              (std::vector<std::string>{"frame 3 saved", "frame 4 saved", "animation 1 saved", "set saved"}));
}

TEST_F(KDRAnimationControlTest, PixelsMapToPlaneBitsColumnByColumnFromTheBottomRow)
{
    struct Case {
        std::string name;
        KDRFrame frame;
        Planes planes;
    };
    // Bit k of a pixel's colour index goes to plane k, so colour 5 sets planes 0 and 2. In an 8 x
    // 8 frame, row r and column c make pixel 8 * c + 7 - r: row 0, column 7 gives 63. In the
    // uneven frame the 4 becomes pixel 1, the 1 pixel 2 and the 2 pixel 3, while the 3 is not
    // sent.
    const std::vector<Case> wide{
        {"first element of the last row is pixel 0", squareFrame(8, 7, 0, 5), {1, 0, 1, 0}},
        {"first element of the first row is pixel 7", squareFrame(8, 0, 0, 5), {0x80, 0, 0x80, 0}},
        {"last element of the first row is pixel 63", squareFrame(8, 0, 7, 15),
         {1ULL << 63, 1ULL << 63, 1ULL << 63, 1ULL << 63}},
        // Column 0 walks three rows (the length of row 0), of which row 2 is missing.
        {"rows of different lengths", KDRFrame({{1, 2, 3}, {4}}), {0x4, 0x8, 0x2, 0}},
    };
    for (const auto& one : wide) {
        control->saveAnimationFrame(one.frame, 0x0102);
        EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{frame64(0x0102, one.planes)})) << one.name;
    }

    const auto rover = makeRecordingToy<RoverTestToy>("NX-0001", KDRToyTypeQVX);
    const auto roverControl = KDRAnimationControl::initWithToy(rover);
    auto eightBySix = squareFrame(8, 7, 1, 1);  // pixel 8
    auto pixels = eightBySix.pixels();
    pixels[0][2] = 1;  // pixel 23, beyond a 16-bit plane
    // In a 4 x 4 frame the columns are four pixels apart, so the last row of column 1 is pixel 4,
    // and colour 2 puts 0x10 in plane 1.
    const std::vector<Case> narrow{
        {"4 x 4", squareFrame(4, 3, 1, 2), {0, 0x10, 0, 0}},
        {"pixels beyond 16 are left out", KDRFrame(pixels), {0x0100, 0, 0, 0}},
    };
    for (const auto& one : narrow) {
        roverControl->saveAnimationFrame(one.frame, 3);
        EXPECT_EQ(rover->takeSent(), (std::vector<SentCommand>{{0x1A, 0x4D, framePayload(3, one.planes, 2), 0x11}}))
            << one.name;
    }
}

TEST_F(KDRAnimationControlTest, MoreThan150FramesAreAssignedInPieces)
{
    control->saveAnimations({blankAnimation(151)});
    std::vector<SentCommand> assignments;
    for (const auto& sent : toy->takeSent()) {
        if (sent.command == 0x40) assignments.push_back(sent);
    }
    // The three leading bytes are animation 0 and start position 0. The second piece starts at
    // position 150 and carries the one frame left, index 150.
    std::vector<uint8_t> first{0, 0, 0};
    for (uint16_t index = 0; index < 150; ++index) {
        first.insert(first.end(), {static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(index)});
    }
    EXPECT_EQ(assignments, (std::vector<SentCommand>{{0x1A, 0x40, first, 0x12},
                                                      {0x1A, 0x40, {0, 0, 150, 0, 150}, 0x12}}));
}

TEST_F(KDRAnimationControlTest, RobotErrorsReachTheListenersAndANewUploadIsNotPairedWithLeftovers)
{
    control->saveAnimations({blankAnimation(1), blankAnimation(1)});
    cleared();
    toy->fail(0x1A, 0x30, 7, 0x12);
    // A failed frame does not stop its animation from being reported as saved. Animation 1 stays
    // unanswered, so the set is not settled.
    headerStored(0);
    // The rest of the answers are lost.
    EXPECT_EQ(events->take(), (std::vector<std::string>{"frame 0 failed 7", "animation 0 saved"}));

    // Once the new upload's delete-all is answered, nothing more of the last one can come.
    control->saveAnimations({blankAnimation(1)});
    cleared();
    // The upload before this one was left waiting for its frame 1. Hearing frame 0 here shows that
    // its list of waiting frames was dropped.
    frameStored();
    headerStored(0);
    EXPECT_EQ(events->take(), (std::vector<std::string>{"frame 0 saved", "animation 0 saved", "set saved"}));

    control->saveAnimations({blankAnimation(1)});
    cleared();
    frameStored();
    toy->fail(0x1A, 0x41, 7, 0x12);
    EXPECT_EQ(events->take(), (std::vector<std::string>{"frame 0 saved", "animation 0 failed 7", "set failed 7"}));
}

TEST_F(KDRAnimationControlTest, AnEmptySetOnlyClearsTheRobotAndStrayAnswersReachNoOne)
{
    control->saveAnimations({});
    EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{{0x1A, 0x35, {}, 0x12}}));
    // With nothing uploaded there is no frame or animation to match these answers to, and the
    // empty set itself is not reported as saved.
    frameStored();
    headerStored(0);
    EXPECT_TRUE(events->lines.empty());

    std::deque<uint16_t> list{4, 5};
    EXPECT_EQ(KDRAnimationControl::deque(list), 4);
    EXPECT_EQ(KDRAnimationControl::deque(list), 5);
    EXPECT_EQ(KDRAnimationControl::deque(list), std::nullopt);
}

}  // namespace
}  // namespace kdr::test
