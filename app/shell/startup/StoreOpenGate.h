#pragma once

#include "app/platform/store/StoreOpenOutcome.h"
#include "link/platform/MainQueue.h"

#include <QFuture>
#include <QPromise>
#include <QStringList>

#include <chrono>
#include <functional>

namespace kuldar {

class StoreOpenPresenter;

// The start-up's check of the two stores, before any manager is made: the store of the user's
// programs and the sensor store. A store another program holds is tried again every 250 ms of
// main-queue time, with a progress HUD after a second; after ten seconds the user is asked to
// close that program and try again, or to quit. Any other failure of the programs' store is told
// in its own words with the same choice; one of the sensor store is told once and the start goes
// on without sensor storage. A damaged store that was kept aside is told once, with where it is.
// Nothing here moves, deletes or changes a store: the attempts do what their stores' rules say.
// Main thread only; the gate must outlive its future.
class StoreOpenGate {
public:
    using Attempt = std::function<StoreOpenOutcome()>;
    static constexpr std::chrono::milliseconds retryInterval{250};
    static constexpr std::chrono::seconds waitingShownAfter{1};
    static constexpr std::chrono::seconds askedAfter{10};

    StoreOpenGate(Attempt programs, Attempt sensors, StoreOpenPresenter& presenter);
    ~StoreOpenGate();
    StoreOpenGate(const StoreOpenGate&) = delete;
    StoreOpenGate& operator=(const StoreOpenGate&) = delete;

    // Settles once both stores are settled; never when the user quits.
    QFuture<void> open();

private:
    void attempt();
    bool settle(const StoreOpenOutcome& outcome, bool& settled);
    void waitOrAsk();
    void ask(const QString& message);
    void hideWaiting();
    void tellNotices();

    Attempt programs_;
    Attempt sensors_;
    StoreOpenPresenter& presenter_;
    QPromise<void> promise_;
    QStringList notices_;
    bool programsSettled_ = false;
    bool sensorsSettled_ = false;
    bool waitingShown_ = false;
    bool busyLogged_ = false;
    MainQueue::TimePoint waitingSince_{};
    MainQueue::TaskId retry_ = 0;
};

}  // namespace kuldar
