/*
 * Handles stored sensor samples in bulk. A packet's valid samples go to the shared batch and, when
 * changes are followed, to the change feed as well, while the other operations delete or re-key
 * rows one sensor class after another. Expiry, clearing and re-keying each run as a guarded block
 * that opens one write, goes through the sensor classes and commits at the end. Pruning runs and
 * clearing also empty the last-run cache, which could otherwise outlive the rows it was read from.
 */
#include "app/drive/sensors/SensorStoreMaintenance.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/drive/sensors/RobotAccelerometerData.h"
#include "app/drive/sensors/RobotAmbientLightData.h"
#include "app/drive/sensors/RobotAttitudeData.h"
#include "app/drive/sensors/RobotColorData.h"
#include "app/drive/sensors/RobotDistanceData.h"
#include "app/drive/sensors/RobotGyroData.h"
#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/RobotSensorDataContainer.h"
#include "app/drive/sensors/RobotVelocityData.h"
#include "app/drive/sensors/SensorRunState.h"
#include "app/drive/sensors/SensorSampleBatch.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/drive/sensors/SensorStoreChanges.h"

#include <iterator>

namespace kuldar {

// The seven pointers are dereferenced without a null test, so the container must hold a sample
// object for each of them, even when that sample is not valid.
void SensorStoreMaintenance::save(const RobotSensorDataContainer& container) {
    // Ambient light reaches the program only.
    const std::shared_ptr<const RobotSensorData> samples[] = {
        container.accelerometerData, container.gyroscopeData, container.attitudeData, container.positionData,
        container.velocityData,      container.distanceData,  container.colorData,
    };
    SensorSampleBatch& batch = SensorSampleBatch::shared();
    if (!batch.isRecording() || SensorStore::isStorageOff()) return;
    SensorStoreChanges& changes = SensorStoreChanges::shared();
    // Asked once and kept, so that collecting and publishing agree even if a follower comes or
    // goes in between.
    const bool followed = changes.isFollowed();
    SensorStoreChanges::Insertions inserted;
    SensorSamples valid;
    valid.reserve(std::size(samples));
    if (followed) inserted.reserve(std::size(samples));
    for (const auto& sample : samples) {
        if (!sample->isValid) continue;
        valid.push_back(sample);
        // The feed gets the same shared sample object as the batch, wrapped as a list of one under
        // its sensor class.
        if (followed) inserted.push_back({&sample->sensorClass(), {sample}});
    }
    batch.add(std::move(valid));
    // Live charts follow the stream as it comes; the store has the samples within a commit's wait.
    if (followed) changes.publish(std::move(inserted));
}

void SensorStoreMaintenance::keepRecentRuns() {
    // With a last run of 10 the bound is 6; with a last run of 2 it is -2, so the bound can lie
    // below zero.
    const qint64 keepFrom = RobotSensorData::lastRun() - 4;
    // These classes are listed by hand, whereas expire() and clear() ask for all sensor classes; a
    // new class has to be added here as well.
    for (const RobotSensorDataClass* sensorClass :
         {&RobotAccelerometerData::dataClass(), &RobotGyroData::dataClass(), &RobotAttitudeData::dataClass(),
          &RobotVelocityData::dataClass(), &RobotPositionData::dataClass(), &RobotDistanceData::dataClass(),
          &RobotAmbientLightData::dataClass(), &RobotColorData::dataClass()})
        sensorClass->deleteRunEntriesFromRun(keepFrom);
    SensorRunState::shared().emptyLastRunCache();
}

void SensorStoreMaintenance::expire() {
    SensorStore::guarded("expire old samples", [](SensorStoreHandle& store) {
        const RobotSensorDataClass& distance = RobotDistanceData::dataClass();
        const qint64 count = store.count(distance);
        const qint64 threshold = expiryThreshold();
        // The distance samples stand for the whole store: at the default threshold, 568,100 of
        // them leave everything alone and 568,101 start the expiry.
        if (count <= threshold) return;
        // Sent before anything is deleted, so the report goes out even when no row is found below.
        reportShrink(count);
        const std::optional<SensorRow> oldestKept = store.newestAt(distance, threshold);
        if (!oldestKept) return;
        // The whole run of the first sample beyond the threshold goes, so that no run is cut.
        const std::optional<double> newestOfRun =
            store.newestTimeStampOfRun(distance, oldestKept->programId, oldestKept->runIndex);
        // Without a newest time stamp for the run, the row's own time stamp becomes the bound. The
        // bound comes from distance samples but applies to all sensor classes, which keeps their
        // histories cut at the same moment.
        const double expiresUpTo = newestOfRun.value_or(oldestKept->timeStamp);
        auto write = store.write();
        for (const RobotSensorDataClass* sensorClass : RobotSensorData::allSensorClasses())
            store.deleteUpToTimeStamp(*sensorClass, expiresUpTo);
        write.commit();
    });
}

void SensorStoreMaintenance::clear() {
    SensorStore::guarded("clear", [](SensorStoreHandle& store) {
        auto write = store.write();
        for (const RobotSensorDataClass* sensorClass : RobotSensorData::allSensorClasses()) store.deleteAll(*sensorClass);
        write.commit();
    });
    SensorRunState::shared().emptyLastRunCache();
}

void SensorStoreMaintenance::changeProgram(const QString& from, const QString& to) {
    // The names are captured by reference, so the block must have run before this method returns.
    SensorStore::guarded("move samples to another program", [&](SensorStoreHandle& store) {
        auto write = store.write();
        for (const RobotSensorDataClass* sensorClass : RobotSensorData::allSensorClasses())
            store.changeProgram(*sensorClass, from, to);
        write.commit();
    });
}

void SensorStoreMaintenance::reportShrink(qint64 count) {
    QVariantMap properties;
    // Without a word for the property the error is still tracked, only without the count.
    if (const auto size = Analytics::word(&PropertyKey::size)) properties.insert(*size, count);
    AnalyticsManager::sharedInstance().trackError(Analytics::word(&ErrorType::sensorDbShrink), std::nullopt, properties);
}

}  // namespace kuldar
