// The drive controls of both generations: what each operation sends, byte for byte, through the
// toy class's own operations and to the processor that class chose.
#include "sdk/controls/KDRDriveControlV1.h"
#include "sdk/controls/KDRDriveControlV2.h"

#include "tests/sdk/controls/ControlTestToys.h"
#include "tests/sdk/support/RecordingToy.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kdr::test {
namespace {

// One operation and the commands it must cause, in sending order; an empty list demands silence. A
// SentCommand gives device, command, payload and target.
template <class Control>
struct DriveCase {
    std::string name;
    std::function<void(Control&)> operation;
    std::vector<SentCommand> sent;
};

class KDRDriveControlTest : public RecordingToyTest {
protected:
    // One control and one toy serve the whole table, so state such as aiming can carry over from
    // case to case. takeSent hands over what was recorded and starts afresh, which keeps each
    // comparison to its own operation.
    template <class Control, class Model>
    void expectEachCase(const std::shared_ptr<RecordingToy<Model>>& toy, const std::vector<DriveCase<Control>>& cases)
    {
        const auto control = Control::initWithToy(toy);
        for (const auto& one : cases) {
            one.operation(*control);
            EXPECT_EQ(toy->takeSent(), one.sent) << one.name;
        }
    }
};

TEST_F(KDRDriveControlTest, VersionOneOperationsSendTheRobotDeviceCommands)
{
    using V1 = KDRDriveControlV1;
    // The roll payload is speed, heading with the high byte first, a mode byte and a reverse byte.
    // A reverse adds 180 and then wraps: 270 gives 450, which is 90. For 65500 the sum 65680 first
    // overflows 16 bits to 144, which is already below 360. Stop and set heading skip the wrap, so
    // 400 goes out as 0x0190.
    const std::vector<DriveCase<V1>> cases{
        {"roll start wraps 360 to 0", [](V1& c) { c.rollStartWithHeading(360, 100); }, {{0x02, 0x30, {100, 0, 0, 1, 0}, 255}}},
        {"reverse of 270 is 90", [](V1& c) { c.rollReverseStartWithHeading(270, 50); }, {{0x02, 0x30, {50, 0, 90, 1, 1}, 255}}},
        {"reverse adds the half turn on 16 bits", [](V1& c) { c.rollReverseStartWithHeading(65500, 50); },
         {{0x02, 0x30, {50, 0, 144, 1, 1}, 255}}},
        {"stop keeps the heading as given", [](V1& c) { c.rollStopWithHeading(400); }, {{0x02, 0x30, {0, 0x01, 0x90, 0, 0}, 255}}},
        {"set heading turns in place", [](V1& c) { c.setHeading(400); }, {{0x02, 0x30, {0, 0x01, 0x90, 2, 0}, 255}}},
        {"reset heading", [](V1& c) { c.resetHeading(); }, {{0x02, 0x01, {0, 0}, 255}}},
        {"raw motor modes above 4 become 4", [](V1& c) { c.setRawMotorsWithLeftMode(7, 10, 2, 20); },
         {{0x02, 0x33, {4, 10, 2, 20}, 255}}},
        {"stabilisation", [](V1& c) { c.setStabilizationEnabled(true); }, {{0x02, 0x02, {1}, 255}}},
        {"aim start lights the back LED", [](V1& c) { c.aimStart(); }, {{0x02, 0x21, {255}, 255}}},
        {"aim stop darkens it and resets the heading", [](V1& c) { c.aimStop(); },
         {{0x02, 0x21, {0}, 255}, {0x02, 0x01, {0, 0}, 255}}},
    };
    expectEachCase(makeRecordingToy<V1TestToy>("TX-0001", KDRToyTypeTX4), cases);
}

TEST_F(KDRDriveControlTest, VersionTwoOperationsSendTheDriveDeviceCommands)
{
    using V2 = KDRDriveControlV2;
    // Here the roll payload ends in a single byte that is 1 for reverse. Stop and set heading wrap
    // too, so 400 becomes 40 where version one sends 400. Raw motor mode 3 falls back to 0 instead
    // of being capped as in version one.
    const std::vector<DriveCase<V2>> cases{
        {"roll start wraps 360 to 0", [](V2& c) { c.rollStartWithHeading(360, 100); }, {{0x16, 0x07, {100, 0, 0, 0}, 255}}},
        {"reverse of 270 is 90", [](V2& c) { c.rollReverseStartWithHeading(270, 50); }, {{0x16, 0x07, {50, 0, 90, 1}, 255}}},
        {"reverse adds the half turn on 16 bits", [](V2& c) { c.rollReverseStartWithHeading(65500, 50); },
         {{0x16, 0x07, {50, 0, 144, 1}, 255}}},
        {"stop drives at speed 0 towards the wrapped heading", [](V2& c) { c.rollStopWithHeading(400); },
         {{0x16, 0x07, {0, 0, 40, 0}, 255}}},
        {"set heading is the same as stop", [](V2& c) { c.setHeading(400); }, {{0x16, 0x07, {0, 0, 40, 0}, 255}}},
        {"reset heading resets yaw", [](V2& c) { c.resetHeading(); }, {{0x16, 0x06, {}, 255}}},
        {"raw motor modes other than 1 and 2 become 0", [](V2& c) { c.setRawMotorsWithLeftMode(3, 10, 2, 20); },
         {{0x16, 0x01, {0, 10, 2, 20}, 255}}},
        {"raw motor mode 1 stays", [](V2& c) { c.setRawMotorsWithLeftMode(1, 10, 0, 20); }, {{0x16, 0x01, {1, 10, 0, 20}, 255}}},
        {"stabilisation on", [](V2& c) { c.setStabilizationEnabled(true); }, {{0x16, 0x0C, {1}, 255}}},
        {"stabilisation off", [](V2& c) { c.setStabilizationEnabled(false); }, {{0x16, 0x0C, {0}, 255}}},
        {"a model without an aiming indicator lights nothing", [](V2& c) { c.aimStart(); }, {}},
        {"but still resets yaw when aiming ends", [](V2& c) { c.aimStop(); }, {{0x16, 0x06, {}, 255}}},
    };
    expectEachCase(makeRecordingToy<V2TestToy>("K4-1234", KDRToyTypeM4K4), cases);
}

TEST_F(KDRDriveControlTest, VersionTwoAimingLightsTheIndicatorOfTheModelNamed)
{
    struct Indicator {
        std::string name;
        SentCommand lit;
        SentCommand dark;
    };
    // The indicator of this model is two LEDs, 26 and 29, but the command addresses 30 of them:
    // mask 0x3FFFFFFF has bits 0 to 29 set and is followed by one value per LED, 34 bytes in
    // total.
    std::vector<uint8_t> qvxLit(30, 0);
    qvxLit[26] = qvxLit[29] = 255;
    // The first two use a 16-bit mask with one bit set, bit 3 for JW and bit 0 for ZU, and one
    // value. The KS mask 0x3F selects six LEDs at once, and its six values leave only the last one
    // lit.
    const std::vector<Indicator> indicators{
        {"JW-0001", {0x1A, 0x0E, {0x00, 0x08, 255}, 255}, {0x1A, 0x0E, {0x00, 0x08, 0}, 255}},
        {"ZU-0001", {0x1A, 0x0E, {0x00, 0x01, 255}, 255}, {0x1A, 0x0E, {0x00, 0x01, 0}, 255}},
        {"KS-0001", {0x1A, 0x1C, {0x3F, 0, 0, 0, 0, 0, 255}, 255}, {0x1A, 0x1C, {0x3F, 0, 0, 0, 0, 0, 0}, 255}},
        {"NX-0001", {0x1A, 0x1A, [&] {
                         std::vector<uint8_t> payload{0x3F, 0xFF, 0xFF, 0xFF};
                         payload.insert(payload.end(), qvxLit.begin(), qvxLit.end());
                         return payload;
                     }(), 255},
         {0x1A, 0x1A, [] {
              std::vector<uint8_t> payload{0x3F, 0xFF, 0xFF, 0xFF};
              payload.resize(34, 0);
              return payload;
          }(), 255}},
    };
    for (const auto& indicator : indicators) {
        // The type is unknown for each toy made here, so only the name can pick the indicator.
        const auto toy = makeRecordingToy<V2TestToy>(indicator.name, KDRToyTypeUnknown);
        const auto control = KDRDriveControlV2::initWithToy(toy);
        control->aimStart();
        EXPECT_TRUE(control->isAiming());
        control->aimStop();
        EXPECT_FALSE(control->isAiming());
        // Both calls are compared at once, which fixes the order: the indicator goes dark before
        // the yaw reset.
        EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{indicator.lit, indicator.dark, {0x16, 0x06, {}, 255}}))
            << indicator.name;
    }
}

// The test before sends the same KS indicator command to 255 with another toy class. Here the toy
// class names the targets, 0x11 for the LEDs and 0x12 for driving, and the control must leave them
// as they are.
TEST_F(KDRDriveControlTest, CommandsGoToTheProcessorTheToyClassChose)
{
    const auto toy = makeRecordingToy<KestTestToy>("KS-0001", KDRToyTypeKest);
    const auto control = KDRDriveControlV2::initWithToy(toy);
    control->aimStart();
    control->rollStartWithHeading(90, 128);
    control->aimStop();
    EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{
                                   {0x1A, 0x1C, {0x3F, 0, 0, 0, 0, 0, 255}, 0x11},
                                   {0x16, 0x07, {128, 0, 90, 0}, 0x12},
                                   {0x1A, 0x1C, {0x3F, 0, 0, 0, 0, 0, 0}, 0x11},
                                   {0x16, 0x06, {}, 0x12},
                               }));
}

TEST_F(KDRDriveControlTest, WhatTheToyLacksIsSkippedAndAToyThatHasGoneGetsNothing)
{
    const auto dark = makeRecordingToy<V1DarkTestToy>("TX-0002", KDRToyTypeTX4);
    const auto v1 = KDRDriveControlV1::initWithToy(dark);
    // Aiming is a state of the control, so it is kept even though this toy has no back LED to
    // light. Of the four calls only aimStop sends something, the heading reset.
    v1->aimStart();
    EXPECT_TRUE(v1->isAiming());
    v1->setRawMotorsWithLeftMode(1, 1, 1, 1);
    v1->setStabilizationEnabled(false);
    v1->aimStop();
    EXPECT_EQ(dark->takeSent(), (std::vector<SentCommand>{{0x02, 0x01, {0, 0}, 255}}));

    // The toy of the 8-bit mask lacks the 16-bit one that the TX-5D's indicator needs.
    const auto kestShaped = makeRecordingToy<KestTestToy>("JW-0001", KDRToyTypeTX5D);
    KDRDriveControlV2::initWithToy(kestShaped)->aimStart();
    EXPECT_TRUE(kestShaped->takeSent().empty());

    auto gone = makeRecordingToy<V2TestToy>("JW-0003", KDRToyTypeTX5D);
    const auto v2 = KDRDriveControlV2::initWithToy(gone);
    // Drops the last strong reference. The control holds its toy weakly, so it does not keep the
    // toy alive and the calls after this have nothing to send through.
    gone.reset();
    v2->aimStart();
    v2->rollStartWithHeading(10, 10);
    v2->aimStop();
    EXPECT_FALSE(v2->isAiming());
    EXPECT_TRUE(v2->toy().expired());
}

}  // namespace
}  // namespace kdr::test
