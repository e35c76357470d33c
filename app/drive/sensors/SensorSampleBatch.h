#pragma once

#include "app/drive/sensors/SensorStoreChanges.h"
#include "link/platform/MainQueue.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

namespace kuldar {

class Error;

// Where a run's samples wait for their commit. One SQLite transaction a packet cost more than the
// rest of a packet's way together, so samples are gathered and committed together: once the
// oldest has waited commitInterval (on the main queue's clock), and whenever the store is opened,
// so that a query, the end of a run, a suspend or a quit find every sample taken before. A kill
// of the process loses at most the samples of the last commitInterval.
//
// While another program writes the store, a batch waits for the next commit (up to mostWaiting
// samples), nothing dropped.
// A batch that fails to commit otherwise is tried once more, then dropped, logged and reported to
// analytics: the run keeps the samples committed before it. A full or read-only disk stops
// recording until sensors start again, and the user is told (StoreWriteFailures). Neither reaches
// the program that streams.
//
// Without a main queue (a tool, a test of the store alone) every add commits at once.
class SensorSampleBatch {
public:
    static constexpr auto commitInterval = std::chrono::milliseconds(100);
    // Samples that may wait for a store another program writes: minutes of the fastest stream.
    static constexpr std::size_t mostWaiting = 500'000;

    static SensorSampleBatch& shared();

    // Any thread. Keeps the samples for the next commit.
    void add(SensorSamples samples);
    // Any thread. Commits what waits on the calling thread's connection; once it returns, every
    // sample added before the call is stored, given up, or waits while another program writes.
    void commit();
    // What SensorStore::open() does first: commits, unless the caller is this batch's own commit.
    static void commitBeforeOpening();
    // Sensors start: a run stopped by a full disk records again.
    void resumeRecording();
    bool isRecording() const { return recording_.load(); }

private:
    SensorSamples takePending();
    void store(const SensorSamples& batch);
    bool tryStore(const SensorSamples& batch, std::optional<Error>& failure);
    bool keepForLater(const SensorSamples& batch);
    void commitLater(quint64 number);
    void giveUp(const SensorSamples& batch, const Error& failure);
    void stopRecording();

    // Held through a whole commit, so that commits land in the order their samples came.
    std::mutex commitLock_;
    std::mutex pendingLock_;
    SensorSamples pending_;
    std::optional<MainQueue::TimePoint> oldest_;
    // Counts the batches begun, so that a timer finds whether its batch is still waiting.
    quint64 batchNumber_ = 0;
    std::atomic<bool> recording_{true};
    std::atomic<bool> busyLogged_{false};
};

}  // namespace kuldar
