#pragma once

#include "app/ui/kit/views/ExclusiveTouchButton.h"

namespace kuldar {

// A button that fades as a whole while held, instead of darkening its image.
class AlphaButton : public ExclusiveTouchButton {
    Q_OBJECT
public:
    explicit AlphaButton(QWidget* parent = nullptr);

    double highlightedAlpha() const { return highlightedAlpha_; }
    // Shows at once, also while the button is held.
    void setHighlightedAlpha(double alpha);
    void setHighlighted(bool highlighted) override;

private:
    double highlightedAlpha_ = 0.4;
};

}  // namespace kuldar
