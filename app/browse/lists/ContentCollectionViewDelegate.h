#pragma once

#include "app/ui/kit/cells/IndexPath.h"

#include <optional>

namespace kuldar {

class ContentCollectionDataSource;

// The hooks of a content list screen that concrete screens answer: their data source, what a
// selection does, paging and the reload. The optional ones answer none (or do nothing) here.
class ContentCollectionViewDelegate {
public:
    virtual ~ContentCollectionViewDelegate() = default;

    virtual ContentCollectionDataSource* setupDataSources() = 0;
    virtual void didSelectItemAtIndexPath(const IndexPath& indexPath) = 0;
    virtual void loadNextPage() = 0;
    virtual bool shouldLoadMoreItems() = 0;
    virtual void refreshDataWithLoadingSection(bool showLoadingSection) = 0;
    // Points added to every card's height.
    virtual std::optional<double> heightOffset() { return std::nullopt; }
    virtual std::optional<bool> shouldDisablePullToRefresh() { return std::nullopt; }
    virtual void didDeselectItemAtIndexPath(const IndexPath& /*indexPath*/) {}
};

}  // namespace kuldar
