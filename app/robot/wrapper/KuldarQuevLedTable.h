#pragma once

#include "app/robot/wrapper/KuldarQuevModel.h"
#include "app/robot/wrapper/KuldarQuevToy.h"

#include <QString>

#include <cstdint>

namespace kuldar {

// The LED indices of the models driven through their multi-LED control, as dictionaries for each
// light of the wrapper. An RGB light takes three consecutive indices, red, green, blue. A model
// without the light gets an empty dictionary, which the wrapper treats as "not this way".
//
//   Zuno    0 back (aim) light; 1-3 main light; 4-6 a second group, written with the user colour
//   TX-5D   0-2 main light; 3 back (aim) light; 4 head lights
//   M4-K4, M4-P7  0-2 front light; 3 logic displays; 4-6 back light; 7 holo projector
//   Kest    0-2 front light; 3-5 back light (its matrix takes frame-player commands)
//   QVX     0-2 right headlight; 3-5 left headlight; 6-11 two further lights; 12-17 left side
//           lights; 18-23 right side lights; 24-29 back lights
class KuldarQuevLedTable {
public:
    using LedDictionary = KuldarQuevToy::LedDictionary;

    static LedDictionary mainLight(KuldarQuevModel model, std::int64_t red, std::int64_t green, std::int64_t blue,
                                   bool isUserColor);
    static LedDictionary frontLight(KuldarQuevModel model, std::int64_t red, std::int64_t green, std::int64_t blue);
    static LedDictionary backLight(KuldarQuevModel model, std::int64_t red, std::int64_t green, std::int64_t blue);
    // Blue only on the robots whose back light is RGB.
    static LedDictionary backLightBrightness(KuldarQuevModel model, std::int64_t brightness);
    static LedDictionary headLights(KuldarQuevModel model, std::int64_t brightness);
    static LedDictionary logicDisplays(KuldarQuevModel model, std::int64_t brightness);
    static LedDictionary holoProjector(KuldarQuevModel model, std::int64_t brightness);
    // The rover's lights by name; any other name, or model, has none.
    static LedDictionary namedLight(KuldarQuevModel model, const QString& name, std::int64_t red, std::int64_t green,
                                    std::int64_t blue);
    // Only the aim light on, at full brightness.
    static LedDictionary aimLights(KuldarQuevModel model);
    // Every light that turnOffLights switches off, at 0.
    static LedDictionary lightsOff(KuldarQuevModel model);
    // What turnOnLights writes with the user's colour: the Kest's front and back lights off, the
    // rover's every light in the colour.
    static LedDictionary userColorLights(KuldarQuevModel model, std::int64_t red, std::int64_t green,
                                         std::int64_t blue);
};

}  // namespace kuldar
