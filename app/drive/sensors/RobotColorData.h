#pragma once

#include "app/drive/sensors/ChartableSensorData.h"

#include "sdk/core/KDRSensorReceived.h"

#include <QColor>

namespace kuldar {

// A colour the colour sensor saw: its red, green and blue (0 to 255), the index of the nearest
// colour of the robot's palette and the confidence of that match.
class RobotColorData : public ChartableSensorData {
public:
    // The index of a reading that is missing or that the robot marked invalid.
    static constexpr qint32 noColorIndex = 255;

    static const RobotSensorDataClass& dataClass();

    // Valid when the packet has "colorDetection" and the robot marked the reading valid.
    RobotColorData(const KDRSensorReadings& packet, double timeStamp);
    explicit RobotColorData(const SensorRow& row);

    qint32 red = 0;
    qint32 green = 0;
    qint32 blue = 0;
    qint32 index = noColorIndex;
    float confidence = 0;

    // The colour itself, opaque.
    QColor uiColor() const;
    QString description() const;

    const RobotSensorDataClass& sensorClass() const override { return dataClass(); }
    std::vector<double> fieldValues() const override;
    // Red, green, blue.
    std::vector<double> seriesValues() const override;
    // The channel as a whole number, without unit.
    std::unique_ptr<QTextDocument> displayStringForValue(double value) const override;
};

}  // namespace kuldar
