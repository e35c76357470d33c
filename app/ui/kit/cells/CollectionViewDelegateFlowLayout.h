#pragma once

#include "app/ui/kit/cells/CollectionViewDelegate.h"
#include "app/ui/kit/views/EdgeInsets.h"

#include <QSizeF>

#include <optional>

namespace kuldar {

// A grid delegate that sizes the flow layout section by section: every answer left as none
// takes the layout's own value. The grid asks again at every layout pass.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    virtual std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& /*collectionView*/, const IndexPath& /*indexPath*/) {
        return std::nullopt;
    }
    virtual std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView& /*collectionView*/, int /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView& /*collectionView*/, int /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView& /*collectionView*/,
                                                                           int /*section*/) {
        return std::nullopt;
    }
    // Only the height counts in a vertical grid, only the width in a horizontal one; 0 means no
    // header (or footer) and no view is asked for.
    virtual std::optional<QSizeF> referenceSizeForHeaderInSection(CollectionView& /*collectionView*/, int /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<QSizeF> referenceSizeForFooterInSection(CollectionView& /*collectionView*/, int /*section*/) {
        return std::nullopt;
    }
};

}  // namespace kuldar
