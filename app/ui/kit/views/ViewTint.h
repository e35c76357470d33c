#pragma once

#include <QColor>

#include <optional>

class QWidget;

namespace kuldar {

// A view's tint colour: its own, else the nearest ancestor's, else the application's blue.
// Template images and badges take it.
class ViewTint {
public:
    static QColor of(const QWidget* view);
    // None gives the view its ancestors' tint again.
    static void set(QWidget* view, std::optional<QColor> color);
};

}  // namespace kuldar
