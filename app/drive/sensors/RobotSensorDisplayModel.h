#pragma once

#include "app/drive/sensors/SensorChartStyle.h"

#include <QString>

namespace kuldar {

class RobotSensorDataClass;

// One entry of the store's chart lists: the sample kind a chart shows, its (translated) title and
// how it is drawn.
class RobotSensorDisplayModel {
public:
    RobotSensorDisplayModel(const RobotSensorDataClass* storeClass, QString title, SensorChartStyle chartStyle)
        : storeClass_(storeClass), title_(std::move(title)), chartStyle_(chartStyle) {}

    const RobotSensorDataClass* storeClass() const { return storeClass_; }
    void setStoreClass(const RobotSensorDataClass* storeClass) { storeClass_ = storeClass; }
    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    SensorChartStyle chartStyle() const { return chartStyle_; }
    void setChartStyle(SensorChartStyle chartStyle) { chartStyle_ = chartStyle; }

private:
    const RobotSensorDataClass* storeClass_;
    QString title_;
    SensorChartStyle chartStyle_;
};

}  // namespace kuldar
