#pragma once

#include <QString>

#include <functional>
#include <limits>
#include <mutex>
#include <optional>

namespace kuldar {

// The store's process-wide values: the active program, the last-run cache and the first time
// stamp. The main thread and the packet queue both read and write them, so each operation is one
// unit under one lock; the store is never queried while the lock is held.
class SensorRunState {
public:
    // Marks the last-run cache as empty.
    static constexpr qint64 emptyLastRun = std::numeric_limits<qint64>::max();

    static SensorRunState& shared();

    std::optional<QString> activeProgramId() const;
    // Resets the first time stamp and empties the last-run cache, even for the id already active.
    void setActiveProgramId(const std::optional<QString>& id);

    // The cached last run, or the one `query` finds for the active program (then cached, unless
    // the program or the cache changed meanwhile).
    qint64 lastRun(const std::function<qint64(const std::optional<QString>& programId)>& query);
    void emptyLastRunCache();

    double firstTimeStamp() const;
    void setFirstTimeStamp(double timeStamp);
    // Sets the first time stamp only when it is 0; true when this call set it.
    bool setFirstTimeStampIfUnset(double timeStamp);
    // Sets the first time stamp to 0 and empties the last-run cache.
    void cleanUp();

private:
    mutable std::mutex lock_;
    std::optional<QString> activeProgramId_;
    qint64 lastRun_ = emptyLastRun;
    // Counts the changes that make a running last-run query stale.
    quint64 generation_ = 0;
    double firstTimeStamp_ = 0;
};

}  // namespace kuldar
