#pragma once

// Hands what a robot notified to the strategy's packet codec. The step that listens may end while
// the codec parses, and the next step may write a new value into the same characteristic: the
// codec and the bytes are taken by value, so that nothing of the step or the characteristic is
// used once the feed has begun.
#include "firmware/engine/ByteHelpers.h"
#include "link/protocol/ApiProcessor.h"

#include <memory>

namespace firmware_updater {

void feedCodec(std::shared_ptr<kuldar::ApiProcessor> processor, Bytes received);

}  // namespace firmware_updater
