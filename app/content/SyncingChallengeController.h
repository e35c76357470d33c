#pragma once

#include "app/content/challenges/ChallengeModel.h"
#include "app/content/SyncingChallengeControllerDelegate.h"
#include "app/platform/OperationQueue.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

class ContentAccountLayer;

// Brings what was started while signed out to the service once a user is signed in: for each
// challenge made here (status 1) the service's challenge for its activity (get-or-assign), then
// for it and every challenge the service knows with work left (status 4) the answers waiting to
// be sent and the attached program. A challenge whose answers and program all went through is in
// step (0); one where something failed waits at 4 (or, when the get-or-assign failed, at 1) for
// the next run. One run at a time; the delegate is told once, when every challenge's work has
// settled. Signing out cancels first, so nothing is sent or written after.
//
// Records at 3 when a run starts were left by a run that did not end (the application quit):
// they go back to 1 (a challenge the service knows to 4) so that this run or the next sends them.
//
// Main thread, default store: the operations run there and bring their results there.
class SyncingChallengeController : public QObject {
    Q_OBJECT
public:
    enum class SyncingState { free = 0, started = 1 };
    // The service's version-1 root, or none when no service is configured.
    using RootSource = std::function<std::optional<QString>()>;

    // The application's, made on first use over the content manager's account layer and the
    // configuration's root; or the one installed.
    static SyncingChallengeController& shared();
    static void installShared(SyncingChallengeController* controller);
    // What every sign-out does first: cancels the shared one's run, without making one.
    static void cancelShared();

    SyncingChallengeController(ContentAccountLayer& accounts, RootSource root, QObject* parent = nullptr);
    ~SyncingChallengeController() override;

    // Starts a run over the stored challenges unless one is under way, when only the delegate is
    // replaced. Without a root nothing happens and the delegate is not kept. With nothing to send
    // the delegate is told before this returns. `owner` guards the delegate: once it is gone the
    // delegate is not told.
    void startSyncChallenges(const QList<std::shared_ptr<ChallengeModel>>& challenges, SyncingChallengeControllerDelegate* delegate,
                             QObject* owner);
    // Calls the run under way off: its operations are cancelled, an open write transaction rolled
    // back, the delegate never told. Nothing happens without a run.
    void cancel();

    SyncingState status() const { return status_; }
    SyncingChallengeControllerDelegate* delegate() const { return owner_ ? delegate_ : nullptr; }
    OperationQueue* challengeQueue() const { return challengeQueue_.get(); }
    OperationQueue* answerQueue() const { return answerQueue_.get(); }
    OperationQueue* attachProgramQueue() const { return attachProgramQueue_.get(); }

private:
    using AnswerPtr = std::shared_ptr<ChallengeAnswerModel>;
    using ChallengePtr = std::shared_ptr<ChallengeModel>;

    // What a continuation of a run holds: the controller while it lives and that run is still on.
    struct RunRef {
        QPointer<SyncingChallengeController> controller;
        quint64 run = 0;
        SyncingChallengeController* live() const;
    };

    RunRef runRef() { return {this, run_}; }
    static void resetInterruptedRecords();
    // The chain of one challenge, or none when it has nothing to send.
    std::optional<QFuture<bool>> chainFor(const ChallengePtr& challenge);
    QFuture<bool> getOrAssign(const ChallengePtr& challenge);
    QFuture<bool> challengeStep(const ChallengePtr& challenge);
    QFuture<bool> answersStep(const ChallengePtr& challenge);
    QFuture<AnswerPtr> answerStep(const AnswerPtr& answer, const QString& challengeId);
    QFuture<bool> attachStep(const QString& programId, const QString& challengeId);
    void endRun(bool cancelled);

    ContentAccountLayer& accounts_;
    RootSource root_;
    QString runRoot_;
    std::unique_ptr<OperationQueue> challengeQueue_;
    std::unique_ptr<OperationQueue> answerQueue_;
    std::unique_ptr<OperationQueue> attachProgramQueue_;
    SyncingState status_ = SyncingState::free;
    SyncingChallengeControllerDelegate* delegate_ = nullptr;
    QPointer<QObject> owner_;
    quint64 run_ = 0;
};

}  // namespace kuldar
