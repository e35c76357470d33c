/*
 * Supplies colours as fixed byte values, as greys given by fraction, or by name from the installed
 * colour table, and converts them to and from QColor and hexadecimal text. Named lookups first
 * settle the interface style, then ask the table, then convert the QColor found. Components stay
 * doubles throughout and are clamped only for the text form, so a brightened colour can go above 1
 * and still reach Qt.
 */
#include "app/ui/kit/base/TrovColor.h"

#include "app/platform/Window.h"
#include "app/ui/kit/base/ColorTable.h"

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

// Clamping comes first, so 1.4 gives 255 and not a number too wide for two hexadecimal digits. The
// result is cut, not rounded: 0.196 * 255 is 49.98 and gives 49.
int byteOf(double component) { return static_cast<int>(std::trunc(std::clamp(component, 0.0, 1.0) * 255.0)); }

// A colour read from "#RRGGBB" keeps its exact byte fraction, so its text form reads the same.
double fraction(quint16 component) {
    // A byte widened to 16 bits is the byte times 257: 133 becomes 34181, which is divisible and
    // comes back as 133 / 255.0. Other values are fractions of the full 16-bit range.
    return component % 257 == 0 ? (component / 257) / 255.0 : component / 65535.0;
}

TrovColor grey(double component) { return TrovColor(component, component, component); }

InterfaceStyle currentStyle() {
    // The window's style is used even if it is Unspecified, which the table treats as light; the
    // system is asked only when there is no key window.
    if (const Window* window = Window::keyWindow()) return window->traitCollection().userInterfaceStyle;
    return Window::systemUserInterfaceStyle();
}

}  // namespace

TrovColor TrovColor::fromBytes(int red, int green, int blue) { return TrovColor(red / 255.0, green / 255.0, blue / 255.0); }

TrovColor TrovColor::fromQColor(const QColor& color) {
    // Extended colours may lie outside 0..1, which the 16-bit form below cannot express, so they
    // are read as floating-point numbers.
    if (color.spec() == QColor::ExtendedRgb) return TrovColor(color.redF(), color.greenF(), color.blueF(), color.alphaF());
    const QRgba64 rgb = color.rgba64();
    return TrovColor(fraction(rgb.red()), fraction(rgb.green()), fraction(rgb.blue()), fraction(rgb.alpha()));
}

TrovColor::operator QColor() const {
    // Qt switches to its extended form when red, green or blue is outside 0..1, but alpha has to
    // stay within that range for a valid colour. Ordinary colours are stored in 16 bits, so one
    // that is not a whole byte, such as the 0.196 grey, may not compare equal after a round trip.
    return QColor::fromRgbF(static_cast<float>(red_), static_cast<float>(green_), static_cast<float>(blue_),
                            static_cast<float>(alpha_));
}

TrovColor TrovColor::colorFromBrightness(double brightness) const {
    // The constructor's default alpha applies here, so the translucency of the original is
    // dropped. The palette blue (0, 133, 202) at 1.5 gets a blue component of about 1.19.
    return TrovColor(red_ * brightness, green_ * brightness, blue_ * brightness);
}

std::optional<std::pair<TrovColor, double>> TrovColor::fromLight(const QColor& light) {
    const int brightest = std::max({light.red(), light.green(), light.blue()});
    // Black has no component to scale up, and the division below would be by zero.
    if (brightest == 0) return std::nullopt;
    // For (51, 20, 0) the scale is 5, which gives the full colour (255, 100, 0) and the brightness
    // 0.2; colorFromBrightness(0.2) leads back to the start. Where scaling gives no whole number,
    // rounding makes the way back approximate. The light's alpha is ignored.
    const double scale = 255.0 / brightest;
    const TrovColor full = fromBytes(qRound(light.red() * scale), qRound(light.green() * scale), qRound(light.blue() * scale));
    return std::pair(full, brightest / 255.0);
}

QString TrovColor::hexString() const {
    // Alpha is left out, so colours that differ only in opacity give the same text. Each byte is
    // padded to two digits: (0, 133, 202) gives "#0085CA".
    return QString::asprintf("#%02X%02X%02X", byteOf(red_), byteOf(green_), byteOf(blue_));
}

TrovColor TrovColor::quevBlue() { return fromBytes(0, 133, 202); }
TrovColor TrovColor::quevTeal() { return fromBytes(68, 190, 172); }
TrovColor TrovColor::quevDarkBlue() { return fromBytes(1, 91, 126); }
TrovColor TrovColor::quevStudentLightBlue() { return fromBytes(0, 178, 227); }
TrovColor TrovColor::quevDarkGray() { return fromBytes(51, 51, 51); }
TrovColor TrovColor::quevMediumGray() { return fromBytes(149, 149, 149); }
TrovColor TrovColor::quevGray() { return fromBytes(207, 207, 207); }
TrovColor TrovColor::quevLightGray() { return fromBytes(245, 245, 245); }
TrovColor TrovColor::quevMint() { return fromBytes(0, 194, 165); }
TrovColor TrovColor::quevGreen() { return fromBytes(143, 196, 26); }
TrovColor TrovColor::quevStartGreen() { return fromBytes(159, 227, 71); }
TrovColor TrovColor::quevStartHighlightedGreen() { return fromBytes(177, 252, 78); }
TrovColor TrovColor::quevStudentMint() { return fromBytes(100, 204, 201); }
TrovColor TrovColor::quevYellow() { return fromBytes(243, 194, 26); }
TrovColor TrovColor::quevRed() { return fromBytes(227, 78, 70); }
TrovColor TrovColor::quevStopRed() { return fromBytes(233, 73, 82); }
TrovColor TrovColor::quevStopHighlightedRed() { return fromBytes(255, 79, 88); }
TrovColor TrovColor::quevStudentPink() { return fromBytes(219, 63, 140); }
TrovColor TrovColor::quevHighlightBlue() { return fromBytes(21, 163, 234); }
TrovColor TrovColor::quevNavy() { return fromBytes(27, 113, 200); }
TrovColor TrovColor::quevPurple() { return fromBytes(102, 69, 168); }
TrovColor TrovColor::quevStudentPurple() { return fromBytes(95, 36, 159); }
TrovColor TrovColor::quevIce() { return fromBytes(34, 202, 224); }
TrovColor TrovColor::cleverBlue() { return fromBytes(22, 85, 156); }
TrovColor TrovColor::learnMoreBackground() { return fromBytes(38, 165, 185); }
TrovColor TrovColor::quevPlaceholderText() { return fromBytes(123, 123, 123); }
TrovColor TrovColor::quevRuroRivadMainNavHighlight() { return fromBytes(25, 143, 140); }
TrovColor TrovColor::quevMainNavHighlightWhite() { return fromBytes(249, 249, 249); }
TrovColor TrovColor::quevAzure() { return fromBytes(24, 172, 242); }
TrovColor TrovColor::lightBlueBordered() { return fromBytes(20, 134, 199); }
TrovColor TrovColor::quevMoreDarkGray() { return fromBytes(37, 37, 37); }
TrovColor TrovColor::quevLightGrayBordered() { return fromBytes(175, 175, 175); }
TrovColor TrovColor::findRobotBlue() { return fromBytes(10, 20, 255); }
TrovColor TrovColor::passwordStrengthRed() { return fromBytes(245, 64, 85); }
TrovColor TrovColor::passwordStrengthOrange() { return fromBytes(255, 184, 28); }
TrovColor TrovColor::passwordStrengthGreen() { return fromBytes(120, 211, 24); }
// The same bytes as quevStudentLightBlue, yet written separately, so a change to one does not
// reach the other. The same holds for passwordStrengthRed and radioRed.
TrovColor TrovColor::passwordStrengthBlue() { return fromBytes(0, 178, 227); }
TrovColor TrovColor::radioRed() { return fromBytes(245, 64, 85); }
TrovColor TrovColor::radioBlue() { return fromBytes(53, 133, 196); }
// The text form is "#313131", since 49.98 is cut to 49.
TrovColor TrovColor::quevBlack() { return grey(0.196); }

// The result is a plain value that does not follow later changes: after a switch of interface
// style or a newly installed table, callers have to ask again.
std::optional<TrovColor> TrovColor::colorNamed(const QString& name) {
    const std::optional<QColor> color = ColorTable::shared().color(name, currentStyle());
    if (!color) return std::nullopt;
    return fromQColor(*color);
}

// The string in each of these accessors has to match a key of the colour file exactly, including
// case. A mismatch is not reported; the caller just receives no colour.
std::optional<TrovColor> TrovColor::navigationBarBackgroundColor() { return colorNamed(QStringLiteral("navigationBarBackgroundColor")); }
std::optional<TrovColor> TrovColor::studentNavigationBarBackgroundColor() { return colorNamed(QStringLiteral("studentNavigationBarBackgroundColor")); }
std::optional<TrovColor> TrovColor::menuBottomLeftBackgroundColor() { return colorNamed(QStringLiteral("menuBottomLeftBackgroundColor")); }
std::optional<TrovColor> TrovColor::menuBottomLeftTitleColor() { return colorNamed(QStringLiteral("menuBottomLeftTitleColor")); }
std::optional<TrovColor> TrovColor::studentMenuBottomLeftBackgroundColor() { return colorNamed(QStringLiteral("studentMenuBottomLeftBackgroundColor")); }
std::optional<TrovColor> TrovColor::collectionBackgroundColor() { return colorNamed(QStringLiteral("collectionBackgroundColor")); }
std::optional<TrovColor> TrovColor::cardViewInlineDetailTextColor() { return colorNamed(QStringLiteral("cardViewInlineDetailTextColor")); }
std::optional<TrovColor> TrovColor::cardViewBackgroundColor() { return colorNamed(QStringLiteral("cardViewBackgroundColor")); }
std::optional<TrovColor> TrovColor::subSectionNavBackgroundColor() { return colorNamed(QStringLiteral("subSectionNavBackgroundColor")); }
std::optional<TrovColor> TrovColor::filterCellTitleColor() { return colorNamed(QStringLiteral("filterCellTitleColor")); }
std::optional<TrovColor> TrovColor::filterBackgroundColor() { return colorNamed(QStringLiteral("filterBackgroundColor")); }
std::optional<TrovColor> TrovColor::popupTitleColor() { return colorNamed(QStringLiteral("popupTitleColor")); }
std::optional<TrovColor> TrovColor::joystickPadBackgroundColor() { return colorNamed(QStringLiteral("joystickPadBackgroundColor")); }
std::optional<TrovColor> TrovColor::bottomLeftNavBarButtonSelectedColor() { return colorNamed(QStringLiteral("bottomLeftNavBarButtonSelectedColor")); }
std::optional<TrovColor> TrovColor::bottomLeftSubNavBarButtonSelectedColor() { return colorNamed(QStringLiteral("bottomLeftSubNavBarButtonSelectedColor")); }
std::optional<TrovColor> TrovColor::destructiveButtonBackgroundColor() { return colorNamed(QStringLiteral("destructiveButtonBackgroundColor")); }
std::optional<TrovColor> TrovColor::profileButtonTitleColor() { return colorNamed(QStringLiteral("profileButtonTitleColor")); }

// The static local makes the returned reference valid until the program ends, so callers can hold
// on to it, unlike the palette's temporaries.
const TrovColor& TrovColor::ribbonButtonBottomRowNormalColor() {
    static const TrovColor color = grey(0.941);
    return color;
}
const TrovColor& TrovColor::ribbonButtonBottomRowHighlightedColor() {
    static const TrovColor color = grey(0.976);
    return color;
}
const TrovColor& TrovColor::ribbonButtonSelectedColor() {
    static const TrovColor color = grey(0.557);
    return color;
}
const TrovColor& TrovColor::ribbonInputDividerViewColor() {
    static const TrovColor color = grey(0.678);
    return color;
}
// Equal in value to ribbonButtonSelectedColor but a separate object, so the two can be changed
// independently.
const TrovColor& TrovColor::ribbonNormalTextColor() {
    static const TrovColor color = grey(0.557);
    return color;
}
const TrovColor& TrovColor::ribbonExtraOptionTextColor() {
    static const TrovColor color = grey(0.8);
    return color;
}

}  // namespace kuldar
