/*
 * Turns the host's scan messages into calls on the bridge's scanner or, for the classic discovery,
 * straight on the platform. A filter message builds a filter object and gives it to the scanner; a
 * look message arms the shared ScanTimeout and then starts the scanner. The search ends by a stop
 * message, which cancels the time-out, or by the time-out itself, which stops the scanner and
 * tells the host.
 */
#include "link/bridge/BridgeScanHandlers.h"

#include "link/bridge/AnythingScannerFilter.h"
#include "link/bridge/BridgeMessageText.h"
#include "link/bridge/ConvenienceBridge.h"
#include "link/bridge/MeskResult.h"
#include "link/bridge/MeskRouter.h"
#include "link/bridge/NamePrefixScannerFilter.h"
#include "link/bridge/ProximityScannerFilter.h"
#include "link/bridge/ScanTimeout.h"
#include "link/platform/Btp.h"
#include "link/util/Log.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace kuldar {

namespace {

// Seconds of a time-out; text that is no number gives no time-out.
float secondsOf(const std::string& text)
{
    char* end = nullptr;
    const float seconds = std::strtof(text.c_str(), &end);
    // strtof leaves end at the start when it can read no number. Trailing text is ignored: "2.5s"
    // gives 2.5, while "soon" gives 0.
    return end == text.c_str() ? 0.0F : seconds;
}

}  // namespace

// The handlers that use the bridge hold it by reference, so it must live as long as the router can
// call them. The two classic ones capture nothing.
void BridgeScanHandlers::install(MeskRouter& router, ConvenienceBridge& bridge)
{
    router.setHandler("settoyfilter", [&bridge](void*, const MeskArguments& arguments, std::string&) {
        return setToyFilter(bridge, arguments);
    });
    router.setHandler("lookfortoys", [&bridge](void* object, const MeskArguments& arguments, std::string&) {
        return lookForToys(bridge, object, arguments);
    });
    router.setHandler("stoplookfortoys",
                      [&bridge](void*, const MeskArguments&, std::string&) { return stopLookingForToys(bridge); });
    router.setHandler("btscanstart",
                      [](void* object, const MeskArguments&, std::string&) { return Btp_startDiscovery(object); });
    router.setHandler("btscanstop",
                      [](void* object, const MeskArguments&, std::string&) { return Btp_stopDiscovery(object); });
}

int32_t BridgeScanHandlers::setToyFilter(ConvenienceBridge& bridge, const MeskArguments& arguments)
{
    const MeskArguments::Values& name = arguments.values("name");
    // Exactly one name is accepted, so a message with two is refused as well. A refusal here or in
    // the two helpers returns before setFilter, which leaves the scanner's present filter in
    // place.
    if (name.size() != 1) {
        Log_error("Cannot set scanner filter, no name provided");
        return kMeskBadArgument;
    }
    if (name[0] == "anything") {
        bridge.scanner().setFilter(std::make_unique<AnythingScannerFilter>());
        return 0;
    }
    if (name[0] == "prefix") return setPrefixFilter(bridge, arguments);
    if (name[0] == "proximity") return setProximityFilter(bridge, arguments);
    Log_errorF("Unrecognized scanner filter name: %s", name[0].c_str());
    return kMeskBadArgument;
}

int32_t BridgeScanHandlers::setPrefixFilter(ConvenienceBridge& bridge, const MeskArguments& arguments)
{
    const MeskArguments::Values& prefixes = arguments.values("prefixes");
    if (prefixes.empty()) {
        Log_error("Cannot set name prefix scanner filter, there are no prefixes specified");
        return kMeskBadArgument;
    }
    bridge.scanner().setFilter(std::make_unique<NamePrefixScannerFilter>(prefixes));
    return 0;
}

// The threshold is read as a decimal number of which only the low 8 bits count, as a signed value.
int32_t BridgeScanHandlers::setProximityFilter(ConvenienceBridge& bridge, const MeskArguments& arguments)
{
    const std::string* threshold = arguments.first("threshold");
    if (threshold == nullptr) {
        Log_error("Cannot set proximity scanner filter, there is no threshold specified");
        return kMeskBadArgument;
    }
    char* end = nullptr;
    const long long value = std::strtoll(threshold->c_str(), &end, 10);
    // Only text that does not begin with a number is refused; "-60x" still reads as -60.
    if (end == threshold->c_str()) {
        Log_errorF("Cannot set proximity scanner filter, the threshold is not a number: %s", threshold->c_str());
        return kMeskBadArgument;
    }
    // 300 is 0x12C, whose low byte 0x2C gives 44; 200 is 0xC8 and gives -56, while -60 stays -60.
    // The step through unsigned types makes the cut to 8 bits a plain modulo 256 for negative
    // input too.
    const auto signedLow = static_cast<int8_t>(static_cast<uint8_t>(static_cast<unsigned long long>(value)));
    bridge.scanner().setFilter(std::make_unique<ProximityScannerFilter>(signedLow));
    return 0;
}

int32_t BridgeScanHandlers::lookForToys(ConvenienceBridge& bridge, void* object, const MeskArguments& arguments)
{
    const std::string* timeout = arguments.first("timeout");
    // A missing time-out and an unreadable one both arm with 0.
    const float seconds = timeout == nullptr ? 0.0F : secondsOf(*timeout);
    ScanTimeout::instance().arm(object, &BridgeScanHandlers::lookForToysTimedOut, seconds);
    return bridge.scanner().start();
}

int32_t BridgeScanHandlers::stopLookingForToys(ConvenienceBridge& bridge)
{
    // Cancelled first, so that a search the host ends itself is not reported as timed out
    // afterwards.
    ScanTimeout::instance().cancel();
    return bridge.scanner().stop();
}

// The robots found before the time-out were reported one by one already.
void BridgeScanHandlers::lookForToysTimedOut(int32_t /*operation*/, void* object)
{
    // The bridge is looked up again because the time-out can run after it has gone; in that case
    // nothing is stopped or sent.
    const auto bridge = ConvenienceBridge::instance();
    if (!bridge) return;
    bridge->scanner().stop();
    bridge->sendMeskToHost(object, BridgeMessageText::twoKeys("lookfortoys", "res", "fail", "resinfo", "timeout"));
}

}  // namespace kuldar
