#pragma once

#include "app/content/challenges/ChallengeModel.h"

#include <QFuture>

#include <memory>

namespace kuldar {

// The activity record sits above this library (app/content/ActivityModel.h).
class ActivityModel;
using ActivityModelPtr = std::shared_ptr<ActivityModel>;

// What the steps list asks of whoever shows it: start the activity (the promise of the started
// activity), a step was finished, the list began to scroll. Main thread.
class ActivityStepContainerViewControllerDelegate {
public:
    virtual ~ActivityStepContainerViewControllerDelegate() = default;
    virtual QFuture<std::shared_ptr<ChallengeModel>> activityStepContainerStartChallenge() = 0;
    virtual void activityStepContainerDidFinishStep() = 0;
    virtual void activityStepContainerDidBeginDragging() {}
};

// The activity's steps list as the program screen uses it (the scene "activityStepContainer" of
// the storyboard "Activities"; the scene's screen implements this). Main thread.
class ActivityStepContainerViewController {
public:
    static inline const QString storyboardName = QStringLiteral("Activities");
    static inline const QString sceneIdentifier = QStringLiteral("activityStepContainer");

    virtual ~ActivityStepContainerViewController() = default;
    virtual void setActivity(const ActivityModelPtr& activity) = 0;
    virtual void setChallengeId(const std::optional<QString>& challengeId) = 0;
    // Not owned: the list only calls it.
    virtual void setDelegate(ActivityStepContainerViewControllerDelegate* delegate) = 0;
    virtual void pauseCurrentSynthesizer() = 0;
    virtual void useSplitDisplayMode() = 0;
    virtual void useActivityStepsDisplayMode() = 0;
    virtual void invalidateLayout() = 0;
    // Room the host covers at the bottom of the list (a floating card), so the last step can be
    // scrolled clear of it; 0 when nothing covers the list.
    virtual void setBottomContentInset(int height) = 0;
    // The height of the bar the list keeps over its bottom (the start button of an activity not
    // started yet), 0 while it is hidden: the host keeps what it floats over the list above it.
    virtual int bottomBarHeight() const = 0;
    virtual void setActivityStepsNeedDisplay() = 0;
    // Pauses a step's video player when one is playing.
    virtual void pauseVideoPlayer() = 0;
    virtual void dismissVideoMediaPresenter() = 0;
    virtual void startedChallengeWithId(const QString& challengeId) = 0;
    virtual void updateChallenge(const std::shared_ptr<ChallengeModel>& challenge) = 0;
    virtual std::optional<QString> analyticsScreenTitle() const = 0;
};

}  // namespace kuldar
