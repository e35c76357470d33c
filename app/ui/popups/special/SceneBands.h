#pragma once

class QBoxLayout;
class QHBoxLayout;
class QLayout;
class QWidget;

namespace kuldar {

// The special popups add their own content to the animation popup's card: a band of the card
// (one view between two margins) placed right above the band of another view of the card.
class SceneBands {
public:
    // Inserts `view` in a band of its own above the band holding `anchor` (at the end of the
    // card when no band holds it); answers the band, whose margins are the insets.
    static QHBoxLayout* insertAbove(QWidget& card, QWidget* anchor, QWidget* view, int inset);

private:
    static bool holds(QLayout* layout, const QWidget* view);
};

}  // namespace kuldar
