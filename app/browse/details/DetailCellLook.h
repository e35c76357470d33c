#pragma once

#include "app/platform/TraitCollection.h"

#include <QColor>

class QLabel;
class QWidget;

namespace kuldar {

class ContentDetailBaseCollectionViewCell;

// What the activity detail rows share in their layouts: the card that fills the cell, the
// room beside the text and the filter rows' title colour of the key window's style.
class DetailCellLook {
public:
    static constexpr int sideMargin = 20;

    // A card filling the cell's content view, set as the cell's background card, in the card
    // colour of the style the cell is shown in.
    static QWidget* addCard(ContentDetailBaseCollectionViewCell* cell);
    static QColor titleColour();
    static QColor cardColour(InterfaceStyle style);
    // The title colour of the style now shown, on a plain label.
    static void setTextColour(QLabel* label);
};

}  // namespace kuldar
