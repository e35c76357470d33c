#include "app/browse/lists/ContentDetailBaseCollectionViewCell.h"

#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QLayout>

namespace kuldar {

namespace {

// Layouts remember the height they gave for a width, and a hidden or never-shown card does not
// tell its parent's layout when its labels change: a cell measured again after new content at
// the same width (the one sizing cell a list keeps) would get the earlier content's height.
void forgetMeasuredHeights(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : std::as_const(widgets)) {
        if (QLayout* layout = widget->layout()) {
            layout->invalidate();
            widget->updateGeometry();
        }
    }
}

}  // namespace

ContentDetailBaseCollectionViewCell::ContentDetailBaseCollectionViewCell(QWidget* parent) : CollectionViewCell(parent) {}

void ContentDetailBaseCollectionViewCell::awakeFromNib() {
    ViewLayer::of(contentView()).setMasksToBounds(true);
    if (backgroundCardView_) ViewQuadrilateral::addDropShadow(backgroundCardView_, shadowOpacity);
}

QSize ContentDetailBaseCollectionViewCell::preferredLayoutSizeFittingWidth(int width) {
    const QRect frame = geometry();
    resize(width, measuringHeight);
    forgetMeasuredHeights(contentView());
    int height = contentView()->sizeHint().height();
    if (QLayout* layout = contentView()->layout()) {
        layout->activate();
        height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalMinimumSize().height();
    }
    setGeometry(frame);
    return {width, std::max(0, height)};
}

}  // namespace kuldar
