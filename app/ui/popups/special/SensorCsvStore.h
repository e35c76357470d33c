#pragma once

#include "app/ui/popups/special/SensorDataType.h"

#include <QFuture>
#include <QList>
#include <QUrl>

namespace kuldar {

// What the CSV download popup needs of the sensor store, which lives above the popups: the
// recorded kinds of a run, their names, and the export of one kind of a run to a CSV file. The
// application installs the store's own at start-up; tests install a fake.
class SensorCsvStore {
public:
    virtual ~SensorCsvStore() = default;

    // The exportable kinds with at least one sample of the active program in the run, in the
    // store's fixed order; empty when there is none.
    virtual QList<SensorDataType> sensorDataTypesForRun(qint64 run) = 0;
    // The kind's name as the user reads it ("Gyroscope").
    virtual QString csvFilename(const SensorDataType& type) = 0;
    // Writes the kind's samples of the run to a CSV file; the file's URL, given on the main
    // thread, or the reason it could not be written (an Error).
    virtual QFuture<QUrl> exportSensorDataToCSVForSensorClass(const SensorDataType& type, qint64 run) = 0;

    // None until one is installed. Not owned.
    static SensorCsvStore* shared();
    static void install(SensorCsvStore* store);
};

}  // namespace kuldar
