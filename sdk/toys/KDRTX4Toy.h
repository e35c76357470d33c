#pragma once

#include "sdk/core/KDRToy.h"
#include "sdk/toys/KDRVersion1ToyCommands.h"
#include "sdk/toys/KDRVersion1ToyControls.h"
#include "sdk/toys/core/KDRToyModel.h"

// The TX4 robot (toy type 1), a version 1 robot reached over Bluetooth LE: the classic ball robot's
// commands with the SKU and factory configuration block queries.
class KDRTX4Toy : public KDRToy,
                  public KDRToyHasLedControlProtocol,
                  public KDRToyHasDriveControlProtocol,
                  public KDRToyHasSensorControlProtocol {
public:
    using KDRToy::KDRToy;
    KDR_TOY_MODEL_COMMANDS(KDR_TX4_TOY_COMMANDS)
    KDR_VERSION1_TOY_CONTROLS()

protected:
    void initInternal() override;
};
