// The colour events of a running program, as a table of readings against a palette.
#include "app/program/runtime/CanvasColorMatch.h"

#include <gtest/gtest.h>

namespace kuldar {
namespace {

const std::vector<CanvasColorMatch::Entry> redAndBlue{{0, 255, 0, 0}, {1, 0, 0, 255}};

struct Reading {
    std::int32_t index;
    float confidence;
    // The red the event reports, -1 for no event; and the index held afterwards.
    std::int32_t eventRed;
    std::int32_t held;
};

void expectSequence(std::int32_t held, const std::vector<Reading>& readings)
{
    for (const Reading& reading : readings) {
        SCOPED_TRACE(testing::Message() << "index " << reading.index << " at " << reading.confidence);
        const CanvasColorMatch match = CanvasColorMatch::match(redAndBlue, reading.index, reading.confidence, held);
        EXPECT_EQ(match.event ? match.event->red : -1, reading.eventRed);
        EXPECT_EQ(match.heldIndex, reading.held);
        held = match.heldIndex;
    }
}

TEST(CanvasColorMatchTest, APaletteColourFiresOnceUntilAnotherIndexIsSeen)
{
    // Red, red again, blue too faint to count (the red is gone), red once more.
    expectSequence(-1, {{0, 0.9f, 255, 0}, {0, 0.95f, -1, 0}, {1, 0.5f, -1, -1}, {0, 0.8f, 255, 0}});
}

TEST(CanvasColorMatchTest, FaintOrMissingReadings)
{
    // The held colour seen faintly stays held; a reading without a colour (index 255, confidence
    // 0) lets it go, so it fires again when it is seen.
    expectSequence(0, {{0, 0.3f, -1, 0}, {255, 0.0f, -1, -1}, {0, 0.72f, 255, 0}});
    // At exactly the threshold nothing fires; an index outside the palette resets.
    expectSequence(-1, {{0, 0.71f, -1, -1}, {7, 0.99f, -1, -1}});
}

TEST(CanvasColorMatchTest, TheEventCarriesThePalettesColour)
{
    const CanvasColorMatch match = CanvasColorMatch::match(redAndBlue, 1, 0.9f, 0);
    ASSERT_TRUE(match.event);
    EXPECT_EQ(match.event->eventData(), (QVariantMap{{"r", 0}, {"g", 0}, {"b", 255}}));
    EXPECT_FALSE(CanvasColorMatch::match({}, 1, 0.9f, -1).event);
}

}  // namespace
}  // namespace kuldar
