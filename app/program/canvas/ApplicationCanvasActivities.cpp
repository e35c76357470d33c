/*
 * Answers activity mode's requests by forwarding them to the application's shared managers and to
 * a sheet presenter kept in one static slot. All instances share that presenter, and it must be
 * installed before the first request for a new program. Until then such a request ends like a
 * cancelled one.
 */
#include "app/program/canvas/ApplicationCanvasActivities.h"

#include "app/account/AccountManager.h"
#include "app/foundation/core/Profile.h"
#include "app/account/UserModel.h"
#include "app/content/ActivityManager.h"
#include "app/content/ContentManager.h"
#include "app/platform/store/ObjectStore.h"

namespace kuldar {

namespace {

// A function-local static is built on first use, so installing a presenter does not depend on the
// order in which other files' statics are initialised.
ApplicationCanvasActivities::SheetPresenter& sheetPresenter() {
    static ApplicationCanvasActivities::SheetPresenter presenter;
    return presenter;
}

}  // namespace

void ApplicationCanvasActivities::installNewProgramSheet(SheetPresenter presenter) { sheetPresenter() = std::move(presenter); }

QFuture<CanvasActivities::Details> ApplicationCanvasActivities::loadActivityDetailsForId(const QString& activityIdentifier) {
    // The continuation captures nothing, so it does not need this object when the load ends. An
    // exception from the load skips it and travels on in the returned future.
    return ActivityManager::sharedInstance().loadActivityDetailsForId(activityIdentifier).then([](const ActivityManager::ActivityDetails& details) {
        return Details{details.challenge, details.activity};
    });
}

std::optional<QString> ApplicationCanvasActivities::currentUserGreetingName() const {
    const Profile* user = AccountManager::sharedInstance().currentUser();
    return user ? std::optional<QString>(UserModel::greetingName(*user)) : std::nullopt;
}

ProgramModelPtr ApplicationCanvasActivities::challengeProgram(const ChallengeModel& challenge) const { return challenge.challengeProgram(); }

void ApplicationCanvasActivities::canvasDidUpdateProgramFile(const ProgramFileModelPtr& file) {
    if (const std::optional<Error> error = ContentManager::sharedInstance().canvasDidUpdateProgramFile(file))
        qWarning("The activity's program file was not stored: %s", qPrintable(error->message()));
}

void ApplicationCanvasActivities::showNewProgramSheet(ViewController& presenter, const QString& title, NewProgramCompletion completion) {
    if (sheetPresenter())
        sheetPresenter()(presenter, title, std::move(completion));
    else if (completion)
        completion(nullptr);
}

}  // namespace kuldar
