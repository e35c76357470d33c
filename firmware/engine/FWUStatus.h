#pragma once

// The signed result of every firmware engine operation: 0 is success, failures are negative and
// grouped by hundreds, so a caller that does not know a code still knows where it came from.
#include <cstdint>

namespace firmware_updater {

using FWUStatus = int32_t;

namespace status {
inline constexpr FWUStatus ok = 0;

// A message argument is missing or malformed.
inline constexpr FWUStatus argumentMissing = -200;
inline constexpr FWUStatus argumentWithoutValue = -201;
inline constexpr FWUStatus argumentNotConvertible = -202;
inline constexpr FWUStatus argumentWithSeveralValues = -203;

// Routing and handler refusals.
inline constexpr FWUStatus notHandled = -300;
inline constexpr FWUStatus notInitialised = -301;  // also: classic Bluetooth off, or wrong application
inline constexpr FWUStatus refused = -303;         // also: a step raised an exception

// A step of an update failed.
inline constexpr FWUStatus robotError = -400;
inline constexpr FWUStatus timedOut = -401;
inline constexpr FWUStatus noPeripheral = -402;
inline constexpr FWUStatus notConnected = -403;
inline constexpr FWUStatus missingCharacteristic = -404;
inline constexpr FWUStatus unexpectedResponse = -405;
inline constexpr FWUStatus disconnected = -407;

// Updater state.
inline constexpr FWUStatus alreadyRunning = -500;
inline constexpr FWUStatus notRunning = -501;

// Scanning state of the central and classic managers: a scan request the state does not allow
// (a second start, a stop without a scan). -601 is kept for a stop without a scan but no manager
// answers it: both answer -600.
inline constexpr FWUStatus scanStateRefused = -600;
inline constexpr FWUStatus notScanning = -601;
}  // namespace status

enum class FWUStatusFamily { success, argument, routing, step, updater, scanning, other };

// The family of a code by its hundreds; positive codes and codes outside the known families are
// "other".
FWUStatusFamily statusFamily(FWUStatus code);

}  // namespace firmware_updater
