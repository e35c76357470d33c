#include "sdk/controls/KDRLedControlV2.h"

#include "sdk/commands/core/KDRDevice.h"
#include "sdk/commands/io/KDRIoLedCommands.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

// Where a command goes when the toy class leaves the target to its caller.
constexpr uint8_t kPrimaryProcessor = 0x11;

enum class MaskWidth { bits8, bits16, bits32 };

// The set-all-LEDs command chosen for a toy and where it goes.
struct MaskCommand {
    uint8_t command;
    MaskWidth width;
    uint8_t target;
};

// The plain form, whose target the toy class would choose, goes to no particular processor; the
// form with the caller's target to the primary processor.
template <class Cmd>
std::optional<MaskCommand> maskCommandIfOffered(const KDRToy& toy, MaskWidth width)
{
    if (toy.supportsCommand(Cmd::device, Cmd::command, KDRToyCommandForm::plain)) {
        return MaskCommand{Cmd::command, width, KDRDefaultTarget};
    }
    if (toy.supportsCommand(Cmd::device, Cmd::command, KDRToyCommandForm::withTarget)) {
        return MaskCommand{Cmd::command, width, kPrimaryProcessor};
    }
    return std::nullopt;
}

std::optional<MaskCommand> widestMaskCommand(const KDRToy& toy)
{
    if (auto chosen = maskCommandIfOffered<KDRIoSetAllLedsWith32BitMask>(toy, MaskWidth::bits32)) {
        return chosen;
    }
    if (auto chosen = maskCommandIfOffered<KDRIoSetAllLedsWith16BitMask>(toy, MaskWidth::bits16)) {
        return chosen;
    }
    return maskCommandIfOffered<KDRIoSetAllLedsWith8BitMask>(toy, MaskWidth::bits8);
}

std::size_t byteCountOf(MaskWidth width)
{
    switch (width) {
    case MaskWidth::bits32:
        return 4;
    case MaskWidth::bits16:
        return 2;
    case MaskWidth::bits8:
        return 1;
    }
    return 0;
}

// The mask bit an index selects: the index is read at the mask's width first, so a wide index
// can land on a low bit. None when the bit lies beyond the mask sent (an index of 17 on the
// 16-bit command).
std::optional<unsigned> maskBitOf(int64_t index, MaskWidth width)
{
    int32_t atWidth = 0;
    switch (width) {
    case MaskWidth::bits32:
        atWidth = static_cast<int32_t>(index);
        break;
    case MaskWidth::bits16:
        atWidth = static_cast<int16_t>(index);
        break;
    case MaskWidth::bits8:
        atWidth = static_cast<uint8_t>(index);
        break;
    }
    const auto bit = static_cast<unsigned>(atWidth & 31);
    if (bit >= 8 * byteCountOf(width)) {
        return std::nullopt;
    }
    return bit;
}

// The mask, most significant byte first; then one brightness per set bit in increasing bit
// order, which is how the robot hands them to its LEDs. A value whose LED the mask cannot select
// is not sent: it would shift every later value onto the wrong LED. Of two indexes that land on
// one bit, the later in index order wins.
std::vector<uint8_t> payloadOf(const std::map<int64_t, int64_t>& leds, MaskWidth width)
{
    std::map<unsigned, uint8_t> brightnessByBit;
    for (const auto& [index, brightness] : leds) {
        if (const auto bit = maskBitOf(index, width)) {
            brightnessByBit[*bit] = static_cast<uint8_t>(brightness);
        }
    }
    uint32_t mask = 0;
    for (const auto& [bit, brightness] : brightnessByBit) {
        mask |= uint32_t{1} << bit;
    }
    const std::size_t maskBytes = byteCountOf(width);
    std::vector<uint8_t> payload;
    payload.reserve(maskBytes + brightnessByBit.size());
    for (std::size_t byte = maskBytes; byte-- > 0;) {
        payload.push_back(static_cast<uint8_t>(mask >> (8 * byte)));
    }
    for (const auto& [bit, brightness] : brightnessByBit) {
        payload.push_back(brightness);
    }
    return payload;
}

}  // namespace

std::shared_ptr<KDRLedControlV2> KDRLedControlV2::initWithToy(const std::shared_ptr<KDRToy>& toy)
{
    return std::make_shared<KDRLedControlV2>(toy);
}

KDRLedControlV2::KDRLedControlV2(std::weak_ptr<KDRToy> toy) : toy_(std::move(toy)) {}

void KDRLedControlV2::setLeds(const std::map<int64_t, int64_t>& leds)
{
    const auto toy = toy_.lock();
    if (!toy || leds.empty()) {
        return;
    }
    const auto chosen = widestMaskCommand(*toy);
    if (!chosen) {
        return;
    }
    toy->sendCommandWithDevice(KDRDevice::Io, chosen->command, payloadOf(leds, chosen->width), chosen->target);
}
