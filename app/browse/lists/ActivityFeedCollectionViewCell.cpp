/*
 * Shows one activity on a card that is created with the cell and filled again by each
 * configureForActivity() call. The card follows the size of the content view through
 * layoutSubviews().
 */
#include "app/browse/lists/ActivityFeedCollectionViewCell.h"

#include "app/browse/lists/ContentCardImageLoader.h"
#include "app/browse/lists/ContentCardNibs.h"
#include "app/content/ActivityModel.h"

#include <QLabel>

namespace kuldar {

ActivityFeedCollectionViewCell::ActivityFeedCollectionViewCell(QWidget* parent) : CollectionViewCell(parent) {
    setObjectName(reuseIdentifier);
    contentView()->setContentsMargins(0, 0, 0, 0);
    cardView_ = ContentCardNibs::instantiateCard(ContentCardNibs::activityCard, this, contentView());
    layoutSubviews();
}

void ActivityFeedCollectionViewCell::layoutSubviews() {
    // The margin is taken off on all four sides: a 200 by 100 content view gives a 196 by 96 card
    // at (2, 2).
    if (cardView_) cardView_->setGeometry(contentView()->rect().adjusted(cardMargin, cardMargin, -cardMargin, -cardMargin));
}

void ActivityFeedCollectionViewCell::configureForActivity(const std::shared_ptr<ActivityModel>& activity) {
    activity_ = activity;
    ContentCardView* card = cardView_;
    if (!card) return;
    card->setTitleLines(2);
    // A null activity or a missing name clears the title, so a reused cell does not keep the old
    // one.
    card->setTitle(activity ? activity->name().value_or(QString()) : QString());
    card->updateStatusVisibility(true);
    if (card->dateLabel()) card->dateLabel()->hide();
    ContentCardImageLoader::loadActivityImage(card->mediaImage(), activity);
}

}  // namespace kuldar
