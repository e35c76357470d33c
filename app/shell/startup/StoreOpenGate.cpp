/*
 * Runs one attempt per store in repeated passes until both have given a final outcome, then shows
 * the gathered notices and finishes the promise. open() makes the first pass; a busy store leads
 * through waitOrAsk() to the next one, started by a timer or by the user's choice. The two settled
 * flags carry over between passes, so a store that is done is not tried again while the other is
 * still busy.
 */
#include "app/shell/startup/StoreOpenGate.h"

#include "app/platform/store/StoreOpenFailure.h"
#include "app/shell/startup/StoreOpenMessages.h"
#include "app/shell/startup/StoreOpenPresenter.h"

#include <QDebug>

namespace kuldar {

namespace {

bool isBusy(const StoreOpenOutcome& outcome) { return outcome.failure == StoreErrorCode::Busy; }

}  // namespace

StoreOpenGate::StoreOpenGate(Attempt programs, Attempt sensors, StoreOpenPresenter& presenter)
    : programs_(std::move(programs)), sensors_(std::move(sensors)), presenter_(presenter) {}

StoreOpenGate::~StoreOpenGate() {
    // The queued task captures `this`, so a retry still pending must not outlive the gate. The
    // queue itself may already be gone at shutdown.
    if (retry_ != 0 && MainQueue::isInstalled()) MainQueue::shared().cancel(retry_);
}

QFuture<void> StoreOpenGate::open() {
    promise_.start();
    waitingSince_ = MainQueue::shared().now();
    attempt();
    return promise_.future();
}

void StoreOpenGate::attempt() {
    // This pass may be the posted retry itself, so its id no longer names a pending task.
    retry_ = 0;
    bool busy = false;
    if (!programsSettled_) {
        const StoreOpenOutcome outcome = programs_();
        if (!isBusy(outcome) && !outcome.isOpen()) {
            qWarning("Start-up: the program store cannot be opened: %s (%s)",
                     qUtf8Printable(StoreOpenFailure::describe(*outcome.failure, outcome.path)), qUtf8Printable(outcome.detail));
            // The programs' flag stays false here, so Try Again runs this attempt anew; the sensor
            // store is not tried until the programs' store opens or is merely busy.
            ask(StoreOpenMessages::contentFailure(outcome));
            return;
        }
        busy = !settle(outcome, programsSettled_);
    }
    if (!sensorsSettled_) {
        const StoreOpenOutcome outcome = sensors_();
        // A sensor store that cannot be used only turns sensor storage off; its store logs why.
        if (!settle(outcome, sensorsSettled_)) busy = true;
        else if (!outcome.isOpen()) notices_.append(StoreOpenMessages::sensorFailure(outcome));
    }
    // Notices gathered so far wait in the list until neither store is busy.
    if (busy) {
        waitOrAsk();
        return;
    }
    hideWaiting();
    tellNotices();
}

// False while the store is busy.
bool StoreOpenGate::settle(const StoreOpenOutcome& outcome, bool& settled) {
    if (isBusy(outcome)) return false;
    settled = true;
    if (!outcome.movedAsideTo.isEmpty()) notices_.append(StoreOpenMessages::keptAside(outcome));
    return true;
}

void StoreOpenGate::waitOrAsk() {
    if (!busyLogged_) qWarning("Start-up: a store is in use by another program; waiting for it");
    busyLogged_ = true;
    // Checked once per pass: a store still busy after 1 s brings up the HUD, and from 10 s on the
    // question replaces the next timed retry.
    const MainQueue::Duration waited = MainQueue::shared().now() - waitingSince_;
    if (waited >= askedAfter) {
        ask(StoreOpenMessages::busy());
        return;
    }
    if (waited >= waitingShownAfter && !waitingShown_) {
        waitingShown_ = true;
        presenter_.showWaiting(StoreOpenMessages::waiting());
    }
    retry_ = MainQueue::shared().postAfter(retryInterval, [this] { attempt(); });
}

void StoreOpenGate::ask(const QString& message) {
    hideWaiting();
    presenter_.askRetryOrQuit(message, [this](bool retry) {
        if (!retry) {
            presenter_.quit();
            return;
        }
        // The wait is measured afresh, so a store that is still busy gets another ten seconds
        // before the user is asked again.
        waitingSince_ = MainQueue::shared().now();
        attempt();
    });
}

void StoreOpenGate::hideWaiting() {
    if (!waitingShown_) return;
    waitingShown_ = false;
    presenter_.hideWaiting();
}

// Each notice once, one after the other; the start goes on after the last.
void StoreOpenGate::tellNotices() {
    if (notices_.isEmpty()) {
        promise_.finish();
        return;
    }
    // The notice leaves the list before it is shown, so each acknowledgement finds a shorter list
    // and the empty one finishes the promise.
    presenter_.tell(notices_.takeFirst(), [this] { tellNotices(); });
}

}  // namespace kuldar
