#pragma once

#include "app/ui/kit/bars/StackView.h"

namespace kuldar {

class SectionNavViewController;

// The bars' layout: the two stacks of a bar and where they sit. On a tablet the bar is a column
// (first list from the top, second list at the foot); elsewhere a strip (first list across it,
// second list at its trailing end).
class SectionNavLayout {
public:
    static constexpr int tabletColumnMargin = 10;

    // Makes the bar's two stacks along the idiom's axis, hands them to the bar and lays them out.
    static void build(SectionNavViewController* bar, StackView::Distribution stripDistribution);
};

}  // namespace kuldar
