// The command objects of this table are compiled here, and only here.
#include "sdk/commands/core/KDRAPICommandInstances.h"

#include "sdk/commands/v1/KDRAsyncCommands.h"

#include "sdk/core/KDRUtilities.h"

std::shared_ptr<const KDRAsyncSensorStreamingDataNotifyAsyncArgs> KDRAsyncSensorStreamingDataNotifyAsyncArgs::read(
    KDRPayloadReader& reader)
{
    return std::make_shared<const KDRAsyncSensorStreamingDataNotifyAsyncArgs>(
        KDRAsyncSensorStreamingDataNotifyAsyncArgs{KDRUtilities::convertDataToint16_tArray(reader.whole())});
}
