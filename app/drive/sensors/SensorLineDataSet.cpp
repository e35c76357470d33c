/*
 * Builds the look sensor charts share; applyDefaultStyling() leaves the line width alone, so
 * calling it on an existing set keeps that width.
 */
#include "app/drive/sensors/SensorLineDataSet.h"

namespace kuldar {

SensorLineDataSet SensorLineDataSet::styledLineDataSet() {
    SensorLineDataSet dataSet;
    dataSet.style.lineWidth = 2;
    dataSet.applyDefaultStyling();
    return dataSet;
}

void SensorLineDataSet::applyDefaultStyling() {
    style.drawCircles = false;
    style.drawValues = false;
    style.highlightEnabled = false;
}

}  // namespace kuldar
