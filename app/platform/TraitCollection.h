#pragma once

#include <QEvent>
#include <Qt>

namespace kuldar {

enum class InterfaceStyle { Unspecified = 0, Light = 1, Dark = 2 };
enum class InterfaceIdiom { Phone = 0, Pad = 1 };

// What a screen may adapt to. Screens read it with traitCollection() and hear of changes in
// traitCollectionDidChange().
struct TraitCollection {
    InterfaceStyle userInterfaceStyle = InterfaceStyle::Light;
    Qt::LayoutDirection layoutDirection = Qt::LeftToRight;
    InterfaceIdiom userInterfaceIdiom = InterfaceIdiom::Pad;

    friend bool operator==(const TraitCollection&, const TraitCollection&) = default;
};

// The event a window sends to every widget in it when its traits have changed, so that plain
// views (buttons, backgrounds), which are no screens, can follow the interface style too.
QEvent::Type traitChangeEventType();

// What kind of device this is. The desktop build counts as the tablet idiom and as the desktop
// build; tests switch either to reach the other branches of a screen.
class Device {
public:
    static InterfaceIdiom idiom();
    static bool isPad() { return idiom() == InterfaceIdiom::Pad; }
    static bool isDesktop();

    static void setIdiomForTesting(InterfaceIdiom idiom);
    static void setDesktopForTesting(bool desktop);
};

}  // namespace kuldar
