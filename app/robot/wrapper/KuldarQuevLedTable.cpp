/*
 * Maps each light of a robot model to the LED indices and values that set it. The functions keep
 * no state: they choose by model and build a new dictionary with two helpers, one for RGB triples
 * and one for a run of equal values. Values are stored as given, without a range check. Indices
 * left out of a dictionary are as meaningful as those in it, since they mark LEDs that the light
 * does not cover.
 */
#include "app/robot/wrapper/KuldarQuevLedTable.h"

#include <initializer_list>

namespace kuldar {

namespace {

using LedDictionary = KuldarQuevLedTable::LedDictionary;
using Model = KuldarQuevModel;

constexpr std::int64_t kFull = 255;
// Thirty indices make ten RGB lights, the last starting at 27.
constexpr std::int64_t kRoverLedCount = 30;

bool isM4(Model model) { return model == Model::m4k4 || model == Model::m4p7; }

// The colour on each RGB light that starts at one of the indices.
LedDictionary rgb(std::initializer_list<std::int64_t> firstIndices, std::int64_t red, std::int64_t green,
                  std::int64_t blue)
{
    // For example, first indices 0 and 4 with the colour 10, 20, 30 give 0:10, 1:20, 2:30, 4:10,
    // 5:20, 6:30. Index 3 is absent.
    LedDictionary leds;
    for (const auto first : firstIndices) {
        leds[first] = red;
        leds[first + 1] = green;
        leds[first + 2] = blue;
    }
    return leds;
}

LedDictionary same(std::int64_t firstIndex, std::int64_t lastIndex, std::int64_t value)
{
    LedDictionary leds;
    // Both ends are included, so 0 to 4 makes five entries; a last index below the first makes
    // none.
    for (auto index = firstIndex; index <= lastIndex; ++index) leds[index] = value;
    return leds;
}

}  // namespace

LedDictionary KuldarQuevLedTable::mainLight(Model model, std::int64_t red, std::int64_t green, std::int64_t blue,
                                            bool isUserColor)
{
    // The M4 main light is the front and back lights together, with index 3 between them left out
    // because it belongs to the logic displays.
    if (isM4(model)) return rgb({0, 4}, red, green, blue);
    if (model == Model::tx5d) return rgb({0}, red, green, blue);
    // The second group at 4-6 joins in for the user colour alone; other colours leave it out of
    // the dictionary.
    if (model == Model::zuno) return isUserColor ? rgb({1, 4}, red, green, blue) : rgb({1}, red, green, blue);
    return {};
}

LedDictionary KuldarQuevLedTable::frontLight(Model model, std::int64_t red, std::int64_t green, std::int64_t blue)
{
    if (isM4(model) || model == Model::kest) return rgb({0}, red, green, blue);
    if (model == Model::qvx) return rgb({0, 3}, red, green, blue);
    return {};
}

LedDictionary KuldarQuevLedTable::backLight(Model model, std::int64_t red, std::int64_t green, std::int64_t blue)
{
    if (isM4(model)) return rgb({4}, red, green, blue);
    if (model == Model::kest) return rgb({3}, red, green, blue);
    if (model == Model::qvx) return rgb({24, 27}, red, green, blue);
    return {};
}

LedDictionary KuldarQuevLedTable::backLightBrightness(Model model, std::int64_t brightness)
{
    // Red and green are written as 0, so a colour set earlier through backLight does not mix in.
    // Brightness 200 gives 4:0, 5:0, 6:200.
    if (isM4(model)) return rgb({4}, 0, 0, brightness);
    if (model == Model::zuno) return {{0, brightness}};
    if (model == Model::tx5d) return {{3, brightness}};
    if (model == Model::kest) return rgb({3}, 0, 0, brightness);
    if (model == Model::qvx) return rgb({24, 27}, 0, 0, brightness);
    return {};
}

LedDictionary KuldarQuevLedTable::headLights(Model model, std::int64_t brightness)
{
    return model == Model::tx5d ? LedDictionary{{4, brightness}} : LedDictionary{};
}

LedDictionary KuldarQuevLedTable::logicDisplays(Model model, std::int64_t brightness)
{
    return isM4(model) ? LedDictionary{{3, brightness}} : LedDictionary{};
}

LedDictionary KuldarQuevLedTable::holoProjector(Model model, std::int64_t brightness)
{
    return isM4(model) ? LedDictionary{{7, brightness}} : LedDictionary{};
}

LedDictionary KuldarQuevLedTable::namedLight(Model model, const QString& name, std::int64_t red, std::int64_t green,
                                             std::int64_t blue)
{
    // Names are compared exactly, including case. The right headlight comes first in the index
    // order, at 0, and the left one follows at 3.
    if (model != Model::qvx) return {};
    if (name == QLatin1String("LEFT_HEADLIGHT")) return rgb({3}, red, green, blue);
    if (name == QLatin1String("RIGHT_HEADLIGHT")) return rgb({0}, red, green, blue);
    if (name == QLatin1String("LEFT_LED")) return rgb({12, 15}, red, green, blue);
    if (name == QLatin1String("RIGHT_LED")) return rgb({18, 21}, red, green, blue);
    if (name == QLatin1String("BACK_LED")) return rgb({24, 27}, red, green, blue);
    return {};
}

LedDictionary KuldarQuevLedTable::aimLights(Model model)
{
    switch (model) {
    case Model::zuno:
        return {{0, kFull}, {1, 0}, {2, 0}, {3, 0}};
    case Model::tx5d:
        return {{0, 0}, {1, 0}, {2, 0}, {3, kFull}};
    case Model::qvx: {
        // All thirty entries start at 0, then the blue channels of the two back lights, 24 + 2 and
        // 27 + 2, are raised. The zeros must be laid down first, or they would overwrite the aim
        // light.
        auto leds = same(0, kRoverLedCount - 1, 0);
        leds[26] = kFull;
        leds[29] = kFull;
        return leds;
    }
    default:
        return {};
    }
}

// The M4 droids' logic displays and holo projector, and the Zuno's second group, stay as they are.
LedDictionary KuldarQuevLedTable::lightsOff(Model model)
{
    // These two triples cover 0-2 and 4-6, which leaves out index 3 (logic displays) and index 7
    // (holo projector).
    if (isM4(model)) return rgb({0, 4}, 0, 0, 0);
    switch (model) {
    case Model::tx5d:
        return same(0, 4, 0);
    case Model::zuno:
        return same(0, 3, 0);
    case Model::kest:
        return same(0, 5, 0);
    case Model::qvx:
        return same(0, kRoverLedCount - 1, 0);
    default:
        return {};
    }
}

LedDictionary KuldarQuevLedTable::userColorLights(Model model, std::int64_t red, std::int64_t green, std::int64_t blue)
{
    // The colour arguments are ignored here: the six entries are 0 whatever the user's colour is.
    if (model == Model::kest) return same(0, 5, 0);
    // The ten first indices, in steps of three, cover 0 to 29 without a gap. They must be kept in
    // step with kRoverLedCount, which this list does not use.
    if (model == Model::qvx) return rgb({0, 3, 6, 9, 12, 15, 18, 21, 24, 27}, red, green, blue);
    return {};
}

}  // namespace kuldar
