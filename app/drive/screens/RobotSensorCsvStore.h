#pragma once

#include "app/ui/popups/special/SensorCsvStore.h"

namespace kuldar {

class RobotSensorDataClass;

// The sensor store as the CSV download popup reaches it: the kinds are the store's sample
// classes, named by their class names. The application installs one at start-up.
class RobotSensorCsvStore : public SensorCsvStore {
public:
    QList<SensorDataType> sensorDataTypesForRun(qint64 run) override;
    QString csvFilename(const SensorDataType& type) override;
    QFuture<QUrl> exportSensorDataToCSVForSensorClass(const SensorDataType& type, qint64 run) override;

    // The CSV kind of that name, if any.
    static const RobotSensorDataClass* sensorClassOf(const SensorDataType& type);
};

}  // namespace kuldar
