// The command objects of this table are compiled here, and only here.
#include "sdk/commands/core/KDRAPICommandInstances.h"

#include "sdk/commands/io/KDRIoLedMatrixCommands.h"

std::shared_ptr<const KDRIoSaveCompressedFramePlayer16BitFrameResponseArgs>
KDRIoSaveCompressedFramePlayer16BitFrameResponseArgs::read(KDRPayloadReader& reader)
{
    std::optional<uint16_t> frameIndex;
    if (reader.remaining() >= 2) {
        frameIndex = reader.u16();
    }
    return std::make_shared<const KDRIoSaveCompressedFramePlayer16BitFrameResponseArgs>(
        KDRIoSaveCompressedFramePlayer16BitFrameResponseArgs{frameIndex});
}
