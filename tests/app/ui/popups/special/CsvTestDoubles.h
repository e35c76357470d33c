#pragma once

#include "app/platform/Error.h"
#include "app/ui/popups/special/DocumentExportPicker.h"
#include "app/ui/popups/special/SensorCsvStore.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QPromise>

#include <memory>

namespace kuldar::test {

// A sensor store of kinds the test lists per run. Its exports wait until the test finishes them
// (in any order); each then writes a small CSV file into `folder`, or fails as the store does
// when the file cannot be written.
class FakeCsvStore : public SensorCsvStore {
public:
    struct Export {
        SensorDataType type;
        qint64 run = 0;
        std::shared_ptr<QPromise<QUrl>> promise;
    };

    QList<SensorDataType> sensorDataTypesForRun(qint64 run) override { return runs.value(run); }
    QString csvFilename(const SensorDataType& type) override { return type.className.mid(5, type.className.size() - 9); }
    QFuture<QUrl> exportSensorDataToCSVForSensorClass(const SensorDataType& type, qint64 run) override {
        auto promise = std::make_shared<QPromise<QUrl>>();
        promise->start();
        exports.append({type, run, promise});
        return promise->future();
    }

    // Writes the file of the export at `index` (or fails) and settles its promise.
    void finish(int index) {
        Export& done = exports[index];
        const QString path = QDir(folder).filePath(csvFilename(done.type) + QStringLiteral(".csv"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write("Time (s)\n0.00\n") > 0) {
            done.promise->addResult(QUrl::fromLocalFile(path));
        } else {
            done.promise->setException(Error(QStringLiteral("SensorCSVExport"), 3,
                                             QStringLiteral("The file \"%1.csv\" could not be written.").arg(csvFilename(done.type))));
        }
        done.promise->finish();
    }

    QMap<qint64, QList<SensorDataType>> runs;
    QString folder;
    QList<Export> exports;
};

// Keeps what it was offered.
class RecordingExportPicker : public DocumentExportPicker {
public:
    void presentForExporting(const QList<QUrl>& urls, QWidget* presenter) override {
        offered.append(urls);
        presenters.append(presenter);
    }
    QList<QList<QUrl>> offered;
    QList<QWidget*> presenters;
};

// The seven kinds in the store's order, as the sensor store names them.
inline QList<SensorDataType> allKinds() {
    QList<SensorDataType> kinds;
    for (const char* name : {"RobotAccelerometerData", "RobotAttitudeData", "RobotDistanceData", "RobotGyroData",
                             "RobotPositionData", "RobotVelocityData", "RobotColorData"})
        kinds.append(SensorDataType{QString::fromLatin1(name)});
    return kinds;
}

}  // namespace kuldar::test
