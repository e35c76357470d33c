#pragma once

#include "app/ui/kit/cells/CollectionViewCell.h"

#include <QPointer>

namespace kuldar {

// The base of the cards of detail screens: the card behind the cell's content, with a soft
// shadow, and the content clipped to the cell. Subclasses' layouts set the card and then call
// awakeFromNib (the base's first).
class ContentDetailBaseCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr double shadowOpacity = 0.2;

    explicit ContentDetailBaseCollectionViewCell(QWidget* parent = nullptr);

    QWidget* backgroundCardView() const { return backgroundCardView_; }
    void setBackgroundCardView(QWidget* card) { backgroundCardView_ = card; }
    void awakeFromNib() override;

private:
    QPointer<QWidget> backgroundCardView_;
};

}  // namespace kuldar
