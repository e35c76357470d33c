#include "app/program/runtime/CanvasColorMatch.h"

namespace kuldar {

QVariantMap CanvasColorMatch::Entry::eventData() const
{
    return {{QStringLiteral("r"), red}, {QStringLiteral("g"), green}, {QStringLiteral("b"), blue}};
}

CanvasColorMatch CanvasColorMatch::match(const std::vector<Entry>& palette, std::int32_t packetIndex, float confidence,
                                         std::int32_t heldIndex)
{
    const bool confident = double(confidence) > confidenceThreshold;
    bool seenConfidently = false;
    for (const Entry& entry : palette) {
        if (entry.index != packetIndex) continue;
        if (confident && packetIndex != heldIndex) return {entry, packetIndex};
        seenConfidently = seenConfidently || confident;
    }
    // Another index than the one held, and not a confident sighting of a palette colour: the
    // held colour is gone, so it fires again when it comes back.
    if (packetIndex != heldIndex && !seenConfidently) return {std::nullopt, -1};
    return {std::nullopt, heldIndex};
}

}  // namespace kuldar
