#pragma once

#include "app/content/ActivityModel.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/content/records/ProgramFileModel.h"

#include <QFuture>

#include <functional>
#include <optional>

namespace kuldar {

class ViewController;

// What the program screen's activity mode asks of the activities, accounts, content and programs
// library: an activity's details, the signed-in user's name, a started activity's program, a
// stored canvas file and the new-program sheet. Main thread.
class CanvasActivities {
public:
    // The details of an activity: the user's started activity (whose activity is set) when there
    // is one, else the activity alone.
    struct Details {
        std::shared_ptr<ChallengeModel> challenge;
        ActivityModelPtr activity;
    };
    using NewProgramCompletion = std::function<void(const ProgramModelPtr& program)>;

    virtual ~CanvasActivities() = default;
    virtual QFuture<Details> loadActivityDetailsForId(const QString& activityIdentifier) = 0;
    // The name the signed-in user is greeted by (their first name), none without a user.
    virtual std::optional<QString> currentUserGreetingName() const = 0;
    // The stored program whose challengeId is the started activity's, else the one it names.
    virtual ProgramModelPtr challengeProgram(const ChallengeModel& challenge) const = 0;
    virtual void canvasDidUpdateProgramFile(const ProgramFileModelPtr& file) = 0;
    // Shows the new-program sheet (no virtual-world choice, no upload) from the screen; the
    // completion gets the program, or none when the user cancelled.
    virtual void showNewProgramSheet(ViewController& presenter, const QString& title, NewProgramCompletion completion) = 0;
};

}  // namespace kuldar
