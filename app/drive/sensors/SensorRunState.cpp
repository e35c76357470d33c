/*
 * Keeps the run values behind one mutex, with a generation number that lets a slow last-run query
 * notice that its answer is out of date. Every operation that empties the cache also raises the
 * generation, and a new one must do the same.
 */
#include "app/drive/sensors/SensorRunState.h"

namespace kuldar {

SensorRunState& SensorRunState::shared() {
    static SensorRunState state;
    return state;
}

std::optional<QString> SensorRunState::activeProgramId() const {
    const std::lock_guard lock(lock_);
    return activeProgramId_;
}

void SensorRunState::setActiveProgramId(const std::optional<QString>& id) {
    const std::lock_guard lock(lock_);
    firstTimeStamp_ = 0;
    lastRun_ = emptyLastRun;
    ++generation_;
    if (id != activeProgramId_) activeProgramId_ = id;
}

qint64 SensorRunState::lastRun(const std::function<qint64(const std::optional<QString>&)>& query) {
    std::optional<QString> program;
    quint64 generation = 0;
    {
        const std::lock_guard lock(lock_);
        if (lastRun_ != emptyLastRun) return lastRun_;
        program = activeProgramId_;
        generation = generation_;
    }
    // The lock is released here, so the query may take its time or call back into this object
    // without deadlock.
    const qint64 found = query(program);
    const std::lock_guard lock(lock_);
    // If generation 4 was noted and a program change made it 5, the result belongs to the old
    // program: this caller still gets it, but it is not cached. Of two queries running at once,
    // the first to finish fills the cache.
    if (generation == generation_ && lastRun_ == emptyLastRun) lastRun_ = found;
    return found;
}

void SensorRunState::emptyLastRunCache() {
    const std::lock_guard lock(lock_);
    lastRun_ = emptyLastRun;
    ++generation_;
}

double SensorRunState::firstTimeStamp() const {
    const std::lock_guard lock(lock_);
    return firstTimeStamp_;
}

void SensorRunState::setFirstTimeStamp(double timeStamp) {
    const std::lock_guard lock(lock_);
    firstTimeStamp_ = timeStamp;
}

bool SensorRunState::setFirstTimeStampIfUnset(double timeStamp) {
    const std::lock_guard lock(lock_);
    // Test and set share one lock, so when two threads race, just one gets true.
    if (firstTimeStamp_ != 0) return false;
    firstTimeStamp_ = timeStamp;
    return true;
}

void SensorRunState::cleanUp() {
    const std::lock_guard lock(lock_);
    firstTimeStamp_ = 0;
    lastRun_ = emptyLastRun;
    ++generation_;
}

}  // namespace kuldar
