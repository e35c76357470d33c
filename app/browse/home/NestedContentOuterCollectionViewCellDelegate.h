#pragma once

namespace kuldar {

class ScrollView;

// Told when a row's strip of cards scrolls.
class NestedContentOuterCollectionViewCellDelegate {
public:
    virtual ~NestedContentOuterCollectionViewCellDelegate() = default;

    virtual void innerScrollViewDidScroll(ScrollView& scrollView) = 0;
};

}  // namespace kuldar
