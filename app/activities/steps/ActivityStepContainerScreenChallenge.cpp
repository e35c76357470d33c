// The steps screen's challenge: finding the learner's stored one, or starting one through the host.
#include "app/content/challenges/ChallengeModel.h"
#include "app/activities/steps/ActivityStepContainerScreen.h"
#include "app/content/ActivityModel.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Futures.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/alerts/ViewControllerHud.h"

namespace kuldar {

ObjectStore* ActivityStepContainerScreen::store() const { return store_ ? store_ : ObjectStore::defaultStore(); }

std::shared_ptr<ChallengeModel> ActivityStepContainerScreen::storedChallenge() const {
    std::shared_ptr<ChallengeModel> found = findStoredChallenge();
    // The challenge counts its progress against this activity's steps, not only the answered ones.
    if (found && activity_) found->setActivity(activity_);
    return found;
}

std::shared_ptr<ChallengeModel> ActivityStepContainerScreen::findStoredChallenge() const {
    ObjectStore* store = this->store();
    if (!store) return nullptr;
    if (challengeId_ && !challengeId_->isEmpty())
        if (auto found = store->objectForPrimaryKey<ChallengeModel>(*challengeId_)) return found;
    const std::optional<QString> publicId = activity_ ? activity_->latestPublicId() : std::nullopt;
    if (!publicId) return nullptr;
    const StoreResults byActivity =
        store->objects(ChallengeModel::storedClass()->schema.className, QStringLiteral("activityIdentifier == %@"), {*publicId});
    return byActivity.isEmpty() ? nullptr : std::dynamic_pointer_cast<ChallengeModel>(byActivity.at(0));
}

QFuture<std::shared_ptr<ChallengeModel>> ActivityStepContainerScreen::challengeForActivity() {
    if (std::shared_ptr<ChallengeModel> found = storedChallenge()) {
        startedNewChallenge_ = false;
        // A challenge found by its activity is this screen's from now on, so the start bar goes.
        if (found->identifier() != challengeId_) setChallengeId(found->identifier());
        return Futures::ready(found);
    }
    if (!delegate_) return Futures::failed<std::shared_ptr<ChallengeModel>>(Error("ActivityStepContainerViewController", 0, "The activity could not be started."));
    pauseCurrentSynthesizer();
    startActivityWithText(*this, Macros::trovString(startingActivityText));
    return delegate_->activityStepContainerStartChallenge().then(this, [this](std::shared_ptr<ChallengeModel> challenge) {
        if (challenge) setChallengeId(challenge->identifier());
        startedNewChallenge_ = true;
        // Answers are written through the store's own record of the started challenge.
        if (std::shared_ptr<ChallengeModel> stored = storedChallenge()) challenge = stored;
        return challenge;
    });
}

void ActivityStepContainerScreen::activityActionButtonPressed() {
    Futures::handleToEnd(
        challengeForActivity(), this,
        [this](const std::shared_ptr<ChallengeModel>& challenge) {
            stopActivity(*this);
            if (challenge) updateChallenge(challenge);
        },
        [this](const Error& error) { showError(*this, error); });
}

}  // namespace kuldar
