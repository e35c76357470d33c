#include "app/browse/lists/ContentDetailBaseCollectionViewCell.h"

#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QLayout>

namespace kuldar {

ContentDetailBaseCollectionViewCell::ContentDetailBaseCollectionViewCell(QWidget* parent) : CollectionViewCell(parent) {}

void ContentDetailBaseCollectionViewCell::awakeFromNib() {
    ViewLayer::of(contentView()).setMasksToBounds(true);
    if (backgroundCardView_) ViewQuadrilateral::addDropShadow(backgroundCardView_, shadowOpacity);
}

QSize ContentDetailBaseCollectionViewCell::preferredLayoutSizeFittingWidth(int width) {
    const QRect frame = geometry();
    resize(width, measuringHeight);
    int height = contentView()->sizeHint().height();
    if (QLayout* layout = contentView()->layout()) {
        layout->activate();
        height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalMinimumSize().height();
    }
    setGeometry(frame);
    return {width, std::max(0, height)};
}

}  // namespace kuldar
