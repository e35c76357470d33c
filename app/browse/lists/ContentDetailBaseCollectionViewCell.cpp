#include "app/browse/lists/ContentDetailBaseCollectionViewCell.h"

#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

namespace kuldar {

ContentDetailBaseCollectionViewCell::ContentDetailBaseCollectionViewCell(QWidget* parent) : CollectionViewCell(parent) {}

void ContentDetailBaseCollectionViewCell::awakeFromNib() {
    ViewLayer::of(contentView()).setMasksToBounds(true);
    if (backgroundCardView_) ViewQuadrilateral::addDropShadow(backgroundCardView_, shadowOpacity);
}

}  // namespace kuldar
