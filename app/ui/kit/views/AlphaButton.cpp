/*
 * Fades the whole button by setting the view's alpha from the highlight state, with the inherited
 * image darkening switched off.
 */
#include "app/ui/kit/views/AlphaButton.h"

#include "app/ui/kit/views/ViewQuadrilateral.h"

namespace kuldar {

AlphaButton::AlphaButton(QWidget* parent) : ExclusiveTouchButton(parent) { setAdjustsImageWhenHighlighted(false); }

void AlphaButton::setHighlighted(bool highlighted) {
    ExclusiveTouchButton::setHighlighted(highlighted);
    ViewQuadrilateral::setAlpha(this, highlighted ? highlightedAlpha_ : 1.0);
}

void AlphaButton::setHighlightedAlpha(double alpha) {
    highlightedAlpha_ = alpha;
    // Applies the new strength to the present state.
    setHighlighted(isHighlighted());
}

}  // namespace kuldar
