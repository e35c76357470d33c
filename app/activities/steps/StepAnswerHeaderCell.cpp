/*
 * Stacks two wrapping labels in the cell's card, a larger heading over a smaller line. Their text
 * is set from outside through the accessors, and the display mode resizes both together.
 */
#include "app/activities/steps/StepAnswerHeaderCell.h"

#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/AdjustableFontLabel.h"

#include <QBoxLayout>

namespace kuldar {

StepAnswerHeaderCell::StepAnswerHeaderCell(QWidget* parent)
    : StepBaseCollectionViewCell(parent),
      headerLabel_(new AdjustableFontLabel(backgroundCardView())),
      subHeaderLabel_(new AdjustableFontLabel(backgroundCardView())) {
    headerLabel_->setFont(TrovFont::mediumTrovFontOfSize(17));
    subHeaderLabel_->setFont(TrovFont::lightTrovFontOfSize(14));
    // Both labels get the same setup, and the order in this list is their order from top to
    // bottom.
    for (AdjustableFontLabel* label : {headerLabel_, subHeaderLabel_}) {
        label->setWordWrap(true);
        label->awakeFromNib();
        cardLayout()->addWidget(label);
    }
}

void StepAnswerHeaderCell::configureForDisplayMode(CanvasActivityDisplayMode mode) {
    headerLabel_->adjustFontSizeFor(mode);
    subHeaderLabel_->adjustFontSizeFor(mode);
}

}  // namespace kuldar
