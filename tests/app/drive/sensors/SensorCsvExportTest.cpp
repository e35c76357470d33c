/*
 * Exports recorded runs to CSV files and checks the rows, the file names and the errors. An export
 * returns a future at once; a worker of the global thread pool writes the file, and the result
 * then travels through the main queue, which the fixture replaces with one it runs by hand. File
 * names combine the user's name, the start of the run and the kind, so the fixture pins the time
 * zone, the locale and the current user, all of them process-wide.
 */
#include "tests/app/drive/sensors/SensorTestSupport.h"

#include "app/account/AccountManager.h"
#include "app/foundation/core/Profile.h"
#include "app/drive/sensors/RobotAccelerometerData.h"
#include "app/drive/sensors/RobotAttitudeData.h"
#include "app/drive/sensors/RobotColorData.h"
#include "app/drive/sensors/RobotDistanceData.h"
#include "app/drive/sensors/RobotGyroData.h"
#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/RobotVelocityData.h"
#include "app/drive/sensors/SensorCsvExport.h"
#include "app/platform/Error.h"
#include "link/platform/ManualQueue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThreadPool>

#include <cstdlib>
#include <ctime>

namespace kuldar::test {
namespace {

// 5 March 2024, 14:07:30 UTC, in milliseconds since 1 January 2001.
constexpr double runStart = 731'340'450'000;

// A profile with nothing but a display name, which is the part of the user that shows up in a file
// name.
class NamedUser : public Profile {
public:
    explicit NamedUser(std::optional<QString> name) : name_(std::move(name)) {}
    std::optional<QString> displayName() const override { return name_; }
    std::optional<QString> profilePictureUrl() const override { return std::nullopt; }

private:
    std::optional<QString> name_;
};

// Runs of one program recorded into the test's store; exports written into a folder of the
// test's own, in UTC and US English, their results taken from a manual main queue.
class SensorCsvExportTest : public SensorStoreTest {
protected:
    // The queue and the folder have to be in place before a test starts an export, since the
    // export's worker and its result use them.
    void SetUp() override {
        SensorStoreTest::SetUp();
        ASSERT_TRUE(documents.isValid());
        MainQueue::install(&queue);
        SensorCsvExport::setDirectory(documents.path());
        // qgetenv gives a null array when TZ is not set, which TearDown tells apart from an empty
        // value.
        savedZone = qgetenv("TZ");
        qputenv("TZ", "UTC");
        // The C library reads TZ again when tzset is called.
        tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Without a user the file name starts with the date.
        AccountManager::sharedInstance().setCurrentUser(nullptr);
        RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    }
    void TearDown() override {
        // Order matters: the workers finish first, then the results they posted are run, and after
        // that the queue is uninstalled. Otherwise a late worker could post to a queue that is no
        // longer there.
        QThreadPool::globalInstance()->waitForDone();
        queue.runUntilIdle();
        AccountManager::sharedInstance().setCurrentUser(nullptr);
        SensorCsvExport::setDirectory(std::nullopt);
        if (savedZone.isNull()) qunsetenv("TZ");
        else qputenv("TZ", savedZone);
        tzset();
        MainQueue::install(nullptr);
        SensorStoreTest::TearDown();
    }

    // The export's result once the worker has written the file and the main queue has run.
    QFuture<QUrl> exportNow(const RobotSensorDataClass& sensorClass, qint64 run) {
        // Splits the export into its two stages. After the pool is done the future must still be
        // open, and it may finish only when the queue runs.
        QFuture<QUrl> result = RobotSensorData::exportSensorDataToCSVForSensorClass(sensorClass, run);
        QThreadPool::globalInstance()->waitForDone();
        EXPECT_FALSE(result.isFinished()) << "the result arrives on the main queue";
        queue.runUntilIdle();
        EXPECT_TRUE(result.isFinished());
        return result;
    }
    // An unreadable file yields an empty string, so the comparison in the test fails with a
    // message.
    static QString contents(const QUrl& url) {
        QFile file(url.toLocalFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Reading the future rethrows the exception stored in it. If the export succeeded after all,
    // the test is marked as failed and a blank error is returned so that the caller can carry on.
    static Error errorOf(QFuture<QUrl> future) {
        try {
            future.waitForFinished();
            future.result();
        } catch (const Error& error) {
            return error;
        }
        ADD_FAILURE() << "the export succeeded";
        return Error(QString(), 0, QString());
    }

    QTemporaryDir documents;
    ManualQueue queue;
    QByteArray savedZone;
};

TEST_F(SensorCsvExportTest, TheKindsOfARunAreTheExportableOnesWithSamplesInTheStoresOrder) {
    // Two groups give three kinds, because the locator feeds both position and distance.
    recordRun(2, 1000, Packet().gyroscope(1, 2, 3).locator(1, 1));
    recordRun(2, 2000, Packet().rover());
    EXPECT_EQ(RobotSensorData::csvSensorClasses().size(), 7u);
    QStringList run0;
    for (const RobotSensorDataClass* kind : RobotSensorData::sensorDataTypesForRun(0)) run0.append(kind->name());
    EXPECT_EQ(run0, QStringList({"RobotDistanceData", "RobotGyroData", "RobotPositionData"}));
    QStringList run1;
    for (const RobotSensorDataClass* kind : RobotSensorData::sensorDataTypesForRun(1)) run1.append(kind->name());
    EXPECT_EQ(run1, QStringList({"RobotAccelerometerData", "RobotAttitudeData", "RobotDistanceData", "RobotGyroData",
                                 "RobotPositionData", "RobotVelocityData", "RobotColorData"}))
        << "never ambient light";
    // Runs 0 and 1 were recorded; an index past them gives an empty list, not an error.
    EXPECT_TRUE(RobotSensorData::sensorDataTypesForRun(2).empty());
    RobotSensorData::setActiveProgramId(QStringLiteral("other"));
    EXPECT_TRUE(RobotSensorData::sensorDataTypesForRun(1).empty()) << "only the active program's runs";
}

TEST_F(SensorCsvExportTest, EachKindWritesItsHeaderAndOneRowPerSampleTimedFromTheRunsFirst) {
    recordRun(1, 1000, Packet().rover());  // an earlier run, which must not leak in
    RobotSensorData::cleanUpSensorData();
    // These two packets form run 1. The accelerometer total is derived: the root of 0.25 + 0.0625
    // + 1 is 1.1456, written as 1.15.
    save(Packet().accelerometer(0.5, 0.25, -1).gyroscope(10, -20.5, 30).attitude(4.5, 5.25, 6).locator(2, 3)
             .color(10, 20, 30, 4, 0.5),
         runStart);
    // 1234.9 ms after the run's first sample is written as 1.23 seconds.
    save(Packet().accelerometer(1, 0, 0).gyroscope(1, 2, 3).attitude(1, 2, 3).locator(4, 7).color(255, 0, 128, 1, 1),
         runStart + 1234.9);
    RobotSensorData::resetRunIndex();
    // Measured from this origin the first row would read 60.00 instead of 0.00.
    RobotSensorData::setFirstTimeStamp(runStart - 60'000);  // a later live origin must not move the times

    // The number of decimals depends on the kind: one for the gyroscope, none for colour, two for
    // the others here. The time has two throughout.
    const struct {
        const RobotSensorDataClass* kind;
        const char* header;
        const char* firstRow;
        const char* secondRow;
    } cases[] = {
        {&RobotAccelerometerData::dataClass(),
         "Time (s),Accelerometer - X (g),Accelerometer - Y (g),Accelerometer - Z (g),Accelerometer - Total (g)",
         "0.00,0.50,0.25,-1.00,1.15", "1.23,1.00,0.00,0.00,1.00"},
        {&RobotGyroData::dataClass(), "Time (s),Gyroscope - Pitch (°/s),Gyroscope - Roll (°/s),Gyroscope - Yaw (°/s)",
         "0.00,10.0,-20.5,30.0", "1.23,1.0,2.0,3.0"},
        {&RobotAttitudeData::dataClass(), "Time (s),Orientation - Pitch (°),Orientation - Roll (°),Orientation - Yaw (°)",
         "0.00,4.50,5.25,6.00", "1.23,1.00,2.00,3.00"},
        {&RobotPositionData::dataClass(), "Time (s),Location - X (cm),Location - Y (cm)", "0.00,2.00,3.00",
         "1.23,4.00,7.00"},
        {&RobotColorData::dataClass(), "Time (s),Color Sensor - Red,Color Sensor - Green,Color Sensor - Blue",
         "0.00,10,20,30", "1.23,255,0,128"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.kind->name().toStdString());
        QFuture<QUrl> written = exportNow(*expected.kind, 1);
        // Stops here if the export failed, as result() would then throw instead of returning a
        // URL.
        ASSERT_EQ(written.resultCount(), 1);
        const QUrl url = written.result();
        EXPECT_EQ(QFileInfo(url.toLocalFile()).absolutePath(), QDir(documents.path()).absolutePath());
        // The date is that of the run's first sample, 14:07 in UTC written as 02-07PM, not the day
        // of the export.
        EXPECT_EQ(url.fileName(), QStringLiteral("Mar05-2024-at-02-07PM_%1.csv").arg(*expected.kind->csvFilename()));
        // The last row ends with a line feed too.
        EXPECT_EQ(contents(url), QString::fromUtf8(expected.header) + "\n" + expected.firstRow + "\n" + expected.secondRow + "\n");
    }
    EXPECT_EQ(RobotSensorData::firstTimeStamp(), runStart - 60'000) << "exporting leaves the live origin alone";
}

TEST_F(SensorCsvExportTest, TheUsersNameLeadsTheFileNameSafelyAndASecondExportReplacesTheFile) {
    recordRun(2, runStart, Packet().ball());
    AccountManager::sharedInstance().setCurrentUser(std::make_shared<NamedUser>(QStringLiteral("Ana")));
    const QUrl first = exportNow(RobotVelocityData::dataClass(), 0).result();
    EXPECT_EQ(first.fileName(), "Ana_Mar05-2024-at-02-07PM_Velocity.csv");
    // Cuts the file to three bytes, so the full text found afterwards can only come from the
    // second export writing it anew.
    QFile::resize(first.toLocalFile(), 3);
    const QUrl again = exportNow(RobotVelocityData::dataClass(), 0).result();
    EXPECT_EQ(again, first) << "named after the run, not the moment of sharing";
    EXPECT_TRUE(contents(again).startsWith("Time (s),Velocity - X (cm/s),Velocity - Y (cm/s),Velocity - Total (cm/s)\n"));
    // One header and two samples; appending to the old file would not give this text either.
    EXPECT_EQ(contents(again).count('\n'), 3);

    // A name is the user's own text: it never leads the file out of the folder or hides it.
    AccountManager::sharedInstance().setCurrentUser(std::make_shared<NamedUser>(QStringLiteral("../../etc/a\\b")));
    const QUrl hostile = exportNow(RobotDistanceData::dataClass(), 0).result();
    EXPECT_EQ(QFileInfo(hostile.toLocalFile()).absolutePath(), QDir(documents.path()).absolutePath());
    // Slashes and the backslash become underscores and the leading dots are dropped:
    // \"../../etc/a\\b\" turns into \"_.._etc_a_b\". The dots in the middle may stay, since no
    // separator is left around them.
    EXPECT_EQ(hostile.fileName(), "_.._etc_a_b_Mar05-2024-at-02-07PM_Distance.csv");
    // Control characters such as the tab are replaced as well.
    EXPECT_EQ(SensorCsvExport::safeFileName(QStringLiteral("..hidden\tname")), "hidden_name");
}

TEST_F(SensorCsvExportTest, AFileThatCannotBeWrittenOrARunWithoutTheKindIsAnError) {
    recordRun(2, runStart, Packet().gyroscope(1, 2, 3).locator(1, 1));
    // A plain file stands where the export folder's parent would have to be, so the folder cannot
    // be created, whatever rights the test runs with.
    QFile blocker(documents.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SensorCsvExport::setDirectory(documents.filePath("blocker/documents"));
    const Error unwritable = errorOf(exportNow(RobotGyroData::dataClass(), 0));
    EXPECT_EQ(unwritable.domain(), SensorCsvExport::errorDomain);
    EXPECT_EQ(unwritable.code(), SensorCsvExport::WriteFailed);
    // The message names the file alone, without its folder.
    EXPECT_EQ(unwritable.message(), "The file \"Mar05-2024-at-02-07PM_Gyroscope.csv\" could not be written.");

    // With a writable folder again, the next error can only come from the run having no
    // accelerometer samples.
    SensorCsvExport::setDirectory(documents.path());
    const Error empty = errorOf(exportNow(RobotAccelerometerData::dataClass(), 0));
    EXPECT_EQ(empty.code(), SensorCsvExport::NoSamples);
    EXPECT_TRUE(QDir(documents.path()).entryList(QDir::Files).contains("blocker"));
    // The blocker is the single file left, so a failed export leaves behind neither an empty file
    // nor one with just a header.
    EXPECT_EQ(QDir(documents.path()).entryList(QDir::Files).size(), 1) << "no file for a failed export";
}

}  // namespace
}  // namespace kuldar::test
