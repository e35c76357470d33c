#include "sdk/commands/v1/KDRAsyncCommands.h"

#include "sdk/core/KDRUtilities.h"

std::shared_ptr<const KDRAsyncSensorStreamingDataNotifyAsyncArgs> KDRAsyncSensorStreamingDataNotifyAsyncArgs::read(
    KDRPayloadReader& reader)
{
    return std::make_shared<const KDRAsyncSensorStreamingDataNotifyAsyncArgs>(
        KDRAsyncSensorStreamingDataNotifyAsyncArgs{KDRUtilities::convertDataToint16_tArray(reader.whole())});
}
