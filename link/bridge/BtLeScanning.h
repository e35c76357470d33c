#pragma once

// The core's one Bluetooth LE scan: the platform discover it scans with (created by the first
// scan, kept until the core removes its platform callback) and the callback that receives the
// robots found while it runs. Any thread may call these; found robots are delivered on the
// thread of the platform's report (the main queue), never under the scan's lock.
#include <cstdint>
#include <functional>
#include <string>

namespace kuldar {

using ScanFoundCallback = std::function<void(const std::string& discoveryString)>;

// Stores the callback on behalf of its owner, creates the scan discover when there is none (a
// failure logs "KLB_startScanning:r=%d" and is returned) and starts scanning for the robots'
// services: 0, 1 when the scan waits for Bluetooth to come on, or the platform's failure.
int32_t KLB_startScanning(const void* owner, ScanFoundCallback callback);

// Clears the callback and stops the platform's scan; the platform's result.
int32_t KLB_stopScanning();

// As KLB_stopScanning, but only while the owner's callback is the one stored, so that a scanner
// going away cannot end the scan of the scanner that followed it. 0 when it is not.
int32_t stopScanningFor(const void* owner);

// Clears the callback without touching the platform's scan (Bluetooth went off).
void clearScanCallback();

// Hands a found robot to the callback: 0, or -1000 with an error line when none is set.
int32_t deliverFoundToy(const std::string& discoveryString);

// The current scan discover, null until the first scan.
void* scanDiscover();

// When the core installs its platform callback: a discover of an earlier platform session is
// no longer the platform's.
void forgetScanDiscover();

// When the core removes its platform callback: clears the callback, destroys the discover and
// forgets it.
void releaseScanning();

}  // namespace kuldar
