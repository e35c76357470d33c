/*
 * Passes received bytes to the codec, holding both until feed returns.
 */
#include "firmware/steps/FeedCodec.h"

namespace firmware_updater {

void feedCodec(std::shared_ptr<kuldar::ApiProcessor> processor, Bytes received)
{
    processor->feed(received);
}

}  // namespace firmware_updater
