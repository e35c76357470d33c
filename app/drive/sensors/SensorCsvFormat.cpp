/*
 * Turns a kind of sample into comma-separated text by looking it up in one static table, built on
 * first use. of() finds the kind's entry by its data class, and that entry then gives the file
 * name's word, the header line and the rows. Headers and values are matched by position alone, so
 * an entry's headers and fieldColumns must have the same length and order.
 */
#include "app/drive/sensors/SensorCsvFormat.h"

#include "app/drive/sensors/RobotAccelerometerData.h"
#include "app/drive/sensors/RobotAttitudeData.h"
#include "app/drive/sensors/RobotColorData.h"
#include "app/drive/sensors/RobotDistanceData.h"
#include "app/drive/sensors/RobotGyroData.h"
#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/RobotVelocityData.h"
#include "app/platform/StringTable.h"

#include <QStringList>

#include <cmath>

namespace kuldar {

namespace {

const std::vector<SensorCsvFormat>& formats() {
    // Built once and never changed afterwards, so the pointers that of() hands out stay valid
    // until the process ends.
    static const std::vector<SensorCsvFormat> table{
        {&RobotAccelerometerData::dataClass(), "Accelerometer",
         {"Accelerometer - X (g)", "Accelerometer - Y (g)", "Accelerometer - Z (g)", "Accelerometer - Total (g)"},
         {0, 1, 2, 3}, 2},
        // Stored as yaw, pitch, roll; written as pitch, roll, yaw.
        {&RobotAttitudeData::dataClass(), "Orientation",
         {"Orientation - Pitch (°)", "Orientation - Roll (°)", "Orientation - Yaw (°)"}, {1, 2, 0}, 2},
        {&RobotDistanceData::dataClass(), "Distance", {"Distance - X (cm)", "Distance - Y (cm)", "Distance - Total (cm)"},
         {0, 1, 2}, 2},
        {&RobotGyroData::dataClass(), "Gyroscope",
         {"Gyroscope - Pitch (°/s)", "Gyroscope - Roll (°/s)", "Gyroscope - Yaw (°/s)"}, {0, 1, 2}, 1},
        {&RobotPositionData::dataClass(), "Location", {"Location - X (cm)", "Location - Y (cm)"}, {0, 1}, 2},
        {&RobotVelocityData::dataClass(), "Velocity",
         {"Velocity - X (cm/s)", "Velocity - Y (cm/s)", "Velocity - Total (cm/s)"}, {0, 1, 2}, 2},
        {&RobotColorData::dataClass(), "Color Sensor",
         {"Color Sensor - Red", "Color Sensor - Green", "Color Sensor - Blue"}, {0, 1, 2}, std::nullopt},
    };
    return table;
}

// QString::number ignores the locale, and the 'f' format never switches to an exponent, so
// 1234567.5 with 2 decimals gives "1234567.50".
QString decimal(double value, int decimals) { return QString::number(value, 'f', decimals); }

}  // namespace

const std::vector<const RobotSensorDataClass*>& SensorCsvFormat::csvSensorClasses() {
    static const std::vector<const RobotSensorDataClass*> classes = [] {
        std::vector<const RobotSensorDataClass*> list;
        for (const SensorCsvFormat& format : formats()) list.push_back(format.sensorClass);
        return list;
    }();
    return classes;
}

// Kinds are compared by address, so the argument must be the very object its dataClass() returns;
// a copy would not be found.
const SensorCsvFormat* SensorCsvFormat::of(const RobotSensorDataClass& sensorClass) {
    for (const SensorCsvFormat& format : formats())
        if (format.sensorClass == &sensorClass) return &format;
    return nullptr;
}

QString SensorCsvFormat::csvFilename() const { return localized(QString::fromUtf8(filename)); }

// The fields are joined without quoting, so no header, translated or not, may contain a comma.
QString SensorCsvFormat::csvTitle() const {
    QStringList fields{localized(QStringLiteral("Time (s)"))};
    for (const char* header : headers) fields.append(localized(QString::fromUtf8(header)));
    return fields.join(QLatin1Char(','));
}

QString SensorCsvFormat::csvString(const RobotSensorData& sample, double seconds) const {
    const std::vector<double> values = sample.fieldValues();
    QStringList fields{decimal(seconds, 2)};
    // For attitude, fieldColumns {1, 2, 0} turns stored values 10, 20, 30 (yaw, pitch, roll) at
    // 1.5 seconds into "1.50,20.00,30.00,10.00".
    for (const int column : fieldColumns) {
        // A sample with fewer values than expected gets 0 here, which keeps the row as wide as the
        // header.
        const double value = column < int(values.size()) ? values[column] : 0;
        fields.append(decimals ? decimal(value, *decimals) : QString::number(qint64(std::trunc(value))));
    }
    return fields.join(QLatin1Char(','));
}

}  // namespace kuldar
