#pragma once

#include "sdk/controls/KDRFrame.h"

#include <cstdint>
#include <utility>
#include <vector>

// An LED-matrix animation as a robot's frame player keeps it: its frames, a palette of at most 16
// colours that the frames' pixels index, a speed and whether it fades between frames.
class KDRAnimation {
public:
    // Components from 0 to 1.
    struct Color {
        double red = 0;
        double green = 0;
        double blue = 0;
    };

    // Speed in frames per second.
    KDRAnimation(int32_t speed, bool isTransitioning, std::vector<Color> palette, std::vector<KDRFrame> frames)
        : speed_(speed), transitioning_(isTransitioning), palette_(std::move(palette)), frames_(std::move(frames))
    {
    }

    int32_t speed() const { return speed_; }
    bool isTransitioning() const { return transitioning_; }
    const std::vector<Color>& palette() const { return palette_; }
    const std::vector<KDRFrame>& frames() const { return frames_; }

private:
    int32_t speed_;
    bool transitioning_;
    std::vector<Color> palette_;
    std::vector<KDRFrame> frames_;
};
