#include "link/bridge/MeskRouteTable.h"

#include "link/bridge/MeskResult.h"

#include <array>

namespace kuldar {

namespace {

constexpr uint16_t kOn = kMeskRouteEnabled;
constexpr MeskRequirement kNothing{};
constexpr MeskRequirement kDiscoveryString{"ds", kMeskBadArgument};

// Arguments that a handler reads but checks itself (it logs or answers differently when they
// are missing) carry no requirement here: settoyfilter (name, prefixes, threshold),
// lookfortoys (timeout), connecttoyds (ds), setlogs and setapicommandqueue (enable),
// createbuf (size).
constexpr std::array<MeskRouteRow, 27> kRows{{
    {'b', "fwgetversmainapp", kOn, kNothing},  // shadowed by the disabled row below
    {'b', "settoyfilter", kOn, kNothing},
    {'b', "lookfortoys", kOn, kNothing},
    {'b', "stoplookfortoys", kOn, kNothing},
    {'b', "btscanstart", kOn, kNothing},
    {'b', "btscanstop", kOn, kNothing},
    {'b', "getnameds", kOn, kDiscoveryString},
    {'b', "getidds", kOn, kDiscoveryString},
    {'b', "gettypeds", kOn, kDiscoveryString},
    {'b', "getrssids", kOn, kDiscoveryString},
    {'b', "connecttoyds", kOn, kNothing},
    {'b', "disconnecttoy", kOn, kNothing},
    {'b', "reconnecttoy", kOn, kNothing},
    {'b', "fwgetversmainapp", 0x0FFF, kNothing},  // disabled: the key always answers -1606
    {'b', "getbuildid", kOn, kNothing},
    {'b', "corereset", kOn, kNothing},
    {'b', "setlogs", kOn, kNothing},
    {'b', "bthleserviceloop", kOn, kNothing},
    {'b', "getbthstate", kOn, kNothing},
    {'b', "initshell", kOn, kNothing},
    {'b', "jniexceptioncheck", kOn, kNothing},
    {'b', "createbuf", kOn, kNothing},
    {'b', "destroybuf", kOn, {"buf", kMeskMissingBuffer}},
    {'b', "getcfg", kOn, kNothing},
    {'b', "getpairedclassic", kOn, kNothing},
    {'b', "setapicommandqueue", kOn, kNothing},
    {'b', "sleepanddisconnect", kOn, kNothing},
}};

}  // namespace

std::span<const MeskRouteRow> meskRouteTable()
{
    return kRows;
}

}  // namespace kuldar
