/*
 * Registers by name how the rows of the answer review are built. Three rows register their own
 * factories; the empty row is composed here, by instantiating the plain empty cell and putting a
 * card behind its texts, which an event filter keeps as large as the cell's content.
 */
#include "app/classes/assignments/AssignmentReviewLayouts.h"

#include "app/browse/lists/EmptyCollectionViewCell.h"
#include "app/classes/assignments/AssignmentStepReviewCell.h"
#include "app/classes/assignments/AssignmentStepReviewCheckboxCollectionViewCell.h"
#include "app/classes/assignments/AssignmentStepReviewCollectionViewCell.h"
#include "app/classes/assignments/AssignmentStepReviewImageCollectionViewCell.h"
#include "app/classes/assignments/CardBackgroundImageView.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/Nib.h"

#include <QEvent>
#include <QLabel>

namespace kuldar {

namespace {

// The list's empty row: the empty cell's texts on the list's top card.
class CardFill : public QObject {
public:
    // Parented to the watched widget, so the filter lives as long as it does and needs no other
    // owner.
    CardFill(QWidget* cell, QWidget* card) : QObject(cell), card_(card) { cell->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The card is in no layout, so its size has to follow the content view here.
        if (event->type() == QEvent::Resize) card_->setGeometry(static_cast<QWidget*>(watched)->rect());
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* card_;
};

QList<QObject*> emptyWithBackground(QObject* owner) {
    const std::optional<Nib> plain = EmptyCollectionViewCell::nib();
    QList<QObject*> objects = plain ? plain->instantiateWithOwner(owner) : QList<QObject*>{};
    auto* cell = objects.isEmpty() ? nullptr : qobject_cast<EmptyCollectionViewCell*>(objects.first());
    // Without a nib, or with a first object of another type, the objects go back as they came,
    // without a card.
    if (!cell) return objects;
    auto* card = new CardBackgroundImageView(cell->contentView());
    card->setObjectName(QStringLiteral("backgroundImageView"));
    card->setImage(ImageColor::bundledImageNamed(AssignmentStepReviewCell::topCardBackground));
    // Created last, the card would otherwise be stacked over the cell's texts.
    card->lower();
    new CardFill(cell->contentView(), card);
    return objects;
}

}  // namespace

void AssignmentReviewLayouts::registerAll() {
    AssignmentStepReviewCollectionViewCell::registerNib();
    AssignmentStepReviewCheckboxCollectionViewCell::registerNib();
    AssignmentStepReviewImageCollectionViewCell::registerNib();
    Nib::registerNib(emptyWithBackgroundNib, emptyWithBackground);
}

}  // namespace kuldar
