#pragma once

#include "app/drive/sensors/SensorStoreChanges.h"

#include <QtGlobal>

namespace kuldar {

class RobotSensorDataClass;

// The run query of one sample kind as a live chart keeps it: the active program's samples of a
// run, oldest first. It is queried when first asked for, kept while it holds samples of the run
// asked for, and grows by the samples the store announces. A chart drops it when it stops
// following the store, since the samples stored meanwhile were announced to no one.
class RunSamples {
public:
    explicit RunSamples(const RobotSensorDataClass* kind = nullptr) : kind_(kind) {}

    const RobotSensorDataClass* kind() const { return kind_; }
    void setKind(const RobotSensorDataClass* kind);

    // The samples of `run`: those kept, or (none kept, or of another run) queried afresh.
    const SensorSamples& forRun(qint64 run);
    // Of announced samples, those of this kind and `run`, in order; those newer than the kept
    // samples join them when those are of that run.
    SensorSamples takeInserted(const RobotSensorDataClass* kind, const SensorSamples& samples, qint64 run);
    void drop() { samples_.clear(); }

    // Whether the sample belongs to `run` of the active program.
    static bool isOfRun(const RobotSensorData& sample, qint64 run);

private:
    const RobotSensorDataClass* kind_;
    SensorSamples samples_;
};

}  // namespace kuldar
