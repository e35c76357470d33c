/*
 * Puts a command's optional target and source addresses into the header, then has the inherited
 * buildFrame add the data, checksum, escapes and start and end bytes.
 */
#include "link/protocol/ApiV21Processor.h"

#include "link/protocol/Packet.h"

namespace kuldar {

std::vector<uint8_t> ApiV21Processor::encode(uint8_t flags, uint8_t deviceId, uint8_t commandId,
                                             uint8_t sequence, const std::vector<uint8_t>& data,
                                             uint8_t targetId, uint8_t sourceId)
{
    if (targetId != Packet::kNoAddress) {
        flags |= Packet::kFlagHasTarget;
    }
    if (sourceId != Packet::kNoAddress) {
        flags |= Packet::kFlagHasSource;
    }
    // Fits the longest header: flags, both addresses, device, command and sequence.
    uint8_t header[6];
    std::size_t size = 0;
    header[size++] = flags;
    // Target goes before source, the order in which decodeFrame reads them.
    if (flags & Packet::kFlagHasTarget) {
        header[size++] = targetId;
    }
    if (flags & Packet::kFlagHasSource) {
        header[size++] = sourceId;
    }
    header[size++] = deviceId;
    header[size++] = commandId;
    header[size++] = sequence;
    return buildFrame(header, size, data);
}

}  // namespace kuldar
