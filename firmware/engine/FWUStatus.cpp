/*
 * Sorts a status code into its family by integer division, which truncates toward zero: -405 gives
 * 4, a step, while -1 gives 0 and falls to other.
 */
#include "firmware/engine/FWUStatus.h"

namespace firmware_updater {

FWUStatusFamily statusFamily(FWUStatus code)
{
    if (code == status::ok) {
        return FWUStatusFamily::success;
    }
    switch (code / -100) {
    case 2:
        return FWUStatusFamily::argument;
    case 3:
        return FWUStatusFamily::routing;
    case 4:
        return FWUStatusFamily::step;
    case 5:
        return FWUStatusFamily::updater;
    case 6:
        return FWUStatusFamily::scanning;
    default:
        return FWUStatusFamily::other;
    }
}

}  // namespace firmware_updater
