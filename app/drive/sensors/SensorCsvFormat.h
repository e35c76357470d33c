#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace kuldar {

class RobotSensorData;
class RobotSensorDataClass;

// How one kind of sample is written as comma-separated text: the kind's word in file names, its
// header line, and each sample's row of the time in seconds and its values. Numbers always use a
// full stop, whatever the user's language; the header words come from the string table.
class SensorCsvFormat {
public:
    // The exportable kinds, in their fixed order: accelerometer, attitude, distance, gyroscope,
    // position, velocity, colour. Ambient light has no export.
    static const std::vector<const RobotSensorDataClass*>& csvSensorClasses();
    // None for a kind without export.
    static const SensorCsvFormat* of(const RobotSensorDataClass& sensorClass);

    // "Gyroscope", translated.
    QString csvFilename() const;
    // The header line, without its line feed.
    QString csvTitle() const;
    // The sample's row at `seconds` after the run's start, without its line feed.
    QString csvString(const RobotSensorData& sample, double seconds) const;

    const RobotSensorDataClass* sensorClass;
    const char* filename;
    std::vector<const char*> headers;
    // Where each column's value sits among the sample's stored fields.
    std::vector<int> fieldColumns;
    // Decimals of the value columns; none: whole numbers.
    std::optional<int> decimals;
};

}  // namespace kuldar
