/*
 * Translates between the popup's sensor kinds, which carry only a class name, and the sample
 * classes of the sensor data store. Listing turns classes into names; the file name and the export
 * turn a name back into its class through sensorClassOf.
 */
#include "app/drive/screens/RobotSensorCsvStore.h"

#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/RobotSensorDataClass.h"
#include "app/drive/sensors/SensorCsvExport.h"
#include "app/platform/Error.h"
#include "app/platform/Futures.h"
#include "app/platform/StringTable.h"

namespace kuldar {

// Searches the CSV classes by exact name. The result is null for a name not among them, so callers
// test it before use.
const RobotSensorDataClass* RobotSensorCsvStore::sensorClassOf(const SensorDataType& type) {
    for (const RobotSensorDataClass* sensorClass : RobotSensorData::csvSensorClasses())
        if (sensorClass->name() == type.className) return sensorClass;
    return nullptr;
}

QList<SensorDataType> RobotSensorCsvStore::sensorDataTypesForRun(qint64 run) {
    QList<SensorDataType> types;
    for (const RobotSensorDataClass* sensorClass : RobotSensorData::sensorDataTypesForRun(run))
        types.append(SensorDataType{sensorClass->name()});
    return types;
}

// Empty both for an unknown kind and for a class that has no CSV file name.
QString RobotSensorCsvStore::csvFilename(const SensorDataType& type) {
    const RobotSensorDataClass* sensorClass = sensorClassOf(type);
    return sensorClass ? sensorClass->csvFilename().value_or(QString()) : QString();
}

QFuture<QUrl> RobotSensorCsvStore::exportSensorDataToCSVForSensorClass(const SensorDataType& type, qint64 run) {
    const RobotSensorDataClass* sensorClass = sensorClassOf(type);
    // An unknown kind comes back as a failed future, so the caller meets it where it handles other
    // export errors.
    if (!sensorClass)
        return Futures::failed<QUrl>(Error(SensorCsvExport::errorDomain, SensorCsvExport::NoSamples,
                                           localized(QStringLiteral("This kind of sensor data cannot be exported."))));
    return RobotSensorData::exportSensorDataToCSVForSensorClass(*sensorClass, run);
}

}  // namespace kuldar
