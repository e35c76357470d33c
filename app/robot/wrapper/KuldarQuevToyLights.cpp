// The light operations of the wrapper. The second-generation robots (but the Lirk) take LED
// dictionaries through their multi-LED control (KuldarQuevLedTable), the first-generation ones
// their set-main-light and set-back-light commands, the Kest and the rover also a one-colour fill
// of their LED matrix. Several operations chain: a dictionary the model lacks falls through to the
// next variant, and the caller's callback stands at the end.
#include "app/account/AccountManager.h"
#include "app/robot/wrapper/KuldarQuevLedTable.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/KuldarQuevToyGate.h"
#include "sdk/commands/io/KDRIoLedCommands.h"
#include "sdk/commands/io/KDRIoLedMatrixCommands.h"
#include "sdk/commands/v1/KDRKuldarCommands.h"
#include "sdk/core/KDRToyHasMultiLedControlProtocol.h"

#include <algorithm>

namespace kuldar {

namespace {

struct Rgb {
    std::int64_t red;
    std::int64_t green;
    std::int64_t blue;
};

// Each channel is brightness x component x 255, truncated toward zero.
Rgb userColorOf(const SettingsModel& settings)
{
    const auto channel = [&](double component) {
        return static_cast<std::int64_t>(settings.robotBrightness() * component * 255.0);
    };
    const auto color = settings.robotColor();
    return {channel(color.red()), channel(color.green()), channel(color.blue())};
}

QColor lightOf(std::int64_t red, std::int64_t green, std::int64_t blue)
{
    const auto byte = [](std::int64_t channel) { return int(std::clamp<std::int64_t>(channel, 0, 255)); };
    return QColor(byte(red), byte(green), byte(blue));
}

}  // namespace

void KuldarQuevToy::setLedMatrixOneColor(std::int64_t red, std::int64_t green, std::int64_t blue,
                                         const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRIoSetCompressedFramePlayerOneColor>(unsupported, toy_, [&](const auto& command, uint8_t target) {
        command.setCompressedFramePlayerOneColorWithRed(gate::cutTo8(red), gate::cutTo8(green), gate::cutTo8(blue),
                                                        target);
    });
}

void KuldarQuevToy::setLeds(const LedDictionary& leds, const UnsupportedCallback& unsupported)
{
    auto* const multiLed = gate::controls<KDRToyHasMultiLedControlProtocol>(toy_);
    const auto control = multiLed ? multiLed->getMultiLedControl() : nullptr;
    if (leds.empty() || !control) {
        gate::unsupported(unsupported);
        return;
    }
    control->setLeds(leds);
}

void KuldarQuevToy::turnOnLights()
{
    startIdleLED([this] { setUserColorLights(); });
}

void KuldarQuevToy::startIdleLED(const UnsupportedCallback& unsupported)
{
    if (!toyConformsTo<KDRIoStartIdleLedAnimation>(toy_.get())) {
        gate::unsupported(unsupported);
        return;
    }
    turnOffLights();
    gate::send<KDRIoStartIdleLedAnimation>(
        toy_, [](const auto& command, uint8_t target) { command.startIdleLedAnimationWithTarget(target); });
    mainLight_.reset();
}

// The Kest blanks its front and back lights, the rover lights every light in the colour; the
// others set their main light in it and their back light off. Every matrix then shows the colour.
void KuldarQuevToy::setUserColorLights()
{
    const auto settings = accounts_.settings();
    const Rgb color = settings ? userColorOf(*settings) : Rgb{0, 0, 0};
    setLeds(KuldarQuevLedTable::userColorLights(model(), color.red, color.green, color.blue), [this, color] {
        setMainLed(color.red, color.green, color.blue, true);
        setBackLedBrightness(0);
    });
    setLedMatrixOneColor(color.red, color.green, color.blue);
    mainLight_ = lightOf(color.red, color.green, color.blue);
}

void KuldarQuevToy::turnOffLights()
{
    setLeds(KuldarQuevLedTable::lightsOff(model()), [this] {
        setMainLed(0, 0, 0, false);
        setBackLedBrightness(0);
    });
    setLedMatrixOneColor(0, 0, 0);
    mainLight_ = QColor(Qt::black);
}

// The matrix robots fill their matrix; the rover's LED dictionary never takes the main light.
void KuldarQuevToy::setMainLed(std::int64_t red, std::int64_t green, std::int64_t blue, bool isUserColor,
                               const UnsupportedCallback& unsupported)
{
    mainLight_ = lightOf(red, green, blue);
    if (toyConformsTo<KDRIoSetCompressedFramePlayerOneColor>(toy_.get())) {
        setLedMatrixOneColor(red, green, blue, unsupported);
        return;
    }
    setLeds(KuldarQuevLedTable::mainLight(model(), red, green, blue, isUserColor), [=, this] {
        gate::sendOr<KDRKuldarSetMainLed>(unsupported, toy_, [&](const auto& command, uint8_t target) {
            command.setMainLedWithRed(gate::cutTo8(red), gate::cutTo8(green), gate::cutTo8(blue), target);
        });
    });
}

void KuldarQuevToy::setFrontLed(std::int64_t red, std::int64_t green, std::int64_t blue,
                                const UnsupportedCallback& unsupported)
{
    setLeds(KuldarQuevLedTable::frontLight(model(), red, green, blue), unsupported);
}

void KuldarQuevToy::setBackLed(std::int64_t red, std::int64_t green, std::int64_t blue,
                               const UnsupportedCallback& unsupported)
{
    setLeds(KuldarQuevLedTable::backLight(model(), red, green, blue), unsupported);
}

void KuldarQuevToy::setBackLedBrightness(std::int64_t brightness, const UnsupportedCallback& unsupported)
{
    setLeds(KuldarQuevLedTable::backLightBrightness(model(), brightness), [=, this] {
        gate::sendOr<KDRKuldarSetBackLedBrightness>(unsupported, toy_, [&](const auto& command, uint8_t target) {
            command.setBackLedBrightnessWithBrightness(gate::cutTo8(brightness), target);
        });
    });
}

void KuldarQuevToy::setHeadLedsBrightness(std::int64_t brightness, const UnsupportedCallback& unsupported)
{
    setLeds(KuldarQuevLedTable::headLights(model(), brightness), unsupported);
}

void KuldarQuevToy::setLogicDisplayLedsBrightness(std::int64_t brightness, const UnsupportedCallback& unsupported)
{
    setLeds(KuldarQuevLedTable::logicDisplays(model(), brightness), unsupported);
}

void KuldarQuevToy::setHoloProjectorLedsBrightness(std::int64_t brightness, const UnsupportedCallback& unsupported)
{
    setLeds(KuldarQuevLedTable::holoProjector(model(), brightness), unsupported);
}

void KuldarQuevToy::setLed(const QString& name, std::int64_t red, std::int64_t green, std::int64_t blue, bool,
                           const UnsupportedCallback& unsupported)
{
    setLeds(KuldarQuevLedTable::namedLight(model(), name, red, green, blue), unsupported);
}

// Models without an aim dictionary turn their main light off; the drive control has lit the back
// light of those that have one.
void KuldarQuevToy::setAimLights()
{
    setLeds(KuldarQuevLedTable::aimLights(model()), [this] { setMainLed(0, 0, 0, false); });
}

}  // namespace kuldar
