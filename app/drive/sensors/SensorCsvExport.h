#pragma once

#include <QFuture>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace kuldar {

class RobotSensorDataClass;

// Writes one kind of one run of the active program to a CSV file in the export staging folder
// (ExportStaging), from which the user's chosen folder receives it:
// the kind's header line, then one row per sample, oldest first, every line ended by a line
// feed, in UTF-8. Each run is timed from its own first sample. The file is named after the user
// (when signed in), the moment of the run's first sample and the kind
// ("Ana_Mar05-2024-at-02-07PM_Gyroscope.csv"); a file of that name is replaced whole.
//
// The samples are read and the file written on a worker thread with its own store handle; the
// result arrives on the main queue: the file's URL, or an Error (domain errorDomain) when the
// run holds no sample of the kind, the store could not be read or the file could not be written.
class SensorCsvExport {
public:
    static inline const QString errorDomain = QStringLiteral("SensorCSVExport");
    enum Code { NoSamples = 1, StoreUnreadable = 2, WriteFailed = 3 };

    // Main thread: reads the active program and the signed-in user's name now.
    static QFuture<QUrl> exportRun(const RobotSensorDataClass& sensorClass, qint64 run);

    // The export staging folder; tests write elsewhere.
    static QString directory();
    static void setDirectory(const std::optional<QString>& directory);

    // The file's name, made safe: characters a file name cannot hold (separators, NUL, control
    // characters) become "_", and leading dots go, so the file lands in the folder, visible.
    static QString fileName(const std::optional<QString>& displayName, double firstTimeStamp, const QString& kindWord);
    static QString safeFileName(QString name);
};

}  // namespace kuldar
