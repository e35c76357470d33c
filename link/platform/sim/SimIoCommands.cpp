/*
 * Simulates the LEDs, sound volume, palettes and LED matrix of a robot by storing what the
 * commands set, for others to read back. install() registers handlers in five groups; withLength()
 * or atLeast() checks the payload size before a Fields reader takes it apart. Drawing, frame
 * player and playback commands share playback_: drawing or starting something replaces it whole,
 * so no flag of the previous playback survives. Frames and animations must be stored before they
 * can be played. The handlers capture this object, which must outlive them.
 */
#include "link/platform/sim/SimIoCommands.h"

#include "link/platform/sim/SimRobot.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <functional>
#include <utility>

namespace kuldar {

namespace {

constexpr uint8_t kIo = 0x1A;
constexpr uint8_t kSetLed = 4, kPlayAudio = 7, kSetVolume = 8, kGetVolume = 9, kStopAudio = 10, kMask16 = 14,
                  kIdleAnimation = 25, kMask32 = 26, kMask8 = 28, kGetPalette = 68, kSetPalette = 69,
                  kIdentifyColor = 70, kLoadPalette = 71, kSavePalette = 72, kReleaseLeds = 78;
constexpr uint8_t kPixel = 45, kAllPixels = 46, kOneColor = 47, kFrame64 = 48, kAnimation = 49, kPlayAnimation = 50,
                  kPlayFrame = 51, kListFrames = 52, kDeleteAll = 53, kPause = 54, kResume = 55, kReset = 56,
                  kOverride = 57, kRotation = 58, kText = 59, kTextEnded = 60, kLine = 61, kFill = 62,
                  kAssignFrames = 64, kAnimationHeader = 65, kCharacter = 66, kPlayLooping = 67, kFrame16 = 77;
constexpr uint8_t kBadDataLength = 0x05, kBadParameter = 0x07;
// In bytes: sixteen colours of three bytes.
constexpr std::size_t kMaxPalette = 48;
constexpr int kSide = SimIoCommands::kMatrixSide;

SimAnswer ack(std::vector<uint8_t> data = {}) { return SimAnswer{SimAnswer::kSuccess, std::move(data), {}}; }
SimAnswer failure(uint8_t code) { return SimAnswer{code, {}, {}}; }

// The fields of a payload whose length has been checked.
class Fields {
public:
    explicit Fields(const std::vector<uint8_t>& data) : data_(data) {}
    // Unchecked, like the other reads: the length given to withLength() or atLeast() must cover
    // what the action takes.
    uint8_t u8() { return data_[at_++]; }
    uint16_t u16() {
        const uint16_t high = u8();
        return static_cast<uint16_t>(high << 8 | u8());
    }
    uint64_t u64() {
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value = value << 8 | u8();
        return value;
    }
    // The braces matter: they guarantee that the reads run left to right, which call parentheses
    // would not.
    SimRgb rgb() { return SimRgb{u8(), u8(), u8()}; }
    std::size_t remaining() const { return data_.size() - at_; }
    std::vector<uint8_t> take(std::size_t count) {
        std::vector<uint8_t> bytes(data_.begin() + static_cast<std::ptrdiff_t>(at_),
                                   data_.begin() + static_cast<std::ptrdiff_t>(at_ + count));
        at_ += count;
        return bytes;
    }
    // Reads pairs to the end of the payload; an odd last byte is left unread.
    std::vector<uint16_t> u16s() {
        std::vector<uint16_t> values;
        while (remaining() >= 2) values.push_back(u16());
        return values;
    }

private:
    const std::vector<uint8_t>& data_;
    std::size_t at_ = 0;
};

using Action = std::function<SimAnswer(Fields&, const SimCommand&)>;

// Exactly `length` bytes, or at least that many when `orMore`.
SimResponder::Handler withLength(std::size_t length, Action action, bool orMore = false) {
    // Captures by copy, as the handler is called long after this function has returned. Unlike in
    // the drive commands, the action supplies the answer itself and may refuse the values.
    return [=](const SimCommand& command) -> std::optional<SimAnswer> {
        const bool fits = orMore ? command.data.size() >= length : command.data.size() == length;
        if (!fits) return failure(kBadDataLength);
        Fields fields(command.data);
        return action(fields, command);
    };
}

SimResponder::Handler atLeast(std::size_t length, Action action) { return withLength(length, std::move(action), true); }

// Guards the pixel index y * kSide + x: an x beyond the side would land in another row, a y beyond
// it outside the matrix.
bool onMatrix(int x, int y) { return x >= 0 && y >= 0 && x < kSide && y < kSide; }

}  // namespace

void SimIoCommands::install(SimRobot& robot) {
    if (robot.model().apiVersion < 2) return;
    installLeds(robot);
    installAudioAndPalettes(robot);
    installDrawing(robot);
    installFramePlayer(robot);
    installPlayback(robot);
}

std::optional<SimRgb> SimIoCommands::ledColor(uint8_t led) const {
    // Nothing is returned for an LED that has not been set, or has been released since, which
    // differs from one set to black.
    const auto found = ledColors_.find(led);
    return found == ledColors_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<uint8_t> SimIoCommands::ledBrightness(uint8_t led) const {
    const auto found = ledBrightness_.find(led);
    return found == ledBrightness_.end() ? std::nullopt : std::optional(found->second);
}

// One value for each set bit, in increasing bit order; a count that does not match changes nothing.
bool SimIoCommands::setByMask(uint32_t mask, const std::vector<uint8_t>& data, std::size_t offset) {
    // The count is compared before anything is stored. Mask 0x05 needs two values: the first goes
    // to LED 0, the second to LED 2. The caller guarantees that data holds at least offset bytes,
    // or the subtraction would wrap around.
    if (data.size() - offset != static_cast<std::size_t>(std::popcount(mask))) return false;
    for (uint8_t led = 0; led < 32; ++led) {
        if (mask & (uint32_t{1} << led)) ledBrightness_[led] = data[offset++];
    }
    idleAnimation_ = false;
    return true;
}

void SimIoCommands::installLeds(SimRobot& robot) {
    SimResponder& responder = robot.responder();
    responder.add(kIo, kSetLed, withLength(4, [this](Fields& f, const SimCommand&) {
        const uint8_t led = f.u8();
        ledColors_[led] = f.rgb();
        idleAnimation_ = false;
        return ack();
    }));
    // One handler for the three mask widths, differing in the number of mask bytes before the
    // brightness values.
    const auto byMask = [this](std::size_t maskBytes) {
        return atLeast(maskBytes, [this, maskBytes](Fields& f, const SimCommand& command) {
            uint32_t mask = 0;
            // Most significant byte first: the mask bytes 01 00 select LED 8.
            for (std::size_t i = 0; i < maskBytes; ++i) mask = mask << 8 | f.u8();
            // setByMask() reads the values from the whole payload, so it gets the mask's length as
            // the offset.
            return setByMask(mask, command.data, maskBytes) ? ack() : failure(kBadDataLength);
        });
    };
    responder.add(kIo, kMask8, byMask(1));
    responder.add(kIo, kMask16, byMask(2));
    responder.add(kIo, kMask32, byMask(4));
    responder.add(kIo, kIdleAnimation, withLength(0, [this](Fields&, const SimCommand&) {
        idleAnimation_ = true;
        return ack();
    }));
    responder.add(kIo, kReleaseLeds, withLength(0, [this](Fields&, const SimCommand&) {
        // Forgets the settings instead of zeroing them, so both getters report nothing again. The
        // idle animation flag stays as it is.
        ledColors_.clear();
        ledBrightness_.clear();
        return ack();
    }));
}

void SimIoCommands::installAudioAndPalettes(SimRobot& robot) {
    SimResponder& responder = robot.responder();
    // Sound commands are checked for length and acknowledged, but no playing state is kept.
    responder.add(kIo, kPlayAudio, withLength(3, [](Fields&, const SimCommand&) { return ack(); }));
    responder.add(kIo, kStopAudio, withLength(0, [](Fields&, const SimCommand&) { return ack(); }));
    responder.add(kIo, kSetVolume, withLength(1, [this](Fields& f, const SimCommand&) {
        volume_ = f.u8();
        return ack();
    }));
    responder.add(kIo, kGetVolume, withLength(0, [this](Fields&, const SimCommand&) { return ack({volume_}); }));
    // Registered without withLength(), since any size up to the limit is taken. An empty payload
    // empties the palette.
    responder.add(kIo, kSetPalette, [this](const SimCommand& command) -> std::optional<SimAnswer> {
        if (command.data.size() > kMaxPalette) return failure(kBadDataLength);
        palette_ = command.data;
        return ack();
    });
    responder.add(kIo, kGetPalette, withLength(0, [this](Fields&, const SimCommand&) { return ack(palette_); }));
    // The report's layout is the robot's own; the simulated robot recognises no colour.
    responder.add(kIo, kIdentifyColor, withLength(4, [](Fields&, const SimCommand&) { return ack(); }));
    responder.add(kIo, kSavePalette, withLength(1, [this](Fields& f, const SimCommand&) {
        // Saves a copy, so later changes to the current palette do not reach the saved one. Saving
        // under the same number again replaces it.
        savedPalettes_[f.u8()] = palette_;
        return ack();
    }));
    responder.add(kIo, kLoadPalette, withLength(1, [this](Fields& f, const SimCommand&) {
        const auto found = savedPalettes_.find(f.u8());
        // An unknown number is refused and the current palette stays.
        if (found == savedPalettes_.end()) return failure(kBadParameter);
        palette_ = found->second;
        return ack();
    }));
}

void SimIoCommands::fill(int x0, int y0, int x1, int y1, SimRgb color) {
    // The corners may come in any order and are both included: (5,2) and (3,4) fill columns 3 to 5
    // of rows 2 to 4, nine pixels. The caller has checked that both are on the matrix.
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) pixels_[static_cast<std::size_t>(y * kSide + x)] = color;
    }
}

// Bresenham's line, both ends included.
void SimIoCommands::line(int x0, int y0, int x1, int y1, SimRgb color) {
    // dy is kept negative, so that error weighs both directions in one sum. From (0,0) to (2,1),
    // dx is 2, dy is -1 and error starts at 1; the pixels set are (0,0), (1,1) and (2,1).
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
    for (int error = dx + dy;;) {
        pixels_[static_cast<std::size_t>(y0 * kSide + x0)] = color;
        // Tested after the pixel is set, so the end point is drawn and a line of one point sets
        // one pixel.
        if (x0 == x1 && y0 == y1) return;
        // Computed once per pixel: both tests below must see the error from before either step,
        // and a diagonal move takes both.
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

void SimIoCommands::installDrawing(SimRobot& robot) {
    SimResponder& responder = robot.responder();
    // Ends whatever was playing and records the new kind. Handlers call it after their checks, so
    // a refused command leaves the playback alone.
    const auto drawn = [this](SimMatrixPlayback::Kind kind = SimMatrixPlayback::Kind::None) {
        playback_ = SimMatrixPlayback{};
        playback_.kind = kind;
        return ack();
    };
    responder.add(kIo, kPixel, withLength(5, [this, drawn](Fields& f, const SimCommand&) {
        const int x = f.u8(), y = f.u8();
        if (!onMatrix(x, y)) return failure(kBadParameter);
        pixels_[static_cast<std::size_t>(y * kSide + x)] = f.rgb();
        return drawn();
    }));
    responder.add(kIo, kAllPixels, withLength(3 * kSide * kSide, [this, drawn](Fields& f, const SimCommand&) {
        // Row by row from the top index: the second colour goes to x 1, y 0.
        for (auto& pixel : pixels_) pixel = f.rgb();
        return drawn();
    }));
    responder.add(kIo, kOneColor, withLength(3, [this, drawn](Fields& f, const SimCommand&) {
        pixels_.fill(f.rgb());
        return drawn();
    }));
    // Lines and filled rectangles share payload and checks: two corners, then the colour. With
    // both ends on the matrix, the pixels between them are on it too.
    const auto shape = [this, drawn](bool filled) {
        return withLength(7, [this, drawn, filled](Fields& f, const SimCommand&) {
            const int x0 = f.u8(), y0 = f.u8(), x1 = f.u8(), y1 = f.u8();
            if (!onMatrix(x0, y0) || !onMatrix(x1, y1)) return failure(kBadParameter);
            filled ? fill(x0, y0, x1, y1, f.rgb()) : line(x0, y0, x1, y1, f.rgb());
            return drawn();
        });
    };
    responder.add(kIo, kLine, shape(false));
    responder.add(kIo, kFill, shape(true));
    responder.add(kIo, kCharacter, withLength(4, [this, drawn](Fields& f, const SimCommand&) {
        // Skips the three colour bytes to reach the character; the colour is not kept.
        f.rgb();
        const auto answer = drawn(SimMatrixPlayback::Kind::Text);
        // Must follow drawn(), which would clear the text again.
        playback_.text = std::string(1, static_cast<char>(f.u8()));
        return answer;
    }));
    SimRobot* r = &robot;
    // A text that does not loop has scrolled by once the answer is out.
    responder.add(kIo, kText, atLeast(6, [this, r, drawn](Fields& f, const SimCommand& command) {
        f.take(4);
        const bool looping = f.u8() != 0;
        std::vector<uint8_t> text = f.take(f.remaining());
        // The text must end with a zero byte, which is dropped when it is stored: 48 69 00 is kept
        // as "Hi".
        if (text.back() != 0) return failure(kBadParameter);
        SimAnswer answer = drawn(SimMatrixPlayback::Kind::Text);
        playback_.text.assign(text.begin(), text.end() - 1);
        playback_.looping = looping;
        // Sent through afterSent so that the answer goes out before the message that the text has
        // ended. The processor is copied because the command may be gone by then.
        if (!looping) answer.afterSent = [r, processor = command.processor] { r->sendAsync(kIo, kTextEnded, {0}, processor); };
        return answer;
    }));
    responder.add(kIo, kRotation, withLength(1, [this](Fields& f, const SimCommand&) {
        const uint8_t rotation = f.u8();
        // Four rotations, 0 to 3. The value is only stored; the pixels are not moved.
        if (rotation > 3) return failure(kBadParameter);
        rotation_ = rotation;
        return ack();
    }));
}

void SimIoCommands::installFramePlayer(SimRobot& robot) {
    SimResponder& responder = robot.responder();
    responder.add(kIo, kFrame64, withLength(34, [this](Fields& f, const SimCommand&) {
        // Two index bytes are followed by 32 bytes, read as eight-byte planes. A frame already
        // stored under the index is overwritten.
        auto& frame = frames_[f.u16()];
        for (auto& plane : frame.planes) plane = f.u64();
        return ack();
    }));
    responder.add(kIo, kFrame16, withLength(10, [this](Fields& f, const SimCommand&) {
        const uint16_t index = f.u16();
        auto& frame = frames_[index];
        // The smaller frame has two-byte planes, eight bytes after the index, and goes into the
        // same store as the large ones. Both share one range of indexes.
        for (auto& plane : frame.planes) plane = f.u16();
        // The answer repeats the index, most significant byte first.
        return ack({static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(index)});
    }));
    // Reads what follows the animation's index in both commands that carry a header. The braces
    // below keep the three reads in payload order.
    const auto header = [](Fields& f) {
        SimMatrixAnimation animation{f.u8(), f.u8() != 0, f.u8(), {}, 0, {}};
        // Two bytes are held back for the frame count. In the shortest payload, 6 bytes, the index
        // and three header bytes leave just those two, so the palette is empty whatever colour
        // count is claimed. The least length of 6 also keeps the subtraction from wrapping around.
        animation.palette = f.take(std::min<std::size_t>(animation.colorCount * 3u, std::min(f.remaining() - 2, kMaxPalette)));
        animation.frameCount = f.u16();
        return animation;
    };
    responder.add(kIo, kAnimation, atLeast(6, [this, header](Fields& f, const SimCommand&) {
        const uint8_t index = f.u8();
        SimMatrixAnimation animation = header(f);
        // The rest of the payload is the frame list; the frames it names need not be stored yet.
        animation.frameIndexes = f.u16s();
        animations_[index] = std::move(animation);
        return ack({index});
    }));
    responder.add(kIo, kAnimationHeader, atLeast(6, [this, header](Fields& f, const SimCommand&) {
        const uint8_t index = f.u8();
        // Set aside because the new header replaces the whole entry: frames assigned earlier
        // survive a new header. For an unknown index the list is empty.
        auto frameIndexes = std::move(animations_[index].frameIndexes);
        animations_[index] = header(f);
        animations_[index].frameIndexes = std::move(frameIndexes);
        std::vector<uint8_t> saved;
        for (const auto& entry : animations_) saved.push_back(entry.first);
        return ack(std::move(saved));
    }));
    responder.add(kIo, kAssignFrames, atLeast(3, [this](Fields& f, const SimCommand&) {
        // Creates the animation if the index is new, so frames can be assigned before the header
        // arrives.
        auto& list = animations_[f.u8()].frameIndexes;
        const std::size_t start = f.u16();
        const auto indexes = f.u16s();
        // Grows the list but never shortens it. With 2 entries, start 4 and 3 new indexes it
        // becomes 7 long, and entries 2 and 3 are zero until they are assigned.
        if (list.size() < start + indexes.size()) list.resize(start + indexes.size());
        std::copy(indexes.begin(), indexes.end(), list.begin() + static_cast<std::ptrdiff_t>(start));
        return ack();
    }));
    responder.add(kIo, kListFrames, withLength(0, [this](Fields&, const SimCommand&) {
        std::vector<uint8_t> list;
        // Two bytes per frame index, most significant first.
        for (const auto& entry : frames_) list.insert(list.end(), {static_cast<uint8_t>(entry.first >> 8), static_cast<uint8_t>(entry.first)});
        return ack(std::move(list));
    }));
    responder.add(kIo, kDeleteAll, withLength(0, [this](Fields&, const SimCommand&) {
        frames_.clear();
        animations_.clear();
        // The playback must go as well, since it could name an animation or frame that no longer
        // exists. The pixels stay.
        playback_ = SimMatrixPlayback{};
        return ack();
    }));
}

void SimIoCommands::installPlayback(SimRobot& robot) {
    SimResponder& responder = robot.responder();
    // Shared by the plain and the looping command. An animation that is not stored is refused, and
    // what played before goes on.
    const auto playAnimation = [this](uint8_t index, bool looping) {
        if (!animations_.contains(index)) return failure(kBadParameter);
        playback_ = SimMatrixPlayback{SimMatrixPlayback::Kind::Animation, index, looping, false, {}};
        return ack();
    };
    responder.add(kIo, kPlayAnimation, withLength(1, [playAnimation](Fields& f, const SimCommand&) {
        return playAnimation(f.u8(), false);
    }));
    responder.add(kIo, kPlayLooping, withLength(2, [playAnimation](Fields& f, const SimCommand&) {
        // Read before the call, because the order in which arguments are evaluated is not fixed
        // and the two bytes could be swapped.
        const uint8_t index = f.u8();
        return playAnimation(index, f.u8() != 0);
    }));
    responder.add(kIo, kPlayFrame, withLength(2, [this](Fields& f, const SimCommand&) {
        const uint16_t index = f.u16();
        if (!frames_.contains(index)) return failure(kBadParameter);
        // Starts unpaused and not looping, even if the previous playback was paused.
        playback_ = SimMatrixPlayback{SimMatrixPlayback::Kind::Frame, index, false, false, {}};
        return ack();
    }));
    const auto pause = [this](bool paused) {
        return withLength(0, [this, paused](Fields&, const SimCommand&) {
            // Sets the flag alone, also when nothing is playing; the next start or drawing clears
            // it.
            playback_.paused = paused;
            return ack();
        });
    };
    responder.add(kIo, kPause, pause(true));
    responder.add(kIo, kResume, pause(false));
    responder.add(kIo, kReset, withLength(0, [this](Fields&, const SimCommand&) {
        // Forgets the current playback but keeps the stored frames and animations, unlike the
        // delete command.
        playback_ = SimMatrixPlayback{};
        return ack();
    }));
    responder.add(kIo, kOverride, withLength(2, [this](Fields& f, const SimCommand&) {
        // Speed comes first, then fade. Both are stored apart from playback_, so they outlast a
        // reset.
        overrideSpeed_ = f.u8();
        overrideFade_ = f.u8();
        return ack();
    }));
}

}  // namespace kuldar
