#include "app/activities/lists/ActivityAssignmentCollectionViewCell.h"

#include "app/browse/lists/ContentCardImageLoader.h"
#include "app/browse/lists/ContentCardNibs.h"
#include "app/classes/model/assignment/ActivityAssignmentModel.h"
#include "app/shell/core/Macros.h"
#include "app/ui/kit/views/Nib.h"

#include <QLabel>

namespace kuldar {

ActivityAssignmentCollectionViewCell::ActivityAssignmentCollectionViewCell(QWidget* parent) : CollectionViewCell(parent) {
    setObjectName(reuseIdentifier);
    contentView()->setContentsMargins(0, 0, 0, 0);
    const std::optional<Nib> nib = Nib::nibWithNibName(ContentCardNibs::activityCard);
    const QList<QObject*> objects = nib ? nib->instantiateWithOwner(this) : QList<QObject*>{};
    cardView_ = objects.isEmpty() ? nullptr : qobject_cast<ContentCardView*>(objects.first());
    for (QObject* object : objects)
        if (object != cardView_) delete object;
    if (!cardView_) {
        qWarning("No card layout \"%s\"", qPrintable(ContentCardNibs::activityCard));
        return;
    }
    cardView_->setParent(contentView());
    layoutSubviews();
}

void ActivityAssignmentCollectionViewCell::layoutSubviews() {
    if (cardView_) cardView_->setGeometry(contentView()->rect().adjusted(cardMargin, cardMargin, -cardMargin, -cardMargin));
}

void ActivityAssignmentCollectionViewCell::configureForAssignment(const std::shared_ptr<ActivityAssignmentModel>& assignment) {
    assignment_ = assignment;
    ContentCardView* card = cardView_;
    if (!card) return;
    card->setTitle(assignment ? assignment->activityName().value_or(QString()) : QString());
    // The date line carries the class count; the status beside it has nothing to say here.
    if (QWidget* line = card->statusAndDateContainer()) line->show();
    if (QLabel* date = card->dateLabel()) {
        date->show();
        date->setText(Macros::trovString(QStringLiteral("%d Classes")).replace(QStringLiteral("%d"), QString::number(assignment ? assignment->classes().size() : 0)));
    }
    ContentCardImageLoader::loadAssignmentImage(card->mediaImage(), assignment);
}

}  // namespace kuldar
