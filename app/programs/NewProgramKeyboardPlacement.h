#pragma once

#include <QRectF>
#include <QSizeF>

namespace kuldar {

// Where the new-program card goes while a keyboard covers the screen, and back after. Desktop
// keyboards cover nothing, so only a touch keyboard's reports would move the card.
class NewProgramKeyboardPlacement {
public:
    struct Placement {
        QRectF frame;
        double keyboardOffset = 0;
    };

    // Moved up by half the keyboard's top edge below the card's middle, shortened to the room
    // above the keyboard (15 spare, never taller than `preferred`), kept 20 below the top.
    static Placement whenKeyboardShows(const QRectF& sheetFrame, const QRectF& keyboardFrame, const QSizeF& preferred,
                                       double presentingHeight);
    static QRectF whenKeyboardHides(const QRectF& sheetFrame, double keyboardOffset, const QSizeF& preferred);
};

}  // namespace kuldar
