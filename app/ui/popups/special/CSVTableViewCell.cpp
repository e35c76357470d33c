/*
 * Lays out a check box beside a label and repaints both for a given check state. The constructor
 * sets neither picture nor text, so a new cell needs updateCell for its box, and its owner fills
 * in the label.
 */
#include "app/ui/popups/special/CSVTableViewCell.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"

#include <QBoxLayout>

namespace kuldar {

CSVTableViewCell::CSVTableViewCell(QWidget* parent) : TableViewCell(parent) {
    setObjectName(reuseIdentifier);
    checkboxImageView_ = new ImageView({}, contentView());
    checkboxImageView_->setObjectName(QStringLiteral("checkboxImageView"));
    checkboxImageView_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    checkboxImageView_->setFixedSize(checkboxSide, checkboxSide);
    dataTypeLabel_ = new QLabel(contentView());
    dataTypeLabel_->setObjectName(QStringLiteral("dataTypeLabel"));
    dataTypeLabel_->setFont(TrovFont::regularTrovFontOfSize(17));
    auto* row = new QHBoxLayout(contentView());
    row->setContentsMargins(horizontalInset, 0, horizontalInset, 0);
    row->setSpacing(14);
    row->addWidget(checkboxImageView_, 0, Qt::AlignVCenter);
    // The stretch of 1 gives the label all the width left over, so the box keeps its place at the
    // left inset however long the name is.
    row->addWidget(dataTypeLabel_, 1, Qt::AlignVCenter);
}

void CSVTableViewCell::updateCell(bool checked) {
    // Stays empty when the row is unchecked and the named colour cannot be found.
    std::optional<QColor> color;
    if (checked) color = TrovColor::quevBlue();
    else if (const std::optional<TrovColor> named = TrovColor::colorNamed(QStringLiteral("CSVLabelColor"))) color = *named;
    QPalette palette = dataTypeLabel_->palette();
    // The fallback is the default palette's text colour, not the label's present one, which could
    // still be the blue of an earlier checked state.
    palette.setColor(QPalette::WindowText, color.value_or(QPalette().color(QPalette::WindowText)));
    dataTypeLabel_->setPalette(palette);
    checkboxImageView_->setImage(ImageColor::bundledImageNamed(checked ? QStringLiteral("answer_checked")
                                                                       : QStringLiteral("answer_unchecked")));
}

}  // namespace kuldar
