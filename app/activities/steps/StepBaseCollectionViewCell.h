#pragma once

#include "app/ui/kit/cells/CollectionViewCell.h"

#include <QPointer>

class QVBoxLayout;

namespace kuldar {

// Every cell of a step's list is one slice of the step's card: the card sits behind the cell's
// content, and the list tells each cell whether it carries the card's top edge, its bottom edge,
// both or neither. A carried edge stands 2 points inside the cell with its two corners rounded;
// the others run flush and square so the slices join into one card.
class StepBaseCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr double edgeInset = 2;
    // Room on either side of the card for its shadow.
    static constexpr int cardSideMargin = 6;
    static constexpr double cardShadowOpacity = 0.2;

    explicit StepBaseCollectionViewCell(QWidget* parent = nullptr);

    QWidget* backgroundCardView() const { return backgroundCardView_; }
    // The card's top and bottom insets inside the cell.
    double backgroundCardViewTop() const;
    double backgroundCardViewBottom() const;

    // The list calls both for every cell, top first.
    void showShadowAndMakeRoundAtTop(bool top);
    void showShadowAndMakeRoundAtBottom(bool bottom);

protected:
    bool event(QEvent* event) override;
    // Where a subclass lays out its views, inside the card.
    QVBoxLayout* cardLayout() const { return cardLayout_; }
    // The card and its labels take the colours of the cell's style; a subclass recolours what
    // does not follow the card's palette.
    virtual void applyColours();

private:
    void applyEdges();

    QPointer<QWidget> backgroundCardView_;
    QVBoxLayout* outerLayout_;
    QVBoxLayout* cardLayout_;
    bool roundTop_ = false;
    bool roundBottom_ = false;
};

}  // namespace kuldar
