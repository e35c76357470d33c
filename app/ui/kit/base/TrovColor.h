#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <utility>

namespace kuldar {

// The application's colours: the fixed palette of brand and interface colours, the named colours
// of the resource bundle's colour table, and the six greys of the text editor's ribbon. Screens
// take every colour from here by name, never by writing components at the use site.
//
// A colour keeps its components as exact fractions (a palette byte divided by 255), so its text
// form gives back the palette's hexadecimal value; it converts to QColor wherever Qt wants one.
class TrovColor {
public:
    TrovColor(double red, double green, double blue, double alpha = 1.0)
        : red_(red), green_(green), blue_(blue), alpha_(alpha) {}
    // Components given as bytes, each divided by 255.
    static TrovColor fromBytes(int red, int green, int blue);
    static TrovColor fromQColor(const QColor& color);

    double red() const { return red_; }
    double green() const { return green_; }
    double blue() const { return blue_; }
    double alpha() const { return alpha_; }
    // Components above 1 (a brightened colour) keep their extended range.
    operator QColor() const;  // NOLINT: a colour of the palette goes wherever Qt takes a colour
    QColor toQColor() const { return *this; }

    // Red, green and blue times `brightness`, not clamped, with full opacity.
    TrovColor colorFromBrightness(double brightness) const;
    // The other way, for a lit colour (a robot's light): the colour at full brightness, its
    // brightest component 1 and the others whole bytes, and the brightness that dims it back;
    // none for black.
    static std::optional<std::pair<TrovColor, double>> fromLight(const QColor& light);
    // "#RRGGBB" of each component times 255, cut toward zero; components outside 0..1 count as
    // their nearest end, so the text always reads back as a colour.
    QString hexString() const;

    friend bool operator==(const TrovColor&, const TrovColor&) = default;

    // The palette; a new colour on every call.
    static TrovColor quevBlue();
    static TrovColor quevTeal();
    static TrovColor quevDarkBlue();
    static TrovColor quevStudentLightBlue();
    static TrovColor quevDarkGray();
    static TrovColor quevMediumGray();
    static TrovColor quevGray();
    static TrovColor quevLightGray();
    static TrovColor quevMint();
    static TrovColor quevGreen();
    static TrovColor quevStartGreen();
    static TrovColor quevStartHighlightedGreen();
    static TrovColor quevStudentMint();
    static TrovColor quevYellow();
    static TrovColor quevRed();
    static TrovColor quevStopRed();
    static TrovColor quevStopHighlightedRed();
    static TrovColor quevStudentPink();
    static TrovColor quevHighlightBlue();
    static TrovColor quevNavy();
    static TrovColor quevPurple();
    static TrovColor quevStudentPurple();
    static TrovColor quevIce();
    static TrovColor cleverBlue();
    static TrovColor learnMoreBackground();
    static TrovColor quevPlaceholderText();
    static TrovColor quevRuroRivadMainNavHighlight();
    static TrovColor quevMainNavHighlightWhite();
    static TrovColor quevAzure();
    static TrovColor lightBlueBordered();
    static TrovColor quevMoreDarkGray();
    static TrovColor quevLightGrayBordered();
    static TrovColor findRobotBlue();
    static TrovColor passwordStrengthRed();
    static TrovColor passwordStrengthOrange();
    static TrovColor passwordStrengthGreen();
    static TrovColor passwordStrengthBlue();
    static TrovColor radioRed();
    static TrovColor radioBlue();
    static TrovColor quevBlack();  // 0.196 grey, not a whole byte

    // The named colours of the bundle's colour table, for the current interface style (the key
    // window's, else the system's), looked up anew on every call; none when the table lacks the
    // name or the bundle is missing.
    static std::optional<TrovColor> colorNamed(const QString& name);
    static std::optional<TrovColor> navigationBarBackgroundColor();
    static std::optional<TrovColor> studentNavigationBarBackgroundColor();
    static std::optional<TrovColor> menuBottomLeftBackgroundColor();
    static std::optional<TrovColor> menuBottomLeftTitleColor();
    static std::optional<TrovColor> studentMenuBottomLeftBackgroundColor();
    static std::optional<TrovColor> collectionBackgroundColor();
    static std::optional<TrovColor> cardViewInlineDetailTextColor();
    static std::optional<TrovColor> cardViewBackgroundColor();
    static std::optional<TrovColor> subSectionNavBackgroundColor();
    static std::optional<TrovColor> filterCellTitleColor();
    static std::optional<TrovColor> filterBackgroundColor();
    static std::optional<TrovColor> popupTitleColor();
    static std::optional<TrovColor> joystickPadBackgroundColor();
    static std::optional<TrovColor> bottomLeftNavBarButtonSelectedColor();
    static std::optional<TrovColor> bottomLeftSubNavBarButtonSelectedColor();
    static std::optional<TrovColor> destructiveButtonBackgroundColor();
    static std::optional<TrovColor> profileButtonTitleColor();

    // The ribbon's greys, each made on its first call and the very same object on every later one.
    static const TrovColor& ribbonButtonBottomRowNormalColor();
    static const TrovColor& ribbonButtonBottomRowHighlightedColor();
    static const TrovColor& ribbonButtonSelectedColor();
    static const TrovColor& ribbonInputDividerViewColor();
    static const TrovColor& ribbonNormalTextColor();
    static const TrovColor& ribbonExtraOptionTextColor();

private:
    double red_;
    double green_;
    double blue_;
    double alpha_;
};

}  // namespace kuldar
