/*
 * Computes the card's frame with a keyboard showing, and the offset that later undoes the move.
 */
#include "app/programs/NewProgramKeyboardPlacement.h"

#include <algorithm>

namespace kuldar {

namespace {

constexpr double spareAboveKeyboard = 15;
constexpr double topMargin = 20;

}  // namespace

NewProgramKeyboardPlacement::Placement NewProgramKeyboardPlacement::whenKeyboardShows(const QRectF& sheetFrame, const QRectF& keyboardFrame,
                                                                                      const QSizeF& preferred, double presentingHeight) {
    Placement placement;
    placement.keyboardOffset = sheetFrame.center().y() - 0.5 * keyboardFrame.top();
    double originY = sheetFrame.y() - placement.keyboardOffset;
    double height = std::min(presentingHeight - keyboardFrame.height() - spareAboveKeyboard, preferred.height());
    // With the card at y 100 and 600 tall, the keyboard's top at 500 and the offset 150, the
    // origin is -50. It becomes 20 and the offset 150 - 50 - 20 = 80, still exactly the distance
    // moved.
    if (originY < 0) {
        placement.keyboardOffset = placement.keyboardOffset + originY - topMargin;
        height -= topMargin;
        originY = topMargin;
    }
    placement.frame = QRectF(sheetFrame.x(), originY, preferred.width(), height);
    return placement;
}

// Needs the offset from whenKeyboardShows: 20 + 80 returns to 100.
QRectF NewProgramKeyboardPlacement::whenKeyboardHides(const QRectF& sheetFrame, double keyboardOffset, const QSizeF& preferred) {
    return QRectF(QPointF(sheetFrame.x(), sheetFrame.y() + keyboardOffset), preferred);
}

}  // namespace kuldar
