/*
 * Holds the fixed table of services that each processor of the rover can stream. The processor
 * number selects one of two builders, and each of them chains calls on a filler that creates all
 * the slots first, puts services into them by token and finally hands the slots over. The names,
 * value ranges and attribute order set here decide how streamed bytes are later cut up and scaled.
 */
#include "sdk/streaming/KDRQvxStreamingServiceBuilder.h"

#include "sdk/sensors/KDRSensorScale.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint8_t kNordic = 0x11;
constexpr uint8_t kSt = 0x12;
constexpr uint8_t kTokens = 4;
// The scale of the locator, velocity and speed readings.
constexpr double kHundredfold = 100.0;
// This is 2^32 - 1, the largest count that 32 bits can hold.
constexpr double kRawMaximum32 = 4294967295.0;

using Attribute = KDRStreamingServiceAttribute;
using Attributes = std::vector<Attribute>;

// The name must be a key of the data size table; the result refers to the object the table points
// to, not to a copy made here.
const KDRStreamingDataSize& sized(const char* name)
{
    return *KDRStreamingDataSize::getStreamingDataSizes().at(std::string(name));
}

// Attributes 0, 1, ... with the given names, all of one range and block.
Attributes axes(std::initializer_list<const char*> names, double minimum, double maximum,
                const Attribute::ModifierBlock& block = {})
{
    Attributes attributes;
    uint32_t index = 0;
    for (const char* name : names) {
        attributes.emplace_back(index++, name, minimum, maximum, block);
    }
    return attributes;
}

// Creates the slots in token order, so the slot of token t sits at position t - 1. Slots that get
// no service stay in the result: token 4 on both processors, and token 3 on the nordic one as
// well.
class SlotFiller {
public:
    explicit SlotFiller(uint8_t processor) : processor_(processor)
    {
        for (uint8_t token = 1; token <= kTokens; ++token) {
            slots_.push_back(std::make_shared<KDRStreamingServiceSlot>(token, processor));
        }
    }

    // The token must be 1 to 4. Token 2 gives position 1, while token 0 wraps round to a huge
    // position, which the checked access rejects just as it does token 5. The index identifies the
    // service within its processor and need not follow the slot order.
    SlotFiller& add(uint8_t token, uint16_t index, std::string name, const char* dataSize, const Attributes& attributes)
    {
        auto service = std::make_shared<const KDRStreamingService>(index, std::move(name), sized(dataSize),
                                                                   attributes, processor_);
        slots_.at(token - 1U)->addStreamingService(service);
        return *this;
    }

    // Moves the slots out, so it has to be the last call on a filler.
    KDRStreamingServiceSlots take() { return std::move(slots_); }

private:
    uint8_t processor_;
    KDRStreamingServiceSlots slots_;
};

}  // namespace

std::optional<KDRStreamingServiceSlots> KDRQvxStreamingServiceBuilder::buildStreamingServiceSlotsForProcessor(
    uint8_t processor)
{
    switch (processor) {
    case kNordic:
        return buildNordicStreamingServiceSlots();
    case kSt:
        return buildStStreamingServiceSlots();
    default:
        return std::nullopt;
    }
}

KDRStreamingServiceSlots KDRQvxStreamingServiceBuilder::buildNordicStreamingServiceSlots()
{
    // The first four attributes take indexes 0 to 3 and share one range; confidence has its own
    // range and is therefore added by hand with the next free index, 4.
    Attributes color = axes({"r", "g", "b", "index"}, 0, 255);
    color.emplace_back(4, "confidence", 0.0, 1.0);
    return SlotFiller(kNordic)
        .add(1, 3, "colorDetection", "8bit", color)
        .add(2, 10, "ambientLight", "32bit", axes({"light"}, 0, 120000.0))
        .take();
}

KDRStreamingServiceSlots KDRQvxStreamingServiceBuilder::buildStStreamingServiceSlots()
{
    // The three angles do not share one range, as roll covers only half the span of the others, so
    // they are listed one by one instead of through axes.
    const Attributes imu{{0, "pitch", -180.0, 180.0}, {1, "roll", -90.0, 90.0}, {2, "yaw", -180.0, 180.0}};
    const auto hundredfold = KDRSensorMultiplyBy(kHundredfold);
    // The core time reads its raw count; the maximum does not matter, as it makes no reading.
    return SlotFiller(kSt)
        .add(1, 0, "quaternion", "32bit", axes({"w", "x", "y", "z"}, -1.0, 1.0))
        .add(1, 1, "imu", "32bit", imu)
        .add(1, 2, "accelerometer", "32bit", axes({"x", "y", "z"}, -16.0, 16.0))
        .add(1, 4, "gyroscope", "32bit", axes({"x", "y", "z"}, -2000.0, 2000.0))
        .add(2, 6, "locator", "32bit", axes({"x", "y"}, -16000, 16000, hundredfold))
        .add(2, 7, "velocity", "32bit", axes({"x", "y"}, -5.0, 5.0, hundredfold))
        .add(2, 8, "speed", "32bit", axes({"speed"}, 0.0, 5.0, hundredfold))
        .add(3, 5, "coreTimeLower", "32bit", axes({"timeLower"}, 0, kRawMaximum32))
        .add(3, 9, "coreTimeUpper", "32bit", axes({"timeUpper"}, 0, kRawMaximum32))
        .take();
}
