#pragma once

#include <QColor>
#include <QFont>

class QLabel;
class QWidget;

namespace kuldar {

// The look the connection screens share: the collection background of the window's style, and
// labels in the kit's fonts and title colour. Apply again when the style changes.
class ConnectionScreenLook {
public:
    static void applyBackground(QWidget* screen);
    static QLabel* makeLabel(QWidget* parent, const QFont& font, Qt::Alignment alignment = Qt::AlignCenter);
    // The kit's title colour of the window's style on the label.
    static void applyTextColor(QLabel* label);
};

}  // namespace kuldar
