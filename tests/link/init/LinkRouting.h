/*
 * Passes a platform event to the matching method of one link and returns that method's result, or
 * 0 for state changes, other peripherals and unhandled codes.
 */
#pragma once

// Routes the Bluetooth LE platform's callback to one link the way the core does, heartbeat
// ticks included.
#include "link/platform/Bthp.h"
#include "link/toy/BtLeConnection.h"

namespace kuldar::test {

inline int routeToLink(BtLeConnection& link, int code, void* object, const Bthp_CallbackArgs* args)
{
    // Ticks are handled before the peripheral check, so they reach the link whatever object is.
    if (code == Bthp_OpHeartbeat) return link.heartbeat();
    if (object == nullptr || object != link.platformPeripheral()) return 0;
    switch (code) {
    case Bthp_OpPeripheralStatus: {
        // Status 1 becomes state 2, 3 stays 3, and anything else counts as 0.
        const int state = args->status == 1 ? 2 : args->status == 3 ? 3 : 0;
        link.handleStateChange(state);
        // Destroyed only after the link has handled the state change.
        if (state == 0) Bthp_destroyPeripheral(object);
        return 0;
    }
    case Bthp_OpCharacteristicDiscovered:
        return link.characteristicDiscovered(args->serviceUuid, args->characteristicUuid);
    case Bthp_OpWriteDone:
    case Bthp_OpWriteFailed:
        return link.characteristicWritten(args->hash, code == Bthp_OpWriteDone);
    case Bthp_OpValue:
        return link.characteristicUpdated(args->hash, args->bytes, args->length);
    case Bthp_OpNotifyDone:
    case Bthp_OpNotifyFailed:
        return link.optionsUpdated(args->hash);
    default:
        return 0;
    }
}

}  // namespace kuldar::test
