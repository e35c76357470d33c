#pragma once

#include <QVariantMap>

#include <cstdint>
#include <optional>
#include <vector>

namespace kuldar {

// The colour events of a running program: a colour of the program's palette fires once when the
// sensor first reports its index with a confidence above 0.71, and again only after the sensor
// has reported another index (which resets the held index to -1) or after the program started.
// The event carries the palette's colour, not the sensor's reading.
struct CanvasColorMatch {
    static constexpr double confidenceThreshold = 0.71;

    // A colour the program listens for, at its index in the robot's palette.
    struct Entry {
        std::int32_t index = 0;
        std::int32_t red = 0;
        std::int32_t green = 0;
        std::int32_t blue = 0;
        // The "onColor" event's data: "r", "g", "b".
        QVariantMap eventData() const;
    };

    // The colour to report, if any, and the index to hold afterwards.
    std::optional<Entry> event;
    std::int32_t heldIndex = -1;

    // One reading: the packet's colour index and confidence against the palette and the index
    // held so far.
    static CanvasColorMatch match(const std::vector<Entry>& palette, std::int32_t packetIndex, float confidence,
                                  std::int32_t heldIndex);
};

}  // namespace kuldar
