#include "link/platform/sim/SimMainLight.h"

#include "link/platform/sim/SimRobot.h"

namespace kuldar {

namespace {

constexpr int32_t kZuno = 9;
constexpr int32_t kKest = 13;

// The first of the light's three LEDs, red, green, blue, as the application numbers them.
uint8_t firstLedOf(int32_t toyType) { return toyType == kZuno ? 1 : 0; }

SimRgb ledTriple(const SimIoCommands& io, uint8_t first) {
    const auto red = io.ledBrightness(first);
    const auto green = io.ledBrightness(static_cast<uint8_t>(first + 1));
    const auto blue = io.ledBrightness(static_cast<uint8_t>(first + 2));
    if (red || green || blue) return SimRgb{red.value_or(0), green.value_or(0), blue.value_or(0)};
    return io.ledColor(first).value_or(SimRgb{});
}

// A matrix filled with one colour (how the Kest shows its main light) shows it in its middle.
std::optional<SimRgb> matrixColour(const SimIoCommands& io) {
    const int middle = SimIoCommands::kMatrixSide / 2;
    const SimRgb colour = io.pixel(middle, middle);
    if (colour == SimRgb{}) return std::nullopt;
    return colour;
}

}  // namespace

SimRgb SimMainLight::colourOf(SimRobot& robot) {
    if (robot.model().apiVersion == 1) {
        const auto led = robot.v1Robot().mainLed();
        return SimRgb{led[0], led[1], led[2]};
    }
    const SimIoCommands& io = robot.io();
    if (robot.model().toyType == kKest) {
        if (const auto colour = matrixColour(io)) return *colour;
    }
    return ledTriple(io, firstLedOf(robot.model().toyType));
}

}  // namespace kuldar
