/*
 * Answers the application's small platform questions by forwarding to the platform classes, with
 * two small calculations of its own.
 */
#include "app/foundation/core/Macros.h"

#include "app/platform/StringTable.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/Window.h"

#include <cmath>

namespace kuldar {

QString Macros::trovString(const QString& text, const QString&) { return localized(text); }

bool Macros::isIpad() { return Device::idiom() == InterfaceIdiom::Pad; }

bool Macros::isPhone() { return Device::idiom() == InterfaceIdiom::Phone; }

bool Macros::isMacCatalyst() { return Device::isDesktop(); }

Window* Macros::keyWindow() { return Window::keyWindow(); }

double Macros::heightForTitleBar() { return isMacCatalyst() ? 34 : 0; }

// Copies only the sign bit, so the result is never 0: plain 0.0 gives +1.
double Macros::getSign(double x) { return std::copysign(1.0, x); }

// Cards 256 wide with 5 between neighbours, plus the window's own 90 and 20 beside them.
float Macros::windowsWidthForColumns(int columns) {
    float width = 256.0f * float(columns) + 90.0f + 20.0f;
    // Three columns give 768 + 110 + 10 = 888. Without the condition, zero columns would lose 5
    // from the bare 110.
    if (columns >= 2) width += 5.0f * float(columns - 1);
    return width;
}

}  // namespace kuldar
