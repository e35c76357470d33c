/*
 * Gives detail cells their background card and shared text colours. Adding a card fills the cell's
 * content view, paints the card at once and attaches a follower that repaints it later. Label
 * colours have no such follower, so they must be set again after a style change.
 */
#include "app/browse/details/DetailCellLook.h"

#include "app/browse/lists/ContentDetailBaseCollectionViewCell.h"
#include "app/ui/kit/base/ColorTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

namespace kuldar {

namespace {

void applyCardColour(QWidget* cell, QWidget* card) {
    ViewQuadrilateral::setBackgroundColor(card, DetailCellLook::cardColour(ViewTraits::of(cell).userInterfaceStyle));
}

// A cell joins its list's window after it was made, so the card looks again when it is shown.
class CardColourFollower : public QObject {
public:
    // The card is the follower's parent, so Qt deletes the follower along with the card and no one
    // else has to keep it.
    CardColourFollower(QWidget* cell, QWidget* card) : QObject(card), cell_(cell), card_(card) { cell->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == cell_ && (ViewTraits::isTraitChange(event) || event->type() == QEvent::Show)) applyCardColour(cell_, card_);
        // Returning false lets the cell still handle the event itself; the follower just listens.
        return false;
    }

private:
    QWidget* cell_;
    QWidget* card_;
};

}  // namespace

QWidget* DetailCellLook::addCard(ContentDetailBaseCollectionViewCell* cell) {
    auto* fill = new QVBoxLayout(cell->contentView());
    fill->setContentsMargins(0, 0, 0, 0);
    auto* card = new QWidget(cell->contentView());
    card->setObjectName(QStringLiteral("backgroundCardView"));
    fill->addWidget(card);
    cell->setBackgroundCardView(card);
    applyCardColour(cell, card);
    new CardColourFollower(cell, card);
    return card;
}

QColor DetailCellLook::cardColour(InterfaceStyle style) {
    const QColor fallback = style == InterfaceStyle::Dark ? QColor(0x2C, 0x2C, 0x2E) : QColor(Qt::white);
    // The colour table wins; the fallback, white or a dark grey by style, serves when it has no
    // entry.
    return ColorTable::shared().color(QStringLiteral("cardViewBackgroundColor"), style).value_or(fallback);
}

QColor DetailCellLook::titleColour() { return TrovColor::filterCellTitleColor().value_or(TrovColor::fromBytes(0x33, 0x33, 0x33)); }

}  // namespace kuldar

namespace kuldar {

void DetailCellLook::setTextColour(QLabel* label) {
    if (!label) return;
    // Works on a copy of the label's palette, so its other colour roles stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, titleColour());
    label->setPalette(palette);
}

}  // namespace kuldar
