// The LED controls: the version 2 control's choice of mask command, its payload and its target;
// the version 1 control only refers to its toy.
#include "sdk/controls/KDRLedControlV1.h"
#include "sdk/controls/KDRLedControlV2.h"

#include "tests/sdk/controls/ControlTestToys.h"
#include "tests/sdk/support/RecordingToy.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kdr::test {
namespace {

using Leds = std::map<int64_t, int64_t>;

class KDRLedControlTest : public RecordingToyTest {
protected:
    template <class Model>
    static std::vector<SentCommand> sentFor(const Leds& leds)
    {
        const auto toy = makeRecordingToy<Model>("XX-0001", KDRToyTypeUnknown);
        KDRLedControlV2::initWithToy(toy)->setLeds(leds);
        return toy->takeSent();
    }
};

TEST_F(KDRLedControlTest, TheWidestMaskCommandTheToyOffersIsSentThroughTheToy)
{
    struct Variant {
        std::string name;
        std::function<std::vector<SentCommand>(const Leds&)> send;
        std::vector<SentCommand> sent;
    };
    const std::vector<Variant> variants{
        {"32 bits before 16 and 8", sentFor<V2TestToy>, {{0x1A, 0x1A, {0, 0, 0, 0x05, 0xFF, 0x80}, 255}}},
        {"16 bits before 8", sentFor<V2Mask16TestToy>, {{0x1A, 0x0E, {0, 0x05, 0xFF, 0x80}, 255}}},
        // The toy class would send its own 8-bit operation to processor 17; the control does not.
        {"8 bits, offered plainly", sentFor<KestTestToy>, {{0x1A, 0x1C, {0x05, 0xFF, 0x80}, 255}}},
        {"offered only with the caller's target", sentFor<RoverTestToy>, {{0x1A, 0x1A, {0, 0, 0, 0x05, 0xFF, 0x80}, 0x11}}},
        {"no mask command at all", sentFor<V1TestToy>, {}},
    };
    for (const auto& variant : variants) {
        EXPECT_EQ(variant.send(Leds{{0, 255}, {2, 128}}), variant.sent) << variant.name;
    }
}

TEST_F(KDRLedControlTest, MaskBitsAndValuesFollowTheIndexesAtTheMasksWidth)
{
    // Values in index order, cut to 8 bits.
    EXPECT_EQ(sentFor<KestTestToy>(Leds{{2, 10}, {0, 300}}), (std::vector<SentCommand>{{0x1A, 0x1C, {0x05, 44, 10}, 255}}));
    // Read at 8 bits, 256 lands on bit 0.
    EXPECT_EQ(sentFor<KestTestToy>(Leds{{256, 7}}), (std::vector<SentCommand>{{0x1A, 0x1C, {0x01, 7}, 255}}));
}

// The robot gives the values to the selected LEDs in increasing bit order, one each: a value
// without a bit, or out of bit order, lights the wrong LED.
TEST_F(KDRLedControlTest, OneValueGoesOutForEachSelectedLedInBitOrder)
{
    // An index beyond 16 bits selects nothing on the 16-bit command, and its value stays home.
    EXPECT_EQ(sentFor<V2Mask16TestToy>(Leds{{0, 1}, {17, 2}, {3, 4}}),
              (std::vector<SentCommand>{{0x1A, 0x0E, {0x00, 0x09, 1, 4}, 255}}));
    EXPECT_EQ(sentFor<V2Mask16TestToy>(Leds{{17, 2}}), (std::vector<SentCommand>{{0x1A, 0x0E, {0x00, 0x00}, 255}}));
    // 33 lands on bit 1 and -1 on bit 31: bit 1's value comes first.
    EXPECT_EQ(sentFor<V2TestToy>(Leds{{33, 1}, {-1, 2}}),
              (std::vector<SentCommand>{{0x1A, 0x1A, {0x80, 0, 0, 0x02, 1, 2}, 255}}));
    // Two indexes on one bit send one value, the later one's.
    EXPECT_EQ(sentFor<KestTestToy>(Leds{{1, 5}, {257, 6}}), (std::vector<SentCommand>{{0x1A, 0x1C, {0x02, 6}, 255}}));
}

TEST_F(KDRLedControlTest, NothingIsSentForNoLedsOrAToyThatHasGone)
{
    EXPECT_TRUE(sentFor<V2TestToy>(Leds{}).empty());

    auto toy = makeRecordingToy<V2TestToy>("JW-0001", KDRToyTypeTX5D);
    const auto control = KDRLedControlV2::initWithToy(toy);
    const auto v1 = KDRLedControlV1::initWithToy(toy);
    EXPECT_EQ(v1->toy().lock(), toy);
    toy.reset();
    control->setLeds(Leds{{0, 1}});
    EXPECT_TRUE(v1->toy().expired());
}

}  // namespace
}  // namespace kdr::test
