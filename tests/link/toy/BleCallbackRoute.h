#pragma once

#include "link/platform/Bthp.h"
#include "link/toy/BtLeConnection.h"

namespace kuldar::test {

// Hands one Bluetooth LE platform report to the link whose peripheral it concerns, the way the
// core's platform callback does; reports for other peripherals are ignored.
inline int routeBleReport(BtLeConnection* link, int code, void* object, const Bthp_CallbackArgs* args)
{
    if (!link || object == nullptr || object != link->platformPeripheral()) return 0;
    switch (code) {
    case Bthp_OpPeripheralStatus: {
        const int state = args->status == 1 ? 2 : args->status == 3 ? 3 : 0;
        link->handleStateChange(state);
        if (state == 0) Bthp_destroyPeripheral(object);
        return 0;
    }
    case Bthp_OpCharacteristicDiscovered:
        return link->characteristicDiscovered(args->serviceUuid, args->characteristicUuid);
    case Bthp_OpWriteDone:
    case Bthp_OpWriteFailed:
        return link->characteristicWritten(args->hash, code == Bthp_OpWriteDone);
    case Bthp_OpValue:
        return link->characteristicUpdated(args->hash, args->bytes, args->length);
    case Bthp_OpNotifyDone:
    case Bthp_OpNotifyFailed:
        return link->optionsUpdated(args->hash);
    default:
        return 0;
    }
}

}  // namespace kuldar::test
