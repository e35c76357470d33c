/*
 * Connects the scan's callback to the scanner's listeners: each discovery string is read for its
 * signal strength and name, and goes on to report only when both are there.
 */
#include "link/bridge/BtLeScanner.h"

#include "link/bridge/BtLeScanning.h"
#include "link/platform/Bthp.h"
#include "link/toy/ToyDiscoveryString.h"
#include "link/util/Log.h"

namespace kuldar {

namespace {

// Values that stand for "no signal strength" in the advertising data.
bool isMissingRssi(int32_t rssi)
{
    // The low byte alone decides, so signed and unsigned forms match alike: -127 and 129 both
    // become 0x81.
    const auto low = static_cast<uint8_t>(rssi);
    return low == 0x7F || low == 0x80 || low == 0x81;
}

}  // namespace

BtLeScanner::~BtLeScanner()
{
    stopScanningFor(this);
}

int32_t BtLeScanner::start()
{
    // The weak pointer is empty unless a shared_ptr already owns the scanner, and found would then
    // not be called.
    return KLB_startScanning(this, [scanner = weak_from_this()](const std::string& discoveryString) {
        if (const auto self = scanner.lock()) self->found(discoveryString);
    });
}

int32_t BtLeScanner::stop()
{
    return KLB_stopScanning();
}

void BtLeScanner::found(const std::string& discoveryString)
{
    ScanResult result;
    result.discoveryString = discoveryString;
    result.rssi = ToyDiscoveryString::rssi(discoveryString);
    const int length = Bthp_dsGetName(result.discoveryString.c_str(), &result.name);
    // Covers an empty name as well as a negative result, which must not reach the unsigned length
    // below.
    if (length < 1) {
        Log_errorF("no name found: %s, %d", discoveryString.c_str(), length);
        return;
    }
    result.nameLength = static_cast<uint32_t>(length);
    if (isMissingRssi(result.rssi)) {
        Log_errorF("no rssi found: %d", result.rssi);
        return;
    }
    report(result);
}

}  // namespace kuldar
