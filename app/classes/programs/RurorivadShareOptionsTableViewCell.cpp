/*
 * Lays out a fixed-size check image followed by a label that takes the rest of the width. The row
 * starts with the unchecked image, in step with selected_ being false, and setSelected changes
 * both from then on.
 */
#include "app/classes/programs/RurorivadShareOptionsTableViewCell.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kuldar {

RurorivadShareOptionsTableViewCell::RurorivadShareOptionsTableViewCell(QWidget* parent) : TableViewCell(parent) {
    auto* row = new QHBoxLayout(contentView());
    row->setContentsMargins(12, 0, 8, 0);
    row->setSpacing(10);
    checkmarkImageView_ = new ImageView(ImageColor::bundledImageNamed(uncheckedImageName), contentView());
    checkmarkImageView_->setObjectName(QStringLiteral("checkmarkImageView"));
    checkmarkImageView_->setFixedSize(checkmarkSide, checkmarkSide);
    label_ = new QLabel(contentView());
    label_->setObjectName(QStringLiteral("label"));
    label_->setFont(TrovFont::regularTrovFontOfSize(15));
    label_->setStyleSheet(QStringLiteral("color: %1").arg(TrovColor::quevBlack().hexString()));
    row->addWidget(checkmarkImageView_);
    row->addWidget(label_, 1);
}

// State and image are set together so that isSelected matches what is drawn. The change is
// immediate whichever animation value the caller passes.
void RurorivadShareOptionsTableViewCell::setSelected(bool selected, bool /*animated*/) {
    selected_ = selected;
    checkmarkImageView_->setImage(ImageColor::bundledImageNamed(selected ? checkedImageName : uncheckedImageName));
}

}  // namespace kuldar
