/*
 * Takes over the two identifying texts, which stay fixed; the value starts empty.
 */
#include "firmware/platform/Characteristic.h"

#include <utility>

namespace firmware_updater {

Characteristic::Characteristic(std::string serviceUuid, std::string uuid)
    : serviceUuid_(std::move(serviceUuid)), uuid_(std::move(uuid))
{
}

}  // namespace firmware_updater
