#pragma once

// The robots' GATT services and characteristics as the engine names them. Two families: the
// second generation ends in 574F-4F20-4B75-6C6461722121, the first generation sits between
// 22BB746F and 7554-2D72-61646C754B27.
//
// Characteristics are compared as exact texts with what the platform reports, which is upper
// case, so every characteristic here is upper case. Services only go to the platform as scan
// filters and are passed exactly as written.
#include <string>

namespace firmware_updater::gatt {

// Second generation.
inline constexpr const char* apiService = "00010001-574f-4f20-4b75-6c6461722121";
// Commands written and answers notified on the same characteristic.
inline constexpr const char* apiCharacteristic = "00010002-574F-4F20-4B75-6C6461722121";
inline constexpr const char* dfuService = "00020001-574F-4F20-4B75-6C6461722121";
inline constexpr const char* dfuControlPoint = "00020002-574F-4F20-4B75-6C6461722121";
inline constexpr const char* dfuPacket = "00020003-574F-4F20-4B75-6C6461722121";
// Read to learn whether the robot runs its main application or its bootloader.
inline constexpr const char* applicationInformation = "00020004-574F-4F20-4B75-6C6461722121";
// Written with the access phrase when the link comes up.
inline constexpr const char* unlock = "00020005-574F-4F20-4B75-6C6461722121";

// First generation.
inline constexpr const char* v1Service = "22bb746f-2BA0-7554-2D72-61646C754B27";
inline constexpr const char* v1ApiCommand = "22BB746F-2BA1-7554-2D72-61646C754B27";
inline constexpr const char* v1ApiResponse = "22BB746F-2BA6-7554-2D72-61646C754B27";
// The three stages of the first generation's unlock, each written with the access code.
inline constexpr const char* v1UnlockFirst = "22BB746F-2BBD-7554-2D72-61646C754B27";
inline constexpr const char* v1UnlockSecond = "22BB746F-2BB2-7554-2D72-61646C754B27";
inline constexpr const char* v1UnlockThird = "22BB746F-2BBF-7554-2D72-61646C754B27";

// Whether values written to the characteristic are access codes, which must never reach the
// log. Letter case does not matter.
bool carriesAccessCode(const std::string& characteristicUuid);

}  // namespace firmware_updater::gatt
