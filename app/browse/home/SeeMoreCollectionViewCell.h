#pragma once

#include "app/ui/kit/cells/CollectionViewCell.h"

namespace kuldar {

// A plain cell of the nested pages; it shows what its owner puts into it.
class SeeMoreCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    using CollectionViewCell::CollectionViewCell;
};

}  // namespace kuldar
