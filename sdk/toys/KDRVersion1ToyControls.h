#pragma once

// The controls that every version 1 toy class has: the LED control (which only holds the toy: the
// lights are set through the class's own LED commands), the drive control and the sensor control
// over the version 1 sensor table. Inside the class, KDR_VERSION1_TOY_CONTROLS() declares the
// getters of the three control protocols, the control properties and createControls(), which the
// class's initInternal() calls after createCommands(): the sensor control subscribes to the toy's
// set-data-streaming answers and streamed packets while it is made, so their command objects
// must exist by then.
#include "sdk/controls/KDRDriveControlV1.h"
#include "sdk/controls/KDRLedControlV1.h"
#include "sdk/core/KDRToyHasDriveControlProtocol.h"
#include "sdk/core/KDRToyHasLedControlProtocol.h"
#include "sdk/core/KDRToyHasSensorControlProtocol.h"
#include "sdk/sensors/KDRSensorControlV1.h"
#include "sdk/toys/KDRVersion1SensorTable.h"

#include <memory>
#include <utility>

#define KDR_VERSION1_TOY_CONTROLS()                                                                    \
public:                                                                                                \
    std::shared_ptr<KDRLedControlProtocol> getLedControl() override { return ledControl_; }           \
    std::shared_ptr<KDRDriveControlProtocol> getDriveControl() override { return driveControl_; }     \
    std::shared_ptr<KDRSensorControlProtocol> getSensorControl() override { return sensorControl_; }  \
                                                                                                       \
    const std::shared_ptr<KDRLedControlV1>& ledControl() const { return ledControl_; }                \
    void setLedControl(std::shared_ptr<KDRLedControlV1> control) { ledControl_ = std::move(control); } \
    const std::shared_ptr<KDRDriveControlV1>& driveControl() const { return driveControl_; }          \
    void setDriveControl(std::shared_ptr<KDRDriveControlV1> control) { driveControl_ = std::move(control); } \
    const std::shared_ptr<KDRSensorControlV1>& sensorControl() const { return sensorControl_; }       \
    void setSensorControl(std::shared_ptr<KDRSensorControlV1> control)                                 \
    {                                                                                                  \
        sensorControl_ = std::move(control);                                                           \
    }                                                                                                  \
                                                                                                       \
protected:                                                                                             \
    void createControls()                                                                              \
    {                                                                                                  \
        const auto self = shared_from_this();                                                          \
        ledControl_ = KDRLedControlV1::initWithToy(self);                                              \
        driveControl_ = KDRDriveControlV1::initWithToy(self);                                          \
        sensorControl_ = KDRSensorControlV1::initWithToy(self, KDRVersion1SensorTable());              \
    }                                                                                                  \
                                                                                                       \
private:                                                                                               \
    std::shared_ptr<KDRLedControlV1> ledControl_;                                                      \
    std::shared_ptr<KDRDriveControlV1> driveControl_;                                                  \
    std::shared_ptr<KDRSensorControlV1> sensorControl_;                                                \
                                                                                                       \
public:
