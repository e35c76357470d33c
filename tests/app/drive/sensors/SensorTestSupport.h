#pragma once

#include "app/analytics/Analytics.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/RobotSensorDataContainer.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/drive/sensors/SensorStoreMaintenance.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"

#include "sdk/sensors/KDRSensorData2Axis.h"
#include "sdk/sensors/KDRSensorDataAccelerometer.h"
#include "sdk/sensors/KDRSensorDataAmbientLight.h"
#include "sdk/sensors/KDRSensorDataAttitude.h"
#include "sdk/sensors/KDRSensorDataColorDetection.h"
#include "sdk/sensors/KDRSensorDataGyroscope.h"
#include "sdk/sensors/KDRSensorDataLocator.h"
#include "sdk/sensors/KDRSensorDataVelocity.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace kuldar::test {

// A sensor packet as the toy layer delivers it, one group at a time.
class Packet {
public:
    Packet& accelerometer(double x, double y, double z) {
        return add("accelerometer", KDRSensorDataAccelerometer::initWithData(KDRSensorData::Values{x, y, z}));
    }
    Packet& gyroscope(double x, double y, double z) {
        return add("gyroscope", KDRSensorDataGyroscope::initWithData(KDRSensorData::Values{x, y, z}));
    }
    Packet& attitude(double pitch, double roll, double yaw, const char* group = "attitude") {
        return add(group, KDRSensorDataAttitude::initWithData(KDRSensorData::Values{pitch, roll, yaw}));
    }
    Packet& locator(double x, double y) {
        return add("locator", KDRSensorDataLocator::initWithData(KDRSensorData::Values{x, y}));
    }
    Packet& velocity(double x, double y) {
        return add("velocity", KDRSensorDataVelocity::initWithData(KDRSensorData::Values{x, y}));
    }
    Packet& ambientLight(double level) {
        return add("ambientLight", KDRSensorDataAmbientLight::initWithData(KDRSensorData::Values{level}));
    }
    Packet& color(double red, double green, double blue, double index, double confidence, bool valid = true) {
        return add("colorDetection",
                   KDRSensorDataColorDetection::initWithData(KDRSensorData::Values{red, green, blue, index, confidence}, valid));
    }
    // What a ball robot streams.
    Packet& ball(double x = 1, double y = 2) {
        return accelerometer(0.1, 0.2, 0.3).gyroscope(1, 2, 3).attitude(4, 5, 6).locator(x, y).velocity(3, 4);
    }
    // What the rover streams.
    Packet& rover(double x = 1, double y = 2) {
        return accelerometer(0.1, 0.2, 0.3).gyroscope(1, 2, 3).attitude(4, 5, 6, "imu").locator(x, y).velocity(3, 4)
            .ambientLight(80).color(10, 20, 30, 4, 0.5);
    }

    const KDRSensorReadings& readings() const { return readings_; }
    operator const KDRSensorReadings&() const { return readings_; }  // NOLINT: reads as the packet it is

private:
    Packet& add(const char* group, std::shared_ptr<const KDRSensorData> reading) {
        readings_[group] = std::move(reading);
        return *this;
    }
    KDRSensorReadings readings_;
};

// The words the store reports with, spelled as they arrive (the manager lower-cases).
inline std::shared_ptr<const Analytics> sensorVocabulary() {
    const QVariantMap words{
        {QStringLiteral("eventName"), QVariantMap{{"error", "error"}}},
        {QStringLiteral("propertyKey"), QVariantMap{{"type", "type"}, {"message", "message"}, {"size", "size"}}},
        {QStringLiteral("propertyValue"), QVariantMap{{"unknown", "unknown"}}},
        {QStringLiteral("errorType"),
         QVariantMap{{"sensorDbException", "sensor_db_exception"}, {"sensorDbShrink", "sensor_db_shrink"}}},
    };
    return std::make_shared<const Analytics>(Analytics::fromDictionary(words));
}

// A store of its own in a temporary folder, a fresh process-wide state, and analytics recorded.
class SensorStoreTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        Analytics::setShared(sensorVocabulary());
        useStoreIn(folder.path());
        RobotSensorData::setExpiryThreshold(SensorStoreMaintenance::defaultExpiryThreshold);
        SensorStore::setCompactionThreshold(SensorStore::defaultCompactionThreshold);
        RobotSensorData::setActiveProgramId(std::nullopt);
        RobotSensorData::cleanUpSensorData();
        RobotSensorData::resetLegends();
        RobotSensorData::setColorSensorQuery({});
    }
    void TearDown() override { SensorStore::closeThreadConnection(); }

    static void useStoreIn(const QString& directory) {
        SensorStore::closeThreadConnection();
        SensorStore::setDirectory(directory);
    }

    // The errors reported to analytics, as (type, size) of their properties.
    std::vector<std::pair<QString, QVariant>> reportedErrors() const {
        std::vector<std::pair<QString, QVariant>> errors;
        for (const auto& event : analytics.events)
            if (event.name == QLatin1String("error"))
                errors.emplace_back(event.properties.value("type").toString(), event.properties.value("size"));
        return errors;
    }

    // Saves one packet of the active program at `timeStamp`.
    static void save(const KDRSensorReadings& packet, double timeStamp) {
        RobotSensorData::saveSensorData(RobotSensorDataContainer(packet, timeStamp));
    }
    // Records a run of `packets` ball packets as the robot wrapper does: sensors start, packets
    // arrive and are saved, sensors stop.
    static void recordRun(int packets, double firstTimeStamp, const KDRSensorReadings& packet = Packet().ball()) {
        RobotSensorData::cleanUpSensorData();
        for (int i = 0; i < packets; ++i) save(packet, firstTimeStamp + i * 10);
        RobotSensorData::resetRunIndex();
    }

    // A second connection of the test's own, to look at the file as SQLite sees it.
    QVariant sql(const QString& statement) const {
        const QString name = QUuid::createUuid().toString();
        QVariant value;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(SensorStore::filePath());
            if (database.open()) {
                QSqlQuery query(database);
                if (query.exec(statement) && query.next()) value = query.value(0);
            }
        }
        QSqlDatabase::removeDatabase(name);
        return value;
    }
    qint64 rows(const char* table) const { return sql(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toLongLong(); }

    QTemporaryDir folder;
    RecordingAnalyticsClient analytics;
    InstalledClient installed{&analytics};
};

}  // namespace kuldar::test
