#include "app/drive/sensors/SensorSampleBatch.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/platform/Error.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/StoreOpenFailure.h"
#include "app/platform/store/StoreWriteFailures.h"

#include <iterator>

namespace kuldar {

namespace {

// Set while this thread commits a batch: its own opening of the store must not commit again.
thread_local bool committing = false;

}  // namespace

SensorSampleBatch& SensorSampleBatch::shared() {
    static SensorSampleBatch batch;
    return batch;
}

void SensorSampleBatch::add(SensorSamples samples) {
    if (samples.empty() || !recording_.load()) return;
    if (!MainQueue::isInstalled()) {
        {
            const std::lock_guard lock(pendingLock_);
            pending_.insert(pending_.end(), samples.begin(), samples.end());
        }
        commit();
        return;
    }
    MainQueue& queue = MainQueue::shared();
    const MainQueue::TimePoint now = queue.now();
    std::optional<quint64> begun;
    bool due = false;
    {
        const std::lock_guard lock(pendingLock_);
        if (pending_.empty()) {
            oldest_ = now;
            begun = ++batchNumber_;
        }
        pending_.insert(pending_.end(), std::make_move_iterator(samples.begin()), std::make_move_iterator(samples.end()));
        due = now - *oldest_ >= commitInterval;
    }
    if (due) {
        commit();
    } else if (begun) {
        // The last samples of a stream that stops are committed by the clock.
        commitLater(*begun);
    }
}

void SensorSampleBatch::commit() {
    const std::lock_guard order(commitLock_);
    const SensorSamples batch = takePending();
    if (batch.empty()) return;
    committing = true;
    store(batch);
    committing = false;
}

void SensorSampleBatch::commitBeforeOpening() {
    if (!committing) shared().commit();
}

void SensorSampleBatch::resumeRecording() { recording_.store(true); }

SensorSamples SensorSampleBatch::takePending() {
    const std::lock_guard lock(pendingLock_);
    oldest_.reset();
    return std::exchange(pending_, {});
}

void SensorSampleBatch::store(const SensorSamples& batch) {
    std::optional<Error> failure;
    if (tryStore(batch, failure)) return;
    if (StoreOpenFailure::classify(*failure, SensorStore::filePath()) == StoreErrorCode::Busy && keepForLater(batch)) return;
    if (tryStore(batch, failure)) return;
    giveUp(batch, *failure);
}

// Another program writes the store: the samples wait, ahead of those taken since, for the next
// commit, which the clock brings when no sample does. False when so many wait already that the
// batch is given up instead.
bool SensorSampleBatch::keepForLater(const SensorSamples& batch) {
    if (!busyLogged_.exchange(true)) qWarning("Sensor store: in use by another program; samples wait until it is free");
    std::optional<quint64> begun;
    {
        const std::lock_guard lock(pendingLock_);
        if (pending_.size() + batch.size() > mostWaiting) return false;
        pending_.insert(pending_.begin(), batch.begin(), batch.end());
        if (MainQueue::isInstalled()) {
            oldest_ = MainQueue::shared().now();
            begun = ++batchNumber_;
        }
    }
    if (begun) commitLater(*begun);
    return true;
}

void SensorSampleBatch::commitLater(quint64 number) {
    MainQueue::shared().postAfter(commitInterval, [this, number] {
        bool waiting = false;
        {
            const std::lock_guard lock(pendingLock_);
            waiting = batchNumber_ == number && !pending_.empty();
        }
        if (waiting) commit();
    });
}

bool SensorSampleBatch::tryStore(const SensorSamples& batch, std::optional<Error>& failure) {
    SensorStoreHandle store = SensorStore::open();
    // With storage off, samples are not kept: that was told when the store could not be opened.
    if (!store.isOpen()) return true;
    try {
        // Another program's write lock is not waited for here: the batch waits for the next commit.
        auto write = store.write(SqliteTransaction::Wait::never);
        store.addAll(batch);
        write.commit();
        busyLogged_ = false;
        StoreWriteFailures::noteSuccess(SensorStore::filePath());
        return true;
    } catch (const Error& error) {
        failure = error;
        return false;
    }
}

void SensorSampleBatch::giveUp(const SensorSamples& batch, const Error& failure) {
    const QString path = SensorStore::filePath();
    qWarning("Sensor store: %lld samples could not be saved and were dropped (%s)", static_cast<long long>(batch.size()),
             qPrintable(failure.message()));
    AnalyticsManager::sharedInstance().trackError(Analytics::word(&ErrorType::sensorDbException), failure, {});
    // A full or read-only disk would refuse every later batch too.
    if (!StoreWriteFailures::causeOf(failure, path)) return;
    stopRecording();
    StoreWriteFailures::noteFailure(failure, path,
                                    localized(QStringLiteral("Sensor data of this run is no longer recorded; the runs recorded before are kept.")));
}

void SensorSampleBatch::stopRecording() {
    if (!recording_.exchange(false)) return;
    // What came in while this batch failed would only fail too.
    const std::lock_guard lock(pendingLock_);
    pending_.clear();
    oldest_.reset();
}

}  // namespace kuldar
