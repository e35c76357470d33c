#pragma once

// The services a connection step scans for to find a robot by its advertised name, chosen by the
// name's first three characters (compared exactly): the first generation's one service for
// "TX-", "7H-" and "TR-", the newer robots' API and DFU services for any other prefix. A name
// shorter than three characters has no prefix: no services, and an error line naming it.
#include <string>
#include <vector>

namespace firmware_updater {

std::vector<std::string> serviceUuidsForName(const std::string& peripheralName);

}  // namespace firmware_updater
