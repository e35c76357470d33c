/*
 * Declares a toy that holds three controls, for lights, driving and sensors, and hands them out in
 * two ways. The protocol getters return interface pointers, for callers that do not care which toy
 * they have, while the plainly named accessors give the concrete V2 types. Both read the same
 * three fields. The fields start out null and are filled by initInternal once the commands exist,
 * so a getter called before that returns null.
 */
#pragma once

#include "sdk/controls/KDRDriveControlV2.h"
#include "sdk/controls/KDRLedControlV2.h"
#include "sdk/core/KDRToy.h"
#include "sdk/core/KDRToyHasDriveControlProtocol.h"
#include "sdk/core/KDRToyHasLedControlProtocol.h"
#include "sdk/core/KDRToyHasMultiLedControlProtocol.h"
#include "sdk/core/KDRToyHasSensorControlProtocol.h"
#include "sdk/sensors/KDRSensorControlV2.h"
#include "sdk/toys/KDRDomeHeadToyTables.h"

#include <memory>
#include <utility>

// The M4-P7 dome-head robot (toy type 10, "P7-"). It behaves exactly as the M4-K4; callers tell
// the two apart by class to choose per-robot settings such as the LED indices of its lights.
class KDRM4P7Toy : public KDRToy,
                   public KDRToyHasLedControlProtocol,
                   public KDRToyHasDriveControlProtocol,
                   public KDRToyHasMultiLedControlProtocol,
                   public KDRToyHasSensorControlProtocol {
public:
    using KDRToy::KDRToy;
    KDR_TOY_MODEL_COMMANDS(KDR_DOME_HEAD_TOY_COMMANDS)

    // The LED control serves both LED protocols.
    std::shared_ptr<KDRLedControlProtocol> getLedControl() override { return ledControl_; }
    // Hands out the object getLedControl returns, seen through its other interface; both pointers
    // share one reference count.
    std::shared_ptr<KDRMultiLedControlProtocol> getMultiLedControl() override { return ledControl_; }
    std::shared_ptr<KDRDriveControlProtocol> getDriveControl() override { return driveControl_; }
    std::shared_ptr<KDRSensorControlProtocol> getSensorControl() override { return sensorControl_; }

    // Refers to the field itself, so a later setLedControl shows through the reference; copy the
    // pointer to keep this control alive.
    const std::shared_ptr<KDRLedControlV2>& ledControl() const { return ledControl_; }
    // Swaps the control for both LED getters at once. The old one is destroyed here unless someone
    // else still holds it.
    void setLedControl(std::shared_ptr<KDRLedControlV2> control) { ledControl_ = std::move(control); }
    const std::shared_ptr<KDRDriveControlV2>& driveControl() const { return driveControl_; }
    void setDriveControl(std::shared_ptr<KDRDriveControlV2> control) { driveControl_ = std::move(control); }
    const std::shared_ptr<KDRSensorControlV2>& sensorControl() const { return sensorControl_; }
    void setSensorControl(std::shared_ptr<KDRSensorControlV2> control) { sensorControl_ = std::move(control); }

protected:
    // Calls shared_from_this, so a shared_ptr must already own the toy; it cannot be called from a
    // constructor.
    void initInternal() override;

private:
    std::shared_ptr<KDRLedControlV2> ledControl_;
    std::shared_ptr<KDRDriveControlV2> driveControl_;
    std::shared_ptr<KDRSensorControlV2> sensorControl_;
};
