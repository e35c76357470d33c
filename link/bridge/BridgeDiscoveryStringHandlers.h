#pragma once

#include "link/bridge/MeskArguments.h"

#include <cstdint>
#include <string>

namespace kuldar {

class MeskRouter;

// The bridge's queries of a discovery string (its first "ds" value): getnameds, getidds,
// gettypeds and getrssids. Each replies the part asked for; the router answers -1606 for a
// message without "ds".
class BridgeDiscoveryStringHandlers {
public:
    static void install(MeskRouter& router);

    static int32_t name(const MeskArguments& arguments, std::string& reply);
    static int32_t identifier(const MeskArguments& arguments, std::string& reply);
    static int32_t toyType(const MeskArguments& arguments, std::string& reply);
    static int32_t rssi(const MeskArguments& arguments, std::string& reply);
};

}  // namespace kuldar
