#pragma once

#include "app/activities/steps/StepAnswerCellDelegate.h"
#include "app/content/records/StepAnswerModel.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <memory>

namespace kuldar {

// What every answer cell holds: the step's answer definition and the delegate it reports to
// (not owned).
class StepAnswerCell {
public:
    virtual ~StepAnswerCell() = default;

    const std::shared_ptr<StepAnswerModel>& stepAnswer() const { return stepAnswer_; }
    virtual void setStepAnswer(const std::shared_ptr<StepAnswerModel>& answer) { stepAnswer_ = answer; }
    StepAnswerCellDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(StepAnswerCellDelegate* delegate) { delegate_.set(delegate); }

protected:
    // The learner's stored answer text, empty without one.
    QString storedAnswer() const;

private:
    std::shared_ptr<StepAnswerModel> stepAnswer_;
    WeakDelegate<StepAnswerCellDelegate> delegate_;
};

}  // namespace kuldar
