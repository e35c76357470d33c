/*
 * Answers the questions about one sample kind's runs by handing the store this object as the key,
 * together with the program active at that moment. Results leave the guarded block through a local
 * captured by reference, so when the block assigns nothing the caller gets an empty list or a null
 * pointer.
 */
#include "app/drive/sensors/RobotSensorDataClass.h"

#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/SensorCsvFormat.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/drive/sensors/SensorStoreHandle.h"

namespace kuldar {

RobotSensorDataClass::RobotSensorDataClass(QString name, std::vector<SensorField> fields, Factory factory)
    : name_(std::move(name)), fields_(std::move(fields)), factory_(factory) {}

std::vector<std::shared_ptr<RobotSensorData>> RobotSensorDataClass::samplesForRun(qint64 run) const {
    std::vector<std::shared_ptr<RobotSensorData>> samples;
    SensorStore::guarded("read a run", [&](SensorStoreHandle& store) {
        samples = store.samplesOfRun(*this, RobotSensorData::activeProgramId(), run);
    });
    return samples;
}

std::shared_ptr<RobotSensorData> RobotSensorDataClass::firstSampleOfRun(qint64 run) const {
    std::shared_ptr<RobotSensorData> first;
    SensorStore::guarded("read a run's first sample", [&](SensorStoreHandle& store) {
        // Asks for a single sample, so a long run is not built just for its start; a run without
        // samples leaves `first` null.
        const auto samples = store.samplesOfRun(*this, RobotSensorData::activeProgramId(), run, 1);
        if (!samples.empty()) first = samples.front();
    });
    return first;
}

void RobotSensorDataClass::deleteRunEntriesFromRun(qint64 run) const {
    SensorStore::guarded("delete old runs", [&](SensorStoreHandle& store) {
        auto write = store.write();
        // The deletion has to come before commit, which closes the transaction that covers it.
        store.deleteRunsUpTo(*this, RobotSensorData::activeProgramId(), run);
        write.commit();
    });
}

std::optional<QString> RobotSensorDataClass::csvFilename() const {
    const SensorCsvFormat* format = SensorCsvFormat::of(*this);
    if (!format) return std::nullopt;
    return format->csvFilename();
}

}  // namespace kuldar
