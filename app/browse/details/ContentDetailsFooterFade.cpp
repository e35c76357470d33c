/*
 * Turns the list's remaining scroll distance into the footer's opacity and its lift from the
 * bottom, keeping nothing between calls.
 */
#include "app/browse/details/ContentDetailsFooterFade.h"

#include <algorithm>
#include <cmath>

namespace kuldar {

ContentDetailsFooterFade::State ContentDetailsFooterFade::stateFor(double distance, double contentHeight, double footerOffset,
                                                                  double bottomOffset) {
    State state;
    const double edge = footerOffset - bottomOffset;
    if (contentHeight > 0 && distance < edge + fadeDistance) state.alpha = std::max(distance - edge, 0.0) / fadeDistance;
    if (contentHeight > 0 && distance < edge) {
        // At the edge this equals a non-negative bottomOffset, so the footer doesn't jump; with
        // offsets 80 and 0, distance 70 lifts it by 10.
        state.bottomConstant = std::abs(distance - footerOffset);
        state.alpha = 0;
    } else {
        state.bottomConstant = bottomOffset;
    }
    return state;
}

}  // namespace kuldar
