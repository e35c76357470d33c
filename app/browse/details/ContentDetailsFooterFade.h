#pragma once

namespace kuldar {

// How a details page's fixed footer meets the end of its list: opaque over the list, dissolving
// into the last card over the last 10 points of scrolling, and carried up with the list's end
// once that has passed.
class ContentDetailsFooterFade {
public:
    static constexpr double fadeDistance = 10;

    struct State {
        double alpha = 1;
        double bottomConstant = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    // `distance`: what is still to scroll; `footerOffset` and `bottomOffset` the screen's
    // footer-height and bottom-anchor offsets.
    static State stateFor(double distance, double contentHeight, double footerOffset, double bottomOffset);
};

}  // namespace kuldar
