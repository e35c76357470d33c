#pragma once

// One kind of robot the engine can update, as the create message names it: its type word,
// where the create carries the images and the robot's identity, and how its strategy is built
// from what the create carried.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Strategy.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater {

// What a create message carried for the strategy, read and checked by the message handler.
struct StrategyRequest {
    // The robot's advertised name, or the classic robot's hardware address.
    std::string identity;
    // In the order of the type's image keys; an image the create did not name is empty.
    std::vector<Bytes> images;
    // Read for the types that pace their transfers; otherwise the defaults.
    int throttle = 1;
    // Whole seconds.
    int delay = 10;
    // Empty when the host gave none.
    std::string discoveryString;
};

// Builds the strategy for one robot. Raises std::invalid_argument for a request it cannot
// serve (the create is then refused with -303).
using StrategyBuilder = std::function<std::unique_ptr<Strategy>(const StrategyRequest&)>;

struct UpdaterType {
    std::string word;
    // The create's image arguments in the builder's order: base64 text, or file paths.
    std::vector<std::string> stringImageKeys;
    std::vector<std::string> pathImageKeys;
    // "name", or "mac" for the classic robot.
    std::string identityKey = "name";
    // Fewer characters cannot name a robot the steps can find: the steps read the model from
    // the first three characters of a name.
    std::size_t shortestIdentity = 3;
    // Reads "throttle" and "delay" (the six Bluetooth LE types with a DFU transfer).
    bool readsThrottleAndDelay = true;
    // A line the base64 factory writes before anything else; empty for none.
    std::string base64Announcement;
    // Empty while the type's strategy is not built: its creates are refused.
    StrategyBuilder build;
};

}  // namespace firmware_updater
