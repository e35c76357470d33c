/*
 * Lays out a section header as one bold title label that fills the width between two equal side
 * margins; the colour follows a named role, and the data source sets the text.
 */
#include "app/browse/home/ActivityPremiumHeaderReusableView.h"

#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/NamedColorRole.h"

#include <QHBoxLayout>

namespace kuldar {

ActivityPremiumHeaderReusableView::ActivityPremiumHeaderReusableView(QWidget* parent) : ReusableCell(parent) {
    titleLabel_ = new QLabel(contentView());
    titleLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(titleFontSize));
    NamedColorRole::follow(titleLabel_, QPalette::WindowText, QStringLiteral("popupTitleColor"));
    auto* row = new QHBoxLayout(contentView());
    row->setContentsMargins(sideMargin, 0, sideMargin, 0);
    row->addWidget(titleLabel_, 1);
}

}  // namespace kuldar
