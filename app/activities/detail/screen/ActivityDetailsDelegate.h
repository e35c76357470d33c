#pragma once

#include "app/activities/detail/AttachedProgramCellDelegate.h"
#include "app/browse/details/ContentDetailsDelegate.h"

#include <memory>

class QObject;

namespace kuldar {

class LearningStandardModel;

// The screen behind an activity's details cards: the cards' reports, the footer's "Cancel
// Activity" button and a tapped learning standard.
class ActivityDetailsDelegate : public ContentDetailsDelegate, public AttachedProgramCellDelegate {
public:
    virtual void didTapDeleteChallengeButtonFromSender(QObject* sender) = 0;
    virtual void showLearningStandardDetails(const std::shared_ptr<LearningStandardModel>& standard) = 0;
};

}  // namespace kuldar
