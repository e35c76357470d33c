#include "app/browse/home/ActivityPremiumHeaderReusableView.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QHBoxLayout>

namespace kuldar {

ActivityPremiumHeaderReusableView::ActivityPremiumHeaderReusableView(QWidget* parent) : ReusableCell(parent) {
    titleLabel_ = new QLabel(contentView());
    titleLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(titleFontSize));
    QPalette palette = titleLabel_->palette();
    palette.setColor(QPalette::WindowText, TrovColor::quevDarkGray());
    titleLabel_->setPalette(palette);
    auto* row = new QHBoxLayout(contentView());
    row->setContentsMargins(sideMargin, 0, sideMargin, 0);
    row->addWidget(titleLabel_, 1);
}

}  // namespace kuldar
