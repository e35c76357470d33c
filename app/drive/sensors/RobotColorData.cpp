/*
 * Builds colour samples from a packet or a stored row, charts the three channels and formats their
 * texts. The palette index and the confidence are fields of the row but not chart series. A sample
 * without a usable reading keeps the member defaults, which makes index equal to noColorIndex.
 */
#include "app/drive/sensors/RobotColorData.h"

#include "app/drive/sensors/ChartableSensorClass.h"
#include "app/drive/sensors/SensorNumber.h"
#include "app/drive/sensors/SensorPacket.h"
#include "app/drive/sensors/SensorValueText.h"
#include "app/platform/StringTable.h"

#include "sdk/sensors/KDRSensorDataColorDetection.h"

#include <QTextDocument>

namespace kuldar {

const RobotSensorDataClass& RobotColorData::dataClass() {
    static const ChartableSensorClass sensorClass(
        QStringLiteral("RobotColorData"),
        {{"red", true}, {"green", true}, {"blue", true}, {"index", true}, {"confidence"}},
        [](const SensorRow& row) -> std::shared_ptr<RobotSensorData> { return std::make_shared<RobotColorData>(row); },
        {{{"Red", "RED", &TrovColor::quevRed}, {"Green", "GREEN", &TrovColor::quevGreen}, {"Blue", "BLUE", &TrovColor::quevBlue}},
         0,
         "RGB Color Value",
         "%i",
         ""});
    return sensorClass;
}

RobotColorData::RobotColorData(const KDRSensorReadings& packet, double timeStamp) : ChartableSensorData(timeStamp) {
    const auto* reading = readingOf<KDRSensorDataColorDetection>(packet, "colorDetection");
    // The robot's own flag is checked too, so a reading it rejects leaves the channels at 0, index
    // at 255 and isValid not set here.
    if (!reading || !reading->isValid) return;
    red = wholeNumber(reading->red);
    green = wholeNumber(reading->green);
    blue = wholeNumber(reading->blue);
    index = wholeNumber(reading->index);
    confidence = float(reading->confidence);
    isValid = true;
}

RobotColorData::RobotColorData(const SensorRow& row) : ChartableSensorData(row) {
    red = wholeNumber(row.fields.at(0));
    green = wholeNumber(row.fields.at(1));
    blue = wholeNumber(row.fields.at(2));
    index = wholeNumber(row.fields.at(3));
    confidence = float(row.fields.at(4));
}

// Scales each channel from 0-255 to 0-1, so 51 becomes 0.2; the float divisor avoids an integer
// division, which would give 0 for anything below 255.
QColor RobotColorData::uiColor() const { return QColor::fromRgbF(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f); }

QString RobotColorData::description() const {
    return QString::asprintf("red: %i, green: %i, blue:%i, index: %i, confidence: %f", red, green, blue, index,
                             double(confidence));
}

std::vector<double> RobotColorData::fieldValues() const { return {double(red), double(green), double(blue), double(index), confidence}; }

std::vector<double> RobotColorData::seriesValues() const { return {double(red), double(green), double(blue)}; }

// Replaces the base version, which would add the layout's unit; the text is black and does not
// depend on the chart layout.
std::unique_ptr<QTextDocument> RobotColorData::displayStringForValue(double value) const {
    return SensorValueText::number(value, localized(QStringLiteral("%i")), TrovColor::quevBlack());
}

}  // namespace kuldar
