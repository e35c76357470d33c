/*
 * Checks colours from three sources: constants given as bytes or fractions, greys kept as single
 * objects, and named colours read from the resource bundle's colors.json. The constants need no
 * set-up, while the named ones use BundleFixture: the file has to be written before load() reads
 * it. A named colour is an optional that is empty when the table has no usable entry, and its
 * light or dark value is chosen when the accessor is called.
 */
#include "tests/app/ui/kit/base/BundleFixture.h"

#include "app/platform/Window.h"
#include "app/ui/kit/base/ColorTable.h"
#include "app/ui/kit/base/TrovColor.h"

#include <QApplication>
#include <QPalette>

using namespace kuldar;
using kuldar::test::BundleFixture;
using kuldar::test::WarningCapture;

TEST(TrovColor, PaletteColoursAreExactByteFractionsAndReadBackAsTheirHexValue) {
    struct Case {
        TrovColor (*color)();
        const char* hex;
    };
    const Case cases[] = {
        {TrovColor::quevBlue, "#0085CA"}, {TrovColor::quevTeal, "#44BEAC"}, {TrovColor::quevDarkBlue, "#015B7E"},
        {TrovColor::quevStudentLightBlue, "#00B2E3"}, {TrovColor::quevDarkGray, "#333333"},
        {TrovColor::quevMediumGray, "#959595"}, {TrovColor::quevGray, "#CFCFCF"}, {TrovColor::quevLightGray, "#F5F5F5"},
        {TrovColor::quevMint, "#00C2A5"}, {TrovColor::quevGreen, "#8FC41A"}, {TrovColor::quevStartGreen, "#9FE347"},
        {TrovColor::quevStartHighlightedGreen, "#B1FC4E"}, {TrovColor::quevStudentMint, "#64CCC9"},
        {TrovColor::quevYellow, "#F3C21A"}, {TrovColor::quevRed, "#E34E46"}, {TrovColor::quevStopRed, "#E94952"},
        {TrovColor::quevStopHighlightedRed, "#FF4F58"}, {TrovColor::quevStudentPink, "#DB3F8C"},
        {TrovColor::quevHighlightBlue, "#15A3EA"}, {TrovColor::quevNavy, "#1B71C8"}, {TrovColor::quevPurple, "#6645A8"},
        {TrovColor::quevStudentPurple, "#5F249F"}, {TrovColor::quevIce, "#22CAE0"}, {TrovColor::cleverBlue, "#16559C"},
        {TrovColor::learnMoreBackground, "#26A5B9"}, {TrovColor::quevPlaceholderText, "#7B7B7B"},
        {TrovColor::quevRuroRivadMainNavHighlight, "#198F8C"}, {TrovColor::quevMainNavHighlightWhite, "#F9F9F9"},
        {TrovColor::quevAzure, "#18ACF2"}, {TrovColor::lightBlueBordered, "#1486C7"},
        {TrovColor::quevMoreDarkGray, "#252525"}, {TrovColor::quevLightGrayBordered, "#AFAFAF"},
        {TrovColor::findRobotBlue, "#0A14FF"}, {TrovColor::passwordStrengthRed, "#F54055"},
        {TrovColor::passwordStrengthOrange, "#FFB81C"}, {TrovColor::passwordStrengthGreen, "#78D318"},
        {TrovColor::passwordStrengthBlue, "#00B2E3"}, {TrovColor::radioRed, "#F54055"}, {TrovColor::radioBlue, "#3585C4"},
    };
    // Both conversions have to give the same text. As hexString() cuts toward zero, a component
    // held slightly below its byte would read one step too low, so this also guards how the
    // fractions are made.
    for (const Case& c : cases) {
        const TrovColor color = c.color();
        EXPECT_EQ(color.hexString(), c.hex);
        EXPECT_EQ(color.alpha(), 1.0);
        EXPECT_EQ(color.toQColor().name(QColor::HexRgb).toUpper(), c.hex);
    }
    // #0085CA written out: 0x85 is 133 and 0xCA is 202, each divided by 255.
    EXPECT_EQ(TrovColor::quevBlue(), TrovColor(0, 133 / 255.0, 202 / 255.0, 1));
}

TEST(TrovColor, TextFormCutsTowardZero) {
    // 0.196 * 255 = 49.98 is cut to 49, which is 0x31; rounding would give 0x32. In the same way
    // 0.999 gives 254 (FE), 0.5 gives 127 (7F) and 0.941 gives 239 (EF).
    EXPECT_EQ(TrovColor::quevBlack(), TrovColor(0.196, 0.196, 0.196));
    EXPECT_EQ(TrovColor::quevBlack().hexString(), "#313131");
    EXPECT_EQ(TrovColor(0.999, 0.999, 0.999).hexString(), "#FEFEFE");
    EXPECT_EQ(TrovColor(0.5, 1.0, 0).hexString(), "#7FFF00");
    EXPECT_EQ(TrovColor::ribbonButtonBottomRowNormalColor().hexString(), "#EFEFEF");
    // Beyond the range the text still reads as a colour.
    EXPECT_EQ(TrovColor(1.6, -0.2, 0.5).hexString(), "#FF007F");
}

TEST(TrovColor, BrightnessScalesWithoutClampingAndMakesTheColourOpaque) {
    const TrovColor translucent(0.2, 0.4, 0.8, 0.5);
    EXPECT_EQ(translucent.colorFromBrightness(0), TrovColor(0, 0, 0, 1));
    EXPECT_EQ(translucent.colorFromBrightness(1), TrovColor(0.2, 0.4, 0.8, 1));
    // Red, green and blue are multiplied by the brightness, while the alpha of 0.5 is replaced by
    // 1 rather than scaled.
    EXPECT_EQ(translucent.colorFromBrightness(0.5), TrovColor(0.1, 0.2, 0.4, 1));
    const TrovColor bright = TrovColor(0.8, 0.8, 0.8).colorFromBrightness(2);
    EXPECT_DOUBLE_EQ(bright.red(), 1.6);
    EXPECT_DOUBLE_EQ(bright.blue(), 1.6);
    // Qt keeps extended RGB in 16-bit floats, so 1.6 comes back only nearly equal.
    EXPECT_NEAR(bright.toQColor().redF(), 1.6, 0.01);  // extended range, not cut to 1
}

// A light parts into the colour at full brightness and the brightness that dims it back to the
// light; black has no colour to show.
TEST(TrovColor, ALightPartsIntoItsFullColourAndItsBrightness) {
    EXPECT_FALSE(TrovColor::fromLight(QColor(0, 0, 0)));
    // The largest byte, 128, sets the brightness at 128 / 255. Scaled up by 255 / 128, green
    // becomes 255 and blue 127.5, which is expected as the byte 128.
    const auto dim = TrovColor::fromLight(QColor(0, 128, 64));
    ASSERT_TRUE(dim);
    EXPECT_EQ(dim->first, TrovColor::fromBytes(0, 255, 128));
    EXPECT_DOUBLE_EQ(dim->second, 128 / 255.0);
    // Dimming gives the light back despite that rounding: 128 * 128 / 255 is about 64.25, which
    // ends as the byte 64.
    EXPECT_EQ(dim->first.colorFromBrightness(dim->second).toQColor().rgb(), qRgb(0, 128, 64));
    // With one component already at 255 there is nothing to scale, so the colour stays as it is
    // and the brightness is 1.
    const auto full = TrovColor::fromLight(QColor(255, 40, 0));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->first, TrovColor::fromBytes(255, 40, 0));
    EXPECT_DOUBLE_EQ(full->second, 1.0);
}

TEST(TrovColor, RibbonGreysAreMadeOnceAndKept) {
    struct Case {
        // The accessors return references, which lets the loop compare addresses: two calls must
        // give the same object, not just equal colours.
        const TrovColor& (*color)();
        double grey;
    };
    const Case cases[] = {
        {TrovColor::ribbonButtonBottomRowNormalColor, 0.941}, {TrovColor::ribbonButtonBottomRowHighlightedColor, 0.976},
        {TrovColor::ribbonButtonSelectedColor, 0.557},        {TrovColor::ribbonInputDividerViewColor, 0.678},
        {TrovColor::ribbonNormalTextColor, 0.557},            {TrovColor::ribbonExtraOptionTextColor, 0.8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(&c.color(), &c.color());
        EXPECT_EQ(c.color(), TrovColor(c.grey, c.grey, c.grey));
    }
    // These two have the same grey, 0.557, yet each accessor keeps an object of its own.
    EXPECT_NE(&TrovColor::ribbonNormalTextColor(), &TrovColor::ribbonButtonSelectedColor());
    EXPECT_EQ(TrovColor::ribbonExtraOptionTextColor().hexString(), "#CCCCCC");
    // A near miss on purpose: 0.976 is not 249 / 255, which is about 0.9765, so the two greys must
    // not compare equal.
    EXPECT_NE(TrovColor::ribbonButtonBottomRowHighlightedColor(), TrovColor::quevMainNavHighlightWhite());
}

using NamedColorTest = BundleFixture;

TEST_F(NamedColorTest, EveryNamedColourIsShippedForBothStyles) {
    ASSERT_TRUE(loadShipped());
    // An array of pointers to functions that return an optional colour. These 17 accessors and the
    // four names looked up below add up to the 21 entries expected of the table, so a new entry
    // changes the count too.
    std::optional<TrovColor> (*const named[])() = {
        TrovColor::navigationBarBackgroundColor,        TrovColor::studentNavigationBarBackgroundColor,
        TrovColor::menuBottomLeftBackgroundColor,       TrovColor::menuBottomLeftTitleColor,
        TrovColor::studentMenuBottomLeftBackgroundColor, TrovColor::collectionBackgroundColor,
        TrovColor::cardViewInlineDetailTextColor,       TrovColor::cardViewBackgroundColor,
        TrovColor::subSectionNavBackgroundColor,        TrovColor::filterCellTitleColor,
        TrovColor::filterBackgroundColor,               TrovColor::popupTitleColor,
        TrovColor::joystickPadBackgroundColor,          TrovColor::bottomLeftNavBarButtonSelectedColor,
        TrovColor::bottomLeftSubNavBarButtonSelectedColor, TrovColor::destructiveButtonBackgroundColor,
        TrovColor::profileButtonTitleColor,
    };
    EXPECT_EQ(ColorTable::shared().size(), 21);
    for (auto color : named) EXPECT_TRUE(color());
    for (const char* name : {"CSVLabelColor", "nestedHeaderBackgroundColor", "pageMenuBackgroundColor", "pageMenuHairlineColor"})
        EXPECT_TRUE(TrovColor::colorNamed(name)) << name;
    EXPECT_EQ(TrovColor::navigationBarBackgroundColor(), TrovColor::quevBlue());
    EXPECT_FALSE(TrovColor::colorNamed("noSuchColor"));
}

TEST_F(NamedColorTest, NamedColoursFollowTheInterfaceStyle) {
    // Eight digits put the alpha first: in #802C2C2E the 80 is the alpha, checked below as 0x80 /
    // 255, and 2C2C2E the colour.
    writeBundleFile("colors.json", R"({"popupTitleColor": {"light": "#333333", "dark": "#F5F5F5"},
                                       "filterBackgroundColor": {"light": "#FFFFFF", "dark": "#802C2C2E"}})");
    ASSERT_TRUE(load());
    const QPalette systemPalette = QApplication::palette();
    QPalette dark = systemPalette;
    // A dark window colour in the application's palette is what makes the system style count as
    // dark here.
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QApplication::setPalette(dark);
    EXPECT_EQ(TrovColor::popupTitleColor()->hexString(), "#F5F5F5");
    EXPECT_DOUBLE_EQ(TrovColor::filterBackgroundColor()->alpha(), 0x80 / 255.0);
    // The palette belongs to the whole application, so it is put back for later tests. The changed
    // answer without another load() also shows that the style is looked at on each call.
    QApplication::setPalette(systemPalette);
    EXPECT_EQ(TrovColor::popupTitleColor()->hexString(), "#333333");

    Window window;  // the key window's override wins over the system's style
    // The system style is light again by now, so a dark answer can only come from the window's
    // override.
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    window.show();
    EXPECT_EQ(TrovColor::popupTitleColor()->hexString(), "#F5F5F5");
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    EXPECT_EQ(TrovColor::popupTitleColor()->hexString(), "#333333");
}

TEST_F(NamedColorTest, MalformedOrMissingColourTableIsReportedOnceAndGivesNoColour) {
    // In order: JSON that breaks off, an array instead of an object, an entry without its dark
    // value, a colour word instead of hex, five hex digits instead of six, and a null array that
    // stands for no file at all.
    const QByteArray tables[] = {
        R"({"popupTitleColor": )",
        R"(["popupTitleColor"])",
        R"({"popupTitleColor": {"light": "#333333"}})",
        R"({"popupTitleColor": {"light": "red", "dark": "#F5F5F5"}})",
        R"({"popupTitleColor": {"light": "#33333", "dark": "#F5F5F5"}})",
        QByteArray(),
    };
    for (const QByteArray& table : tables) {
        makeEmptyBundle();
        // The folder is shared by all rounds, so the table of the round before has to go, or the
        // last case would find a file.
        QFile::remove(bundlePath() + "/colors.json");
        if (!table.isNull()) writeBundleFile("colors.json", table);
        // A new capture for each table, made before the load, keeps the count of one per table.
        // The load itself still succeeds: a bad colour table costs the colours, not the bundle.
        WarningCapture capture;
        EXPECT_TRUE(load());
        EXPECT_EQ(capture.count("colour table"), 1) << table.toStdString();
        EXPECT_FALSE(TrovColor::popupTitleColor()) << table.toStdString();
    }
}
