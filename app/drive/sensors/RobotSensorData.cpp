/*
 * Gives a sensor sample its identity (program, run index and time stamp) and offers the static
 * calls for recording, charts, export and upkeep. Samples from packets take program and run from
 * the shared SensorRunState, while samples from rows keep what was stored. Many static calls only
 * pass on to SensorStoreMaintenance, SensorRunState, SensorChartLists or SensorCsvExport. Worked
 * out here are the run lookup, the chart's time origin and the order of the reset between runs.
 */
#include "app/drive/sensors/RobotSensorData.h"

#include "app/content/ContentNotifications.h"
#include "app/drive/sensors/RobotAccelerometerData.h"
#include "app/drive/sensors/RobotAmbientLightData.h"
#include "app/drive/sensors/RobotAttitudeData.h"
#include "app/drive/sensors/RobotColorData.h"
#include "app/drive/sensors/RobotDistanceData.h"
#include "app/drive/sensors/RobotGyroData.h"
#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/RobotVelocityData.h"
#include "app/drive/sensors/RobotSensorDataClass.h"
#include "app/drive/sensors/SensorChartLists.h"
#include "app/drive/sensors/SensorCsvExport.h"
#include "app/drive/sensors/SensorCsvFormat.h"
#include "app/drive/sensors/SensorRunState.h"
#include "app/drive/sensors/SensorSampleBatch.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/drive/sensors/SensorStoreMaintenance.h"
#include "app/platform/NotificationCenter.h"
#include "app/robot/wrapper/RobotSensorRuns.h"

#include <QColor>
#include <QTextDocument>

#include <cmath>

namespace kuldar {

// A new sample belongs to the run after the last one: if lastRun gives 4 it gets 5, and with no
// run (-1) it gets 0.
RobotSensorData::RobotSensorData(double timeStamp)
    : programId(activeProgramId()), runIndex(lastRun() + 1), timeStamp(timeStamp) {}

RobotSensorData::RobotSensorData(const SensorRow& row)
    : programId(row.programId), runIndex(row.runIndex), timeStamp(row.timeStamp), isValid(row.isValid) {}

// Kinds without a chart, such as RobotPositionData, keep these defaults: no entries and no texts.
std::vector<SensorChartEntry> RobotSensorData::dataEntriesForRun(qint64) const { return {}; }

std::unique_ptr<QTextDocument> RobotSensorData::currentValueForDataSet(const SensorChartDataSet&) const { return nullptr; }

std::unique_ptr<QTextDocument> RobotSensorData::displayStringForValue(double) const { return nullptr; }

bool RobotSensorData::isStillStored() const {
    // Stays false unless the lookup sets it, so an unfinished lookup counts as not stored.
    bool stored = false;
    SensorStore::guarded("look up a sample", [&](SensorStoreHandle& store) {
        stored = store.hasSampleAt(sensorClass(), programId, runIndex, timeStamp);
    });
    return stored;
}

std::shared_ptr<RobotSensorData> RobotSensorData::firstDataPointForRun(qint64 run) const {
    return sensorClass().firstSampleOfRun(run);
}

// With an origin of 1000, a stamp of 1003.7 gives 3. An origin of 0 means unset; it is then taken
// from the run's first sample of this kind. Once set it is shared by all kinds, and the run
// argument plays no part until resetFirstTimestamp clears it.
double RobotSensorData::relativeTimeStampForRun(qint64 run) const {
    SensorRunState& state = SensorRunState::shared();
    if (state.firstTimeStamp() == 0) {
        // The origin may have been set since the check above, hence the setter that writes only
        // when unset.
        if (const auto first = firstDataPointForRun(run)) state.setFirstTimeStampIfUnset(first->timeStamp);
    }
    return std::trunc(timeStamp - state.firstTimeStamp());
}

SensorStoreHandle RobotSensorData::sensorDataStore() { return SensorStore::open(); }

const std::vector<const RobotSensorDataClass*>& RobotSensorData::allSensorClasses() {
    // Filled through dataClass calls on first use, so the list does not depend on the order in
    // which files initialise their globals.
    static const std::vector<const RobotSensorDataClass*> classes{
        &RobotAccelerometerData::dataClass(), &RobotAttitudeData::dataClass(),     &RobotDistanceData::dataClass(),
        &RobotGyroData::dataClass(),          &RobotPositionData::dataClass(),     &RobotVelocityData::dataClass(),
        &RobotAmbientLightData::dataClass(),  &RobotColorData::dataClass(),
    };
    return classes;
}

void RobotSensorData::expireSensorData() { SensorStoreMaintenance::expire(); }

const std::vector<const RobotSensorDataClass*>& RobotSensorData::csvSensorClasses() {
    return SensorCsvFormat::csvSensorClasses();
}

// Checks only the kinds that csvSensorClasses lists and keeps their order; the samples looked for
// are those of the program active at the time of the call.
std::vector<const RobotSensorDataClass*> RobotSensorData::sensorDataTypesForRun(qint64 run) {
    std::vector<const RobotSensorDataClass*> recorded;
    SensorStore::guarded("list a run's kinds", [&](SensorStoreHandle& store) {
        const std::optional<QString> program = activeProgramId();
        for (const RobotSensorDataClass* sensorClass : csvSensorClasses())
            if (store.hasSamplesOfRun(*sensorClass, program, run)) recorded.push_back(sensorClass);
    });
    return recorded;
}

QFuture<QUrl> RobotSensorData::exportSensorDataToCSVForSensorClass(const RobotSensorDataClass& sensorClass, qint64 run) {
    return SensorCsvExport::exportRun(sensorClass, run);
}

qint64 RobotSensorData::expiryThreshold() { return SensorStoreMaintenance::expiryThreshold(); }

void RobotSensorData::setExpiryThreshold(qint64 count) { SensorStoreMaintenance::setExpiryThreshold(count); }

void RobotSensorData::clearSensorDataStore() { SensorStoreMaintenance::clear(); }

std::optional<QString> RobotSensorData::activeProgramId() { return SensorRunState::shared().activeProgramId(); }

void RobotSensorData::setActiveProgramId(const std::optional<QString>& programId) {
    SensorRunState::shared().setActiveProgramId(programId);
}

// The lookup consults only position samples, so a run that stored none of them is not seen by it.
// Finding nothing gives -1, which makes the first run index 0.
qint64 RobotSensorData::lastRun() {
    return SensorRunState::shared().lastRun([](const std::optional<QString>& program) {
        qint64 last = -1;
        SensorStore::guarded("find the last run", [&](SensorStoreHandle& store) {
            last = store.largestRunIndex(RobotPositionData::dataClass(), program).value_or(-1);
        });
        return last;
    });
}

void RobotSensorData::resetRunIndex() { SensorStoreMaintenance::keepRecentRuns(); }

void RobotSensorData::updateSensorDataFromProgram(const QString& oldProgramId, const QString& newProgramId) {
    SensorStoreMaintenance::changeProgram(oldProgramId, newProgramId);
}

void RobotSensorData::followProgramIdentifiers(QObject* context) {
    NotificationCenter::defaultCenter().addObserver(kProgramIdentifierUpdatedNotification, context, [](const Notification& note) {
        const QString oldId = note.userInfo.value(oldIdentifierKey).toString();
        const QString newId = note.userInfo.value(newIdentifierKey).toString();
        // A missing old identifier reads as an empty string, so it is skipped, as is an update
        // that changes nothing.
        if (!oldId.isEmpty() && oldId != newId) updateSensorDataFromProgram(oldId, newId);
    });
}

RobotSensorRuns RobotSensorData::robotRuns() { return {[] { cleanUpSensorData(); }, [] { resetRunIndex(); }}; }

void RobotSensorData::cleanUpSensorData() {
    SensorSampleBatch::shared().resumeRecording();
    SensorRunState::shared().cleanUp();
    // The distance totals live outside the shared run state, so they need their own reset; without
    // it a new run's distances would go on from the old ones.
    RobotDistanceData::cleanUpSensorData();
}

double RobotSensorData::firstTimeStamp() { return SensorRunState::shared().firstTimeStamp(); }

void RobotSensorData::setFirstTimeStamp(double timeStamp) { SensorRunState::shared().setFirstTimeStamp(timeStamp); }

void RobotSensorData::resetFirstTimestamp() { SensorRunState::shared().setFirstTimeStamp(0); }

void RobotSensorData::saveSensorData(const RobotSensorDataContainer& container) { SensorStoreMaintenance::save(container); }

std::optional<std::vector<RobotSensorDisplayModel>> RobotSensorData::robotGraphModels() {
    return robotGraphModelsForRunIndex(lastRun());
}

std::optional<std::vector<RobotSensorDisplayModel>> RobotSensorData::robotGraphModelsForRunIndex(qint64 run) {
    return SensorChartLists::recorded(run);
}

std::vector<RobotSensorDisplayModel> RobotSensorData::liveGraphModels() { return SensorChartLists::live(); }

void RobotSensorData::setColorSensorQuery(std::function<bool()> hasColorSensor) {
    SensorChartLists::setColorSensorQuery(std::move(hasColorSensor));
}

// Lists the charted kinds by hand; position and ambient light have plain classes and are left out.
// A new charted kind must be added here, or its cached legends keep their on/off states.
void RobotSensorData::resetLegends() {
    for (const RobotSensorDataClass* sensorClass :
         {&RobotAccelerometerData::dataClass(), &RobotGyroData::dataClass(), &RobotAttitudeData::dataClass(),
          &RobotVelocityData::dataClass(), &RobotDistanceData::dataClass(), &RobotColorData::dataClass()})
        sensorClass->resetLegends();
}

void RobotSensorData::fillDataSet(SensorLineDataSet& dataSet, const std::optional<std::vector<SensorChartEntry>>& values,
                                  const QString& label, const QColor& color) {
    // No values leaves the entries as they are, while an empty list clears them.
    if (values) dataSet.entries = *values;
    dataSet.label = label;
    dataSet.color = color;
}

}  // namespace kuldar
