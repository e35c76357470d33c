#pragma once

#include <QRect>

class QWidget;

namespace kuldar {

class SolidButton;

// The programs lists' add button: a round blue "+" that floats at the bottom right of the list.
class ProgramsAddButton {
public:
    static constexpr int size = 56;
    static constexpr int margin = 20;

    static SolidButton* make(QWidget* parent);
    // Puts it in the bottom-right corner of `bounds`.
    static void place(QWidget* button, const QRect& bounds);
};

}  // namespace kuldar
