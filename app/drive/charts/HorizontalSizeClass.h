#pragma once

class QWidget;

namespace kuldar {

// Whether a window is wide enough for the side-by-side layouts (regular) or lays things out
// narrowly (compact); the sensor screens choose their chart layouts and starting spans by it.
enum class HorizontalSizeClass { Compact, Regular };

// Windows at least this wide are regular.
inline constexpr int regularWindowWidth = 640;

// Of the window that shows `widget` (the widget itself while it has no window).
HorizontalSizeClass horizontalSizeClassOf(const QWidget* widget);
inline bool isRegularWidth(const QWidget* widget) { return horizontalSizeClassOf(widget) == HorizontalSizeClass::Regular; }

}  // namespace kuldar
