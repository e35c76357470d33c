#pragma once

#include "link/bridge/MeskArguments.h"

#include <cstdint>
#include <string>

namespace kuldar {

class MeskRouter;

// The bridge's messages about the core itself: getbuildid, corereset, setlogs,
// bthleserviceloop, getbthstate, jniexceptioncheck, getcfg and getpairedclassic. Those that
// send the host a message send it through the running bridge, with the request's handle as
// sender, and answer -1801 when there is none.
class BridgeCoreHandlers {
public:
    static constexpr const char* kBuildId = "develop-89";

    static void install(MeskRouter& router);

    static int32_t buildId(void* object, std::string& reply);
    static int32_t coreReset();
    static int32_t bluetoothState(void* object, std::string& reply);
    static int32_t exceptionCheck(void* object, std::string& reply);
    static int32_t configuration(void* object, std::string& reply);
};

}  // namespace kuldar
