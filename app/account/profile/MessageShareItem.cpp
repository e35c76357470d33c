/*
 * Answers the share menu by passing each question on to the announcement, with an empty activity
 * type in place of the destination, so the destination chosen does not change what is asked.
 */
#include "app/account/profile/MessageShareItem.h"

#include "app/content/records/MessageModel.h"

namespace kuldar {

QVariant MessageShareItem::placeholder() const { return message_->activityViewControllerPlaceholderItem(); }

QVariant MessageShareItem::itemForActivity(ShareDestination) const {
    return message_->activityViewControllerItemForActivityType(QString());
}

QString MessageShareItem::subjectForActivity(ShareDestination) const {
    return message_->activityViewControllerSubjectForActivityType(QString());
}

}  // namespace kuldar
