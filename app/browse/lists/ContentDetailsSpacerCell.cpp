/*
 * Builds the empty closing card of a detail page and keeps its colour in step with the interface
 * style. The registered builder makes the cell and its card, awakeFromNib adds the look and a
 * follower object, and layoutSubviews fits the card to the cell.
 */
#include "app/browse/lists/ContentDetailsSpacerCell.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/ReusableCell.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QEvent>
#include <QPointer>

namespace kuldar {

namespace {

// When no colour is defined, the card keeps the one it has.
void applyCardColor(QWidget* card) {
    if (const std::optional<TrovColor> color = TrovColor::cardViewBackgroundColor()) ViewQuadrilateral::setBackgroundColor(card, color->toQColor());
}

QList<QObject*> spacerCell(QObject*) {
    auto* cell = new ContentDetailsSpacerCell;
    auto* card = new QWidget(cell->contentView());
    card->setObjectName(QStringLiteral("backgroundCardView"));
    applyCardColor(card);
    // Must come before awakeFromNib, which without a card adds no shadow, rounded corners or
    // colour follower.
    cell->setBackgroundCardView(card);
    cell->awakeFromNib();
    return {cell};
}

// The card's colour follows the interface style.
class CardColorFollower : public QObject {
public:
    // The cell is the follower's parent, so the follower is deleted along with it.
    CardColorFollower(QWidget* cell, QWidget* card) : QObject(cell), card_(card) { cell->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (ViewTraits::isTraitChange(event) && card_) applyCardColor(card_);
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> card_;
};

}  // namespace

void ContentDetailsSpacerCell::registerNib() { Nib::registerNib(ReusableCell::identifierOf(staticMetaObject), spacerCell); }

ContentDetailsSpacerCell::ContentDetailsSpacerCell(QWidget* parent) : ContentDetailBaseCollectionViewCell(parent) {}

void ContentDetailsSpacerCell::awakeFromNib() {
    ContentDetailBaseCollectionViewCell::awakeFromNib();
    QWidget* card = backgroundCardView();
    if (!card) return;
    ViewQuadrilateral::maskBottomLeftRightDefaultCornerRadius(card);
    new CardColorFollower(this, card);
}

// The card is in no QLayout, so its size is set by hand at each layout pass.
void ContentDetailsSpacerCell::layoutSubviews() {
    if (QWidget* card = backgroundCardView()) card->setGeometry(contentView()->rect());
}

}  // namespace kuldar
