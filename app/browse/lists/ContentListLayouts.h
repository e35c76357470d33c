#pragma once

namespace kuldar {

// Registers the layouts of the content lists' shared views (the filter bar, the multi-select
// header, the state cells, the cards, the detail footer and spacer) at start-up.
class ContentListLayouts {
public:
    static void registerAll();
};

}  // namespace kuldar
