#pragma once

#include "link/bridge/MeskArguments.h"

#include <cstdint>

namespace kuldar {

class ConvenienceBridge;
class MeskRouter;

// The bridge's messages about looking for robots: settoyfilter, lookfortoys with its optional
// time-out, stoplookfortoys, and the classic discovery's btscanstart and btscanstop.
class BridgeScanHandlers {
public:
    static void install(MeskRouter& router, ConvenienceBridge& bridge);

    static int32_t setToyFilter(ConvenienceBridge& bridge, const MeskArguments& arguments);
    static int32_t lookForToys(ConvenienceBridge& bridge, void* object, const MeskArguments& arguments);
    static int32_t stopLookingForToys(ConvenienceBridge& bridge);

private:
    static int32_t setPrefixFilter(ConvenienceBridge& bridge, const MeskArguments& arguments);
    static int32_t setProximityFilter(ConvenienceBridge& bridge, const MeskArguments& arguments);
    static void lookForToysTimedOut(int32_t operation, void* object);
};

}  // namespace kuldar
