// The light operations, one table per operation over every model: what each model is sent, or
// that it calls the unsupported callback and is sent nothing.
#include "tests/app/robot/wrapper/WrapperRig.h"

namespace kuldar::test {
namespace {

// The frame player's one-colour fill, on the processor that drives each matrix.
SentCommand oneColor(Model model, uint8_t red, uint8_t green, uint8_t blue)
{
    // The Kest's matrix is addressed at target 18, the Qvx's at 17; callers pass only these two
    // models. The cast is needed because a braced initializer does not accept an int chosen at run
    // time for a byte.
    return {0x1A, 47, {red, green, blue}, static_cast<uint8_t>(model == Model::kest ? 18 : 17)};
}
// The first-generation light commands carry the target 255, the id the wrapper gives for robots
// without targets.
SentCommand setMainLight(uint8_t red, uint8_t green, uint8_t blue) { return {0x02, 32, {red, green, blue}, 255}; }
SentCommand setBackLight(uint8_t brightness) { return {0x02, 33, {brightness}, 255}; }
const SentCommand startIdleAnimation{0x1A, 25, {}, 255};

// Each first index stands for three neighbouring entries, red, green and blue. For example, {0, 4}
// with 300, 20, 30 gives 0: 300, 1: 20, 2: 30, 4: 300, 5: 20, 6: 30 and leaves index 3 out. Values
// are kept whole, not cut to a byte.
LedDictionary rgbAt(std::initializer_list<int64_t> firstIndices, int64_t red, int64_t green, int64_t blue)
{
    LedDictionary leds;
    for (const auto first : firstIndices) {
        leds[first] = red;
        leds[first + 1] = green;
        leds[first + 2] = blue;
    }
    return leds;
}

// For lights with gaps between them: an index that is not listed is missing from the dictionary,
// which is different from being set to zero.
LedDictionary zerosAt(std::initializer_list<int64_t> indices)
{
    LedDictionary leds;
    for (const auto index : indices) leds[index] = 0;
    return leds;
}

// The last index is included, so zerosFrom0To(3) has four entries, 0 to 3.
LedDictionary zerosFrom0To(int64_t last)
{
    LedDictionary leds;
    for (int64_t index = 0; index <= last; ++index) leds[index] = 0;
    return leds;
}

using KuldarQuevToyLightsTest = WrapperTest;

TEST_F(KuldarQuevToyLightsTest, TheMatrixColourGoesToTheMatrixRobotsCutTo8Bits)
{
    // Only the low 8 bits are sent: 300 - 256 = 44, 20 stays as it is and -1 becomes 255. Models
    // missing from the table must call the callback and be sent nothing.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setLedMatrixOneColor(300, 20, -1, callback); },
                {{Model::kest, {Sent{oneColor(Model::kest, 44, 20, 255)}}},
                 {Model::qvx, {Sent{oneColor(Model::qvx, 44, 20, 255)}}}});
}

TEST_F(KuldarQuevToyLightsTest, LedDictionariesGoToEveryMultiLedControlAndAnEmptyOneNowhere)
{
    const LedDictionary dictionary{{1, 10}, {2, 300}};
    expectTable([&](auto& wrapper, const auto& callback) { wrapper.setLeds(dictionary, callback); },
                each({Model::kest, Model::qvx, Model::zuno, Model::tx5d, Model::m4k4, Model::m4p7, Model::lirk},
                     [&](Model model) { return leds(model, dictionary); }));
    // The empty table expects every model to refuse, even those that accepted the dictionary
    // above.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setLeds({}, callback); }, {});
}

TEST_F(KuldarQuevToyLightsTest, TheMainLightChainTakesTheMatrixTheDictionaryOrTheSetMainLightCommand)
{
    // Dictionaries keep a value beyond a byte (the LED control cuts it); commands cut it here.
    const auto common = [this](bool userColor) {
        // The same 300 is expected as 44 in the commands and as 300 in the dictionaries. The Lirk
        // is in no group: it takes LED dictionaries but has no main light, so it has to report the
        // operation as unsupported.
        return each({Model::kest, Model::qvx}, [](Model model) { return Sent{oneColor(model, 44, 20, 30)}; }) +
               each({Model::m4k4, Model::m4p7},
                    [this](Model model) { return leds(model, rgbAt({0, 4}, 300, 20, 30)); }) +
               each({Model::tx5d}, [this](Model model) { return leds(model, rgbAt({0}, 300, 20, 30)); }) +
               each(firstGeneration, [](Model) { return Sent{setMainLight(44, 20, 30)}; }) +
               each({Model::zuno},
                    [this, userColor](Model model) {
                        // The Zuno is the only model on which the flag changes anything. Indices 1
                        // to 3 are written either way, and 4 to 6 only when the colour is the
                        // user's.
                        return leds(model, rgbAt(userColor ? std::initializer_list<int64_t>{1, 4}
                                                           : std::initializer_list<int64_t>{1},
                                                 300, 20, 30));
                    });
    };
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setMainLed(300, 20, 30, false, callback); },
                common(false));
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setMainLed(300, 20, 30, true, callback); },
                common(true));
}

TEST_F(KuldarQuevToyLightsTest, FrontAndBackLightsAreWrittenByTheirModelsIndices)
{
    // The Qvx has two front lights, at 0 to 2 and 3 to 5, and both get the same colour. The Zuno
    // and the Tx5d have other lights but none that counts as a front light, so they are left out.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setFrontLed(10, 20, 30, callback); },
                each({Model::m4k4, Model::m4p7, Model::kest},
                     [this](Model model) { return leds(model, rgbAt({0}, 10, 20, 30)); }) +
                    each({Model::qvx}, [this](Model model) { return leds(model, rgbAt({0, 3}, 10, 20, 30)); }));
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setBackLed(10, 20, 30, callback); },
                each({Model::m4k4, Model::m4p7}, [this](Model model) { return leds(model, rgbAt({4}, 10, 20, 30)); }) +
                    each({Model::kest}, [this](Model model) { return leds(model, rgbAt({3}, 10, 20, 30)); }) +
                    each({Model::qvx}, [this](Model model) { return leds(model, rgbAt({24, 27}, 10, 20, 30)); }));
}

TEST_F(KuldarQuevToyLightsTest, TheBackLightBrightnessIsBlueOnRgbBackLightsAndACommandOnTheFirstGeneration)
{
    // On RGB back lights the red and green entries are written as 0 along with the blue, so that
    // no earlier colour stays mixed in. The Zuno and the Tx5d have a single entry for the back
    // light, at 0 and at 3.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setBackLedBrightness(128, callback); },
                each({Model::m4k4, Model::m4p7}, [this](Model model) { return leds(model, {{4, 0}, {5, 0}, {6, 128}}); }) +
                    each({Model::zuno}, [this](Model model) { return leds(model, {{0, 128}}); }) +
                    each({Model::tx5d}, [this](Model model) { return leds(model, {{3, 128}}); }) +
                    each({Model::kest}, [this](Model model) { return leds(model, {{3, 0}, {4, 0}, {5, 128}}); }) +
                    each({Model::qvx}, [this](Model model) { return leds(model, rgbAt({24, 27}, 0, 0, 128)); }) +
                    each(firstGeneration, [](Model) { return Sent{setBackLight(128)}; }));
}

TEST_F(KuldarQuevToyLightsTest, TheDroidsLightsAreTheirsAlone)
{
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setHeadLedsBrightness(99, callback); },
                each({Model::tx5d}, [this](Model model) { return leds(model, {{4, 99}}); }));
    // Indices 3 and 7 of these two droids are the ones that the lights-on and lights-off
    // dictionaries leave out.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setLogicDisplayLedsBrightness(99, callback); },
                each({Model::m4k4, Model::m4p7}, [this](Model model) { return leds(model, {{3, 99}}); }));
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setHoloProjectorLedsBrightness(99, callback); },
                each({Model::m4k4, Model::m4p7}, [this](Model model) { return leds(model, {{7, 99}}); }));
}

TEST_F(KuldarQuevToyLightsTest, TheRoversLightsGoByNameAndNoOtherNameOrModelHasThem)
{
    // The headlights and the back light use the same indices as setFrontLed and setBackLed. The
    // right headlight comes first, at 0, and the left one at 3. Indices 6 to 11 belong to none of
    // these names, though turning the lights on writes them too.
    const std::vector<std::pair<QString, LedDictionary>> named{
        {QStringLiteral("LEFT_HEADLIGHT"), rgbAt({3}, 10, 20, 30)},
        {QStringLiteral("RIGHT_HEADLIGHT"), rgbAt({0}, 10, 20, 30)},
        {QStringLiteral("LEFT_LED"), rgbAt({12, 15}, 10, 20, 30)},
        {QStringLiteral("RIGHT_LED"), rgbAt({18, 21}, 10, 20, 30)},
        {QStringLiteral("BACK_LED"), rgbAt({24, 27}, 10, 20, 30)},
    };
    for (const auto& [name, indices] : named) {
        SCOPED_TRACE(name.toStdString());
        expectTable([name](auto& wrapper, const auto& callback) { wrapper.setLed(name, 10, 20, 30, true, callback); },
                    {{Model::qvx, {leds(Model::qvx, indices)}}});
    }
    // An unknown name is refused on the Qvx as well, just as on the models without named lights.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setLed(QStringLiteral("FRONT"), 10, 20, 30, false, callback); }, {});
}

TEST_F(KuldarQuevToyLightsTest, TurningTheLightsOnStartsTheIdleAnimationOrShowsTheUsersColour)
{
    // Half brightness of pure red.
    setUserColor(1, 0, 0, 0.5);
    // The lights are zeroed before the animation starts, and the order of the two sends is part of
    // the expectation. The dictionary is copied into the returned lambda, which is called after
    // idle has returned.
    const auto idle = [this](const LedDictionary& off) {
        return [this, off](Model model) { return leds(model, off) + Sent{startIdleAnimation}; };
    };
    // Half of 255 is 127.5, sent as 127. The Kest shows the colour on its matrix alone and has its
    // LEDs zeroed, while the ten triples of the Qvx cover all of 0 to 29. The trailing true goes
    // with operations that take no callback, here and in the lights-off test.
    expectTable([](auto& wrapper, const auto&) { wrapper.turnOnLights(); },
                each({Model::tx5d}, idle(zerosFrom0To(4))) + each({Model::zuno}, idle(zerosFrom0To(3))) +
                    each({Model::m4k4, Model::m4p7}, idle(zerosAt({0, 1, 2, 4, 5, 6}))) +
                    each({Model::kest},
                         [this](Model model) { return leds(model, zerosFrom0To(5)) + Sent{oneColor(model, 127, 0, 0)}; }) +
                    each({Model::qvx},
                         [this](Model model) {
                             return leds(model, rgbAt({0, 3, 6, 9, 12, 15, 18, 21, 24, 27}, 127, 0, 0)) +
                                    Sent{oneColor(model, 127, 0, 0)};
                         }) +
                    each(firstGeneration, [](Model) { return Sent{setMainLight(127, 0, 0), setBackLight(0)}; }),
                true);
    // Only the models with an idle animation take this call. Those that turnOnLights gives the
    // user's colour report it as unsupported instead of falling back to that colour.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.startIdleLED(callback); },
                each({Model::tx5d}, idle(zerosFrom0To(4))) + each({Model::zuno}, idle(zerosFrom0To(3))) +
                    each({Model::m4k4, Model::m4p7}, idle(zerosAt({0, 1, 2, 4, 5, 6}))));
}

TEST_F(KuldarQuevToyLightsTest, TheUsersColourIsScaledByTheirBrightnessAndTruncated)
{
    // The fourth argument is the brightness that scales the other three. Green is the value that
    // tells truncation from rounding, since 76.5 would round to 77; the other two come out the
    // same either way.
    setUserColor(0.5, 1, 0.25, 0.3);
    auto& wrapper = wrapperOf(Model::tx4);
    wrapper.turnOnLights();
    // 0.3 x 0.5 x 255 = 38.25, 0.3 x 255 = 76.5, 0.3 x 0.25 x 255 = 19.125.
    EXPECT_EQ(sent(), (Sent{setMainLight(38, 76, 19), setBackLight(0)}));
}

// The wrapper remembers the main light it last set, for screens that show it: the user's colour as
// lit, a program's colour, off; unknown while the idle animation plays.
TEST_F(KuldarQuevToyLightsTest, TheMainLightLastSetIsKnown)
{
    setUserColor(0.5, 1, 0.25, 0.3);
    auto& first = wrapperOf(Model::tx4);
    // Nothing has been set yet, and unknown must stay distinct from black, which is what the
    // wrapper reports once the lights were turned off.
    EXPECT_FALSE(first.mainLight());
    first.turnOnLights();
    EXPECT_EQ(first.mainLight(), QColor(38, 76, 19));
    first.setMainLed(300, 20, -5, false);
    EXPECT_EQ(first.mainLight(), QColor(255, 20, 0)) << "as the robot takes it, cut to a byte";
    first.turnOffLights();
    EXPECT_EQ(first.mainLight(), QColor(Qt::black));
    auto& zuno = wrapperOf(Model::zuno);
    // A colour is set first, so that the empty answer below shows the idle animation clearing a
    // remembered colour and not merely that there never was one.
    zuno.setMainLed(1, 2, 3, false);
    zuno.turnOnLights();
    EXPECT_FALSE(zuno.mainLight()) << "its idle animation";
}

TEST_F(KuldarQuevToyLightsTest, TurningTheLightsOffZeroesEachModelsLightsButTheDroidsOwn)
{
    // The M4k4 and the M4p7 keep indices 3 and 7, their logic display and holo projector, as they
    // are. The Tx5d's head light at 4 does go dark. The robots with a matrix need a black fill
    // besides the zeroed LEDs, because the dictionary does not reach the matrix.
    expectTable([](auto& wrapper, const auto&) { wrapper.turnOffLights(); },
                each({Model::m4k4, Model::m4p7}, [this](Model model) { return leds(model, zerosAt({0, 1, 2, 4, 5, 6})); }) +
                    each({Model::tx5d}, [this](Model model) { return leds(model, zerosFrom0To(4)); }) +
                    each({Model::zuno}, [this](Model model) { return leds(model, zerosFrom0To(3)); }) +
                    each({Model::kest},
                         [this](Model model) { return leds(model, zerosFrom0To(5)) + Sent{oneColor(model, 0, 0, 0)}; }) +
                    each({Model::qvx},
                         [this](Model model) { return leds(model, zerosFrom0To(29)) + Sent{oneColor(model, 0, 0, 0)}; }) +
                    each(firstGeneration, [](Model) { return Sent{setMainLight(0, 0, 0), setBackLight(0)}; }),
                true);
}

}  // namespace
}  // namespace kuldar::test
