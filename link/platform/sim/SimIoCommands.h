#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kuldar {

class SimRobot;

struct SimRgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const SimRgb&) const = default;
};

// A frame of the compressed frame player: four bit planes of palette indexes.
struct SimMatrixFrame {
    std::array<uint64_t, 4> planes{};
    bool operator==(const SimMatrixFrame&) const = default;
};

struct SimMatrixAnimation {
    uint8_t speedFps = 0;
    bool fade = false;
    uint8_t colorCount = 0;
    std::vector<uint8_t> palette;
    uint16_t frameCount = 0;
    std::vector<uint16_t> frameIndexes;
};

// What the LED matrix shows: nothing, a saved animation or frame, or a text.
struct SimMatrixPlayback {
    enum class Kind { None, Animation, Frame, Text };
    Kind kind = Kind::None;
    uint16_t index = 0;
    bool looping = false;
    bool paused = false;
    std::string text;
};

// The input and output device of the version 2 robots: its LEDs (one by one or by bit mask, and
// the idle animation), its audio volume and colour palettes, and its 8 x 8 LED matrix with the
// compressed frame player's frames, animations and playback. A payload of the wrong length is
// answered "bad data length" and changes nothing; a pixel outside the matrix, or a frame or
// animation that is not saved, "bad parameter value".
class SimIoCommands {
public:
    static constexpr int kMatrixSide = 8;

    void install(SimRobot& robot);

    // LED n's colour from "set LED", or its brightness from a set-all-LEDs mask.
    std::optional<SimRgb> ledColor(uint8_t led) const;
    std::optional<uint8_t> ledBrightness(uint8_t led) const;
    bool isIdleLedAnimationRunning() const { return idleAnimation_; }
    uint8_t audioVolume() const { return volume_; }
    const std::vector<uint8_t>& activeColorPalette() const { return palette_; }

    SimRgb pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * kMatrixSide + x)]; }
    const std::map<uint16_t, SimMatrixFrame>& frames() const { return frames_; }
    const std::map<uint8_t, SimMatrixAnimation>& animations() const { return animations_; }
    const SimMatrixPlayback& playback() const { return playback_; }
    uint8_t frameRotation() const { return rotation_; }
    uint8_t overriddenSpeedFps() const { return overrideSpeed_; }
    uint8_t overriddenFadeOption() const { return overrideFade_; }

private:
    void installLeds(SimRobot& robot);
    void installAudioAndPalettes(SimRobot& robot);
    void installDrawing(SimRobot& robot);
    void installFramePlayer(SimRobot& robot);
    void installPlayback(SimRobot& robot);
    bool setByMask(uint32_t mask, const std::vector<uint8_t>& values, std::size_t offset);
    void fill(int x0, int y0, int x1, int y1, SimRgb color);
    void line(int x0, int y0, int x1, int y1, SimRgb color);

    std::map<uint8_t, SimRgb> ledColors_;
    std::map<uint8_t, uint8_t> ledBrightness_;
    bool idleAnimation_ = false;
    uint8_t volume_ = 0;
    std::vector<uint8_t> palette_;
    std::map<uint64_t, std::vector<uint8_t>> savedPalettes_;
    std::array<SimRgb, kMatrixSide * kMatrixSide> pixels_{};
    std::map<uint16_t, SimMatrixFrame> frames_;
    std::map<uint8_t, SimMatrixAnimation> animations_;
    SimMatrixPlayback playback_;
    uint8_t rotation_ = 0;
    uint8_t overrideSpeed_ = 0;
    uint8_t overrideFade_ = 0;
};

}  // namespace kuldar
