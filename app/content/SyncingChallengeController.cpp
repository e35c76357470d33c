/*
 * Starts, tracks and ends one sync run at a time. startSyncChallenges() sets up fresh queues,
 * repairs interrupted records and builds one future chain per challenge through chainFor(); when
 * all chains have settled, endRun() clears the state and tells the delegate. The run number ties
 * it together: it changes at the start and at the end of a run, and continuations compare their
 * copy through RunRef::live() before they touch anything. cancel() uses the same endRun(), but
 * ends the run before it cancels the operations.
 */
#include "app/content/SyncingChallengeController.h"

#include "app/content/ChallengeSyncStatus.h"
#include "app/content/ContentManager.h"
#include "app/content/SyncingError.h"
#include "app/content/SyncingSettled.h"
#include "app/platform/CrashReporter.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/util/StoreHelpers.h"


namespace kuldar {

namespace {

// Neither pointer is deleted here. An installed controller takes precedence over the made one, and
// installing null brings the made one back.
SyncingChallengeController* installed = nullptr;
SyncingChallengeController* made = nullptr;

}  // namespace

SyncingChallengeController& SyncingChallengeController::shared() {
    if (installed) return *installed;
    // Never destroyed: operations still under way at exit may hold it.
    if (!made)
        made = new SyncingChallengeController(ContentManager::sharedInstance().accounts(),
                                              [] { return ConfigManager::sharedInstance().serverAPIURLString(); });
    return *made;
}

void SyncingChallengeController::cancelShared() {
    if (SyncingChallengeController* current = installed ? installed : made) current->cancel();
}

void SyncingChallengeController::installShared(SyncingChallengeController* controller) { installed = controller; }

SyncingChallengeController::SyncingChallengeController(ContentAccountLayer& accounts, RootSource root, QObject* parent)
    : QObject(parent), accounts_(accounts), root_(std::move(root)) {}

SyncingChallengeController::~SyncingChallengeController() { cancel(); }

// The run number rises twice per run: the first run is 1, its end makes it 2 and the next run is
// 3. A continuation still holding 1 therefore never matches again, even while a later run is
// started.
SyncingChallengeController* SyncingChallengeController::RunRef::live() const {
    if (!controller || controller->run_ != run || controller->status_ != SyncingState::started) return nullptr;
    return controller.data();
}

void SyncingChallengeController::startSyncChallenges(const QList<std::shared_ptr<ChallengeModel>>& challenges,
                                                     SyncingChallengeControllerDelegate* delegate, QObject* owner) {
    // The root is read before anything is stored, so a start without one leaves an earlier
    // delegate in place.
    const std::optional<QString> root = root_ ? root_() : std::nullopt;
    if (!root || root->isEmpty()) return;
    delegate_ = delegate;
    owner_ = owner;
    if (status_ == SyncingState::started) return;
    // Status and run number must be set before the chains are built, because the steps copy the
    // number through runRef() and live() demands the started state.
    status_ = SyncingState::started;
    ++run_;
    runRoot_ = *root;
    challengeQueue_ = std::make_unique<OperationQueue>();
    answerQueue_ = std::make_unique<OperationQueue>();
    attachProgramQueue_ = std::make_unique<OperationQueue>();
    // Has to come before the chains: they mark their own records as being sent, and a later reset
    // would take those for leftovers.
    resetInterruptedRecords();

    QList<QFuture<bool>> chains;
    for (const ChallengePtr& challenge : challenges) {
        if (!challenge || challenge->isInvalidated()) continue;
        // An error thrown while one challenge is being set up is logged and costs only that
        // challenge its chain; the loop goes on with the others.
        try {
            if (std::optional<QFuture<bool>> chain = chainFor(challenge)) chains.append(*chain);
        } catch (const Error& error) {
            CrashReporter::shared().log(QStringLiteral("syncChallenges - not started: %1 %2").arg(error.domain()).arg(error.code()));
        }
    }
    if (chains.isEmpty()) {
        endRun(false);
        return;
    }
    // The run ends once every chain has settled, so that no chain is left with its queues gone.
    QtFuture::whenAll(chains.begin(), chains.end()).then([ref = runRef()](const QList<QFuture<bool>>& settled) {
        SyncingChallengeController* self = ref.live();
        if (!self) return;
        for (const QFuture<bool>& chain : settled)
            if (const std::optional<Error> error = SyncingSettled::errorOf(chain))
                CrashReporter::shared().log(QStringLiteral("syncChallenges - left for the next run: %1 %2").arg(error->domain()).arg(error->code()));
        // A run with failed chains ends the same way as a successful one; the delegate is not told
        // of the failures.
        self->endRun(false);
    });
}

std::optional<QFuture<bool>> SyncingChallengeController::chainFor(const ChallengePtr& challenge) {
    // A challenge at 4 skips the get-or-assign, as the service already knows it; one at 1 has to
    // go through it first. Other statuses, such as 0, give no chain.
    switch (challenge->databaseStatus()) {
    case ChallengeSyncStatus::waitingForWork: return challengeStep(challenge);
    case ChallengeSyncStatus::changedHere:
        // Without its activity the service cannot be asked for the user's challenge.
        if (challenge->activityIdentifier().value_or(QString()).isEmpty()) {
            CrashReporter::shared().log(QStringLiteral("syncChallenges - a challenge without activity is left alone"));
            return std::nullopt;
        }
        return getOrAssign(challenge);
    default: return std::nullopt;
    }
}

void SyncingChallengeController::resetInterruptedRecords() {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return;
    try {
        const QList<RecordPtr> challenges = StoreHelpers::arrayFromResults(
            store->objects(ChallengeModel::storedClass()->schema.className, QStringLiteral("databaseStatus == %@"), {ChallengeSyncStatus::beingSent}));
        const QList<RecordPtr> answers = StoreHelpers::arrayFromResults(
            store->objects(ChallengeAnswerModel::storedClass()->schema.className, QStringLiteral("databaseStatus == %@"), {ChallengeSyncStatus::beingSent}));
        if (challenges.isEmpty() && answers.isEmpty()) return;
        // An identifier still equal to the local one means the service has not given its own yet.
        // With both "a" the challenge goes back to 1; with identifier "57" and local "a" it goes
        // to 4. Answers have no such distinction and go to 1.
        store->write([&] {
            for (const RecordPtr& record : challenges)
                if (const auto challenge = std::dynamic_pointer_cast<ChallengeModel>(record))
                    challenge->setDatabaseStatus(challenge->identifier() == challenge->localId() ? ChallengeSyncStatus::changedHere : ChallengeSyncStatus::waitingForWork);
            for (const RecordPtr& record : answers)
                if (const auto answer = std::dynamic_pointer_cast<ChallengeAnswerModel>(record)) answer->setDatabaseStatus(ChallengeSyncStatus::changedHere);
        });
    } catch (const Error& error) {
        CrashReporter::shared().log(QStringLiteral("syncChallenges - interrupted records not reset: %1 %2").arg(error.domain()).arg(error.code()));
    }
}

void SyncingChallengeController::cancel() {
    // The queues exist only during a run, so this also stops a second cancel() made while the
    // operations below are being cancelled.
    if (!challengeQueue_) return;
    // Moved into locals because endRun() resets the members, while the queues are still needed
    // afterwards to cancel their operations.
    std::unique_ptr<OperationQueue> attachments = std::move(attachProgramQueue_);
    std::unique_ptr<OperationQueue> answers = std::move(answerQueue_);
    std::unique_ptr<OperationQueue> challenges = std::move(challengeQueue_);
    // The run is over before its operations hear of it: what they settle now finds no run.
    endRun(true);
    attachments->cancelAllOperations();
    answers->cancelAllOperations();
    challenges->cancelAllOperations();
}

void SyncingChallengeController::endRun(bool cancelled) {
    SyncingChallengeControllerDelegate* told = nullptr;
    if (cancelled) {
        ObjectStore* store = ObjectStore::defaultStore();
        if (store && store->inWriteTransaction()) store->cancelWrite();
    } else {
        // Read before the fields below are cleared. delegate() gives null once the owner is gone,
        // and then nobody is told.
        told = delegate();
    }
    delegate_ = nullptr;
    owner_ = nullptr;
    attachProgramQueue_.reset();
    answerQueue_.reset();
    challengeQueue_.reset();
    status_ = SyncingState::free;
    ++run_;
    // Told last, so that a delegate may start the next run at once.
    if (told) told->didFinishSyncChallenges();
}

}  // namespace kuldar
