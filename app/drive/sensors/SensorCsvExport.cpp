/*
 * Writes one sample kind of one run to a CSV file without holding up the caller. exportRun
 * collects the job's inputs on the calling thread, a pool thread reads the store and writes the
 * file, and the main queue then completes the future with the file's URL or an error. The folder
 * is either an override or the export staging directory, and the override is shared between
 * threads under a mutex.
 */
#include "app/drive/sensors/SensorCsvExport.h"

#include "app/account/AccountManager.h"
#include "app/foundation/core/Profile.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/SensorCsvFormat.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/platform/Error.h"
#include "app/platform/ExportStaging.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "link/platform/MainQueue.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QPromise>
#include <QSaveFile>
#include <QThreadPool>

#include <cmath>
#include <memory>
#include <variant>

namespace kuldar {

namespace {

// Milliseconds from the Unix epoch to 1 January 2001 00:00:00 UTC, where time stamps count from.
constexpr qint64 referenceDateMs = 978'307'200'000;

QMutex directoryMutex;
std::optional<QString> directoryOverride;

// What an export needs, fixed when it is requested, so a later change of program, user or folder
// does not affect it. The class and the format are held as plain pointers and must outlive the
// job.
struct Job {
    const RobotSensorDataClass* sensorClass;
    const SensorCsvFormat* format;
    std::optional<QString> programId;
    qint64 run;
    std::optional<QString> displayName;
    QString directory;
};

Error exportError(SensorCsvExport::Code code, const QString& message) {
    return Error(SensorCsvExport::errorDomain, code, message);
}

QString csvText(const Job& job, const std::vector<std::shared_ptr<RobotSensorData>>& samples) {
    QString text = job.format->csvTitle() + QLatin1Char('\n');
    // Needs at least one sample; write() returns before this for an empty run.
    const double runStart = samples.front()->timeStamp;
    for (const std::shared_ptr<RobotSensorData>& sample : samples) {
        // Whole milliseconds since the run's first sample, as seconds: a difference of 1234.9 ms
        // is cut to 1234 and gives 1.234, and the first row has 0.
        const double seconds = std::trunc(sample->timeStamp - runStart) / 1000;
        text += job.format->csvString(*sample, seconds) + QLatin1Char('\n');
    }
    return text;
}

// Worker thread: the samples through a handle of its own, then the file.
std::variant<QUrl, Error> write(const Job& job) {
    std::vector<std::shared_ptr<RobotSensorData>> samples;
    try {
        // Declared inside the try block, so the handle is gone before the thread's connection is
        // closed on either way out.
        SensorStoreHandle store = SensorStore::open();
        if (!store.isOpen()) throw exportError(SensorCsvExport::StoreUnreadable, localized(QStringLiteral("The recorded sensor data could not be read.")));
        samples = store.samplesOfRun(*job.sensorClass, job.programId, job.run);
    } catch (const Error& error) {
        SensorStore::closeThreadConnection();
        // The error thrown above passes through unchanged; other errors are replaced by the
        // general message.
        if (error.domain() == SensorCsvExport::errorDomain) return error;
        return exportError(SensorCsvExport::StoreUnreadable, localized(QStringLiteral("The recorded sensor data could not be read.")));
    }
    SensorStore::closeThreadConnection();
    const QString kind = job.format->csvFilename();
    if (samples.empty())
        return exportError(SensorCsvExport::NoSamples,
                           formatString(localized(QStringLiteral("This run has no %@ data to export.")), {kind}));

    const QString name = SensorCsvExport::fileName(job.displayName, samples.front()->timeStamp, kind);
    const QDir folder(job.directory);
    const QString path = folder.absoluteFilePath(name);
    const QString failed = formatString(localized(QStringLiteral("The file \"%@\" could not be written.")), {name});
    // The name is one entry of the folder, never a way out of it.
    if (QFileInfo(path).absolutePath() != folder.absolutePath()) return exportError(SensorCsvExport::WriteFailed, failed);
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed export
    // leaves an existing file of that name as it was.
    QSaveFile file(path);
    // The order counts: the folder must exist before the file is opened, and a failed write skips
    // the commit, which discards the temporary file.
    const bool written = QDir().mkpath(folder.absolutePath()) && file.open(QIODevice::WriteOnly) &&
                         file.write(csvText(job, samples).toUtf8()) >= 0 && file.commit();
    if (!written) {
        qWarning("A sensor CSV file could not be written: %s", qPrintable(file.errorString()));
        return exportError(SensorCsvExport::WriteFailed, failed);
    }
    return QUrl::fromLocalFile(path);
}

}  // namespace

QString SensorCsvExport::directory() {
    const QMutexLocker lock(&directoryMutex);
    if (directoryOverride) return *directoryOverride;
    return ExportStaging::directory();
}

void SensorCsvExport::setDirectory(const std::optional<QString>& directory) {
    const QMutexLocker lock(&directoryMutex);
    directoryOverride = directory;
}

// Separators and control characters become underscores first, then leading dots are dropped:
// "../a/b" turns into ".._a_b" and then "_a_b". A name made only of dots comes back empty.
QString SensorCsvExport::safeFileName(QString name) {
    for (QChar& character : name) {
        const bool unsafe = character == QLatin1Char('/') || character == QLatin1Char('\\') || character.isNull() ||
                            character.category() == QChar::Other_Control;
        if (unsafe) character = QLatin1Char('_');
    }
    qsizetype dots = 0;
    while (dots < name.size() && name.at(dots) == QLatin1Char('.')) ++dots;
    return name.mid(dots);
}

QString SensorCsvExport::fileName(const std::optional<QString>& displayName, double firstTimeStamp, const QString& kindWord) {
    // The fraction of a millisecond is dropped: 86400000.7 gives 978393600000, which is 2 January
    // 2001 in UTC, shown in local time.
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(referenceDateMs + qint64(firstTimeStamp), Qt::LocalTime);
    const QLocale locale;
    QString name;
    // Without a display name the file name starts with the date, with no leading underscore.
    if (displayName && !displayName->isEmpty()) name = formatString(QStringLiteral("%@_"), {*displayName});
    // The date patterns MMMdd-yyyy and hh-mmaa: a 12-hour clock and the locale's own AM/PM.
    name += formatString(QStringLiteral("%@-at-%@_%@.csv"), {locale.toString(moment, QStringLiteral("MMMdd-yyyy")),
                                                             locale.toString(moment, QStringLiteral("hh-mmAp")), kindWord});
    // Cleaned as a whole, since the display name and the locale's texts may also contain
    // separators.
    return safeFileName(name);
}

QFuture<QUrl> SensorCsvExport::exportRun(const RobotSensorDataClass& sensorClass, qint64 run) {
    // A QPromise cannot be copied, so the worker and main queue blocks share it by pointer.
    auto promise = std::make_shared<QPromise<QUrl>>();
    promise->start();
    QFuture<QUrl> future = promise->future();
    const SensorCsvFormat* format = SensorCsvFormat::of(sensorClass);
    if (!format) {
        // Reported through the future, so callers handle this like a failure of the worker.
        promise->setException(exportError(NoSamples, localized(QStringLiteral("This kind of sensor data cannot be exported."))));
        promise->finish();
        return future;
    }
    const Profile* user = AccountManager::sharedInstance().currentUser();
    Job job{&sensorClass, format, RobotSensorData::activeProgramId(), run,
            user ? user->displayName() : std::nullopt, directory()};
    MainQueue* mainQueue = &MainQueue::shared();
    // The pool uses the priority to order its waiting tasks; it does not change the thread's own
    // priority.
    QThreadPool::globalInstance()->start(
        [job = std::move(job), promise, mainQueue] {
            std::variant<QUrl, Error> result = write(job);
            // Either a result or an exception is set before finish(), never both.
            mainQueue->post([promise, result = std::move(result)] {
                if (const QUrl* url = std::get_if<QUrl>(&result)) promise->addResult(*url);
                else promise->setException(std::get<Error>(result));
                promise->finish();
            });
        },
        QThread::HighPriority);
    return future;
}

}  // namespace kuldar
