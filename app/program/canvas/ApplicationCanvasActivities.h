#pragma once

#include "app/program/canvas/CanvasActivities.h"

namespace kuldar {

// Activity mode over the application's managers: an activity's details come from the activity
// manager; the programs library installs its new-program sheet at start, since it sits above the
// program screen.
class ApplicationCanvasActivities : public CanvasActivities {
public:
    using SheetPresenter = std::function<void(ViewController& presenter, const QString& title, NewProgramCompletion completion)>;
    static void installNewProgramSheet(SheetPresenter presenter);

    QFuture<Details> loadActivityDetailsForId(const QString& activityIdentifier) override;
    std::optional<QString> currentUserGreetingName() const override;
    ProgramModelPtr challengeProgram(const ChallengeModel& challenge) const override;
    void canvasDidUpdateProgramFile(const ProgramFileModelPtr& file) override;
    void showNewProgramSheet(ViewController& presenter, const QString& title, NewProgramCompletion completion) override;
};

}  // namespace kuldar
