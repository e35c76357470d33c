#include "app/drive/charts/RunSamples.h"

#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/RobotSensorDataClass.h"

#include <algorithm>
#include <iterator>

namespace kuldar {

void RunSamples::setKind(const RobotSensorDataClass* kind) {
    if (kind != kind_) samples_.clear();
    kind_ = kind;
}

bool RunSamples::isOfRun(const RobotSensorData& sample, qint64 run) {
    return sample.runIndex == run && sample.programId == RobotSensorData::activeProgramId();
}

const SensorSamples& RunSamples::forRun(qint64 run) {
    if (!samples_.empty() && isOfRun(*samples_.front(), run)) return samples_;
    samples_.clear();
    if (!kind_) return samples_;
    for (auto& sample : kind_->samplesForRun(run)) samples_.push_back(std::move(sample));
    return samples_;
}

SensorSamples RunSamples::takeInserted(const RobotSensorDataClass* kind, const SensorSamples& samples, qint64 run) {
    SensorSamples inserted;
    if (!kind_ || kind != kind_) return inserted;
    std::copy_if(samples.begin(), samples.end(), std::back_inserter(inserted),
                 [run](const auto& sample) { return sample && isOfRun(*sample, run); });
    // A kept query of another run is queried afresh when next asked for; it finds these then.
    if (samples_.empty() || !isOfRun(*samples_.front(), run)) return inserted;
    // Announcements reach a chart a frame late: a query made meanwhile already holds the older ones.
    const double newest = samples_.back()->timeStamp;
    const auto fresh = std::find_if(inserted.begin(), inserted.end(),
                                    [newest](const auto& sample) { return sample->timeStamp > newest; });
    samples_.insert(samples_.end(), fresh, inserted.end());
    return inserted;
}

}  // namespace kuldar
