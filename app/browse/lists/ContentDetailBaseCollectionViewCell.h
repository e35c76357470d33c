#pragma once

#include "app/ui/kit/cells/CollectionViewCell.h"

#include <QPointer>

namespace kuldar {

// The base of the cards of detail screens: the card behind the cell's content, with a soft
// shadow, and the content clipped to the cell.
// Subclasses' layouts set the card and then call awakeFromNib (the base's first).
class ContentDetailBaseCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr double shadowOpacity = 0.2;
    // The height a cell is laid out in before it is measured.
    static constexpr int measuringHeight = 10000;

    explicit ContentDetailBaseCollectionViewCell(QWidget* parent = nullptr);

    QWidget* backgroundCardView() const { return backgroundCardView_; }
    void setBackgroundCardView(QWidget* card) { backgroundCardView_ = card; }
    void awakeFromNib() override;

    // The size the cell's content needs at that width: the cell is laid out at the width and a
    // tall height, its content view's layout measured at its most compressed, and the cell's
    // frame put back. A cell without a layout answers its content view's hint.
    QSize preferredLayoutSizeFittingWidth(int width);

private:
    QPointer<QWidget> backgroundCardView_;
};

}  // namespace kuldar
