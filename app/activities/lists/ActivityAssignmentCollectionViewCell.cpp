/*
 * Shows one assignment on a content card that is loaded once in the constructor and refilled at
 * each configure call. Since the same card serves one assignment after another, every part it
 * shows is set anew, also for a null assignment.
 */
#include "app/activities/lists/ActivityAssignmentCollectionViewCell.h"

#include "app/browse/lists/ContentCardImageLoader.h"
#include "app/browse/lists/ContentCardNibs.h"
#include "app/content/classes/assignment/ActivityAssignmentModel.h"
#include "app/platform/StringFormat.h"

#include <QLabel>

namespace kuldar {

ActivityAssignmentCollectionViewCell::ActivityAssignmentCollectionViewCell(QWidget* parent) : CollectionViewCell(parent) {
    setObjectName(reuseIdentifier);
    contentView()->setContentsMargins(0, 0, 0, 0);
    cardView_ = ContentCardNibs::instantiateCard(ContentCardNibs::activityCard, this, contentView());
    layoutSubviews();
}

void ActivityAssignmentCollectionViewCell::layoutSubviews() {
    // The margin comes off all four sides: a 200 by 150 content view gives a 184 by 134 card at
    // (8, 8).
    if (cardView_) cardView_->setGeometry(contentView()->rect().adjusted(cardMargin, cardMargin, -cardMargin, -cardMargin));
}

void ActivityAssignmentCollectionViewCell::configureForAssignment(const std::shared_ptr<ActivityAssignmentModel>& assignment) {
    // Kept before the card is checked, so assignment() answers even without a card.
    assignment_ = assignment;
    ContentCardView* card = cardView_;
    if (!card) return;
    card->setTitle(assignment ? assignment->activityName().value_or(QString()) : QString());
    // The date line carries the class count; the status beside it has nothing to say here.
    if (QWidget* line = card->statusAndDateContainer()) line->show();
    if (QLabel* date = card->dateLabel()) {
        date->show();
        const qlonglong classes = assignment ? assignment->classes().size() : 0;
        // Only exactly one takes the singular: 1 gives "1 Class", while 0, also used for a null
        // assignment, gives "0 Classes".
        date->setText(localizedFormat(classes == 1 ? QStringLiteral("%d Class") : QStringLiteral("%d Classes"), {classes}));
    }
    ContentCardImageLoader::loadAssignmentImage(card->mediaImage(), assignment);
}

}  // namespace kuldar
