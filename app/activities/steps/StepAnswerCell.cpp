/*
 * Reads the stored answer's text, treating a missing definition, answer or text alike as an empty
 * string.
 */
#include "app/activities/steps/StepAnswerCell.h"

#include "app/content/records/ChallengeAnswerModel.h"

namespace kuldar {

QString StepAnswerCell::storedAnswer() const {
    const std::shared_ptr<ChallengeAnswerModel> stored = stepAnswer_ ? stepAnswer_->challengeAnswer() : nullptr;
    return stored ? stored->answer().value_or(QString()) : QString();
}

}  // namespace kuldar
