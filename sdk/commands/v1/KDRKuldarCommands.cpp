// The command objects of this table are compiled here, and only here.
#include "sdk/commands/core/KDRAPICommandInstances.h"

#include "sdk/commands/v1/KDRKuldarCommands.h"

#include "sdk/core/KDRUtilities.h"

std::shared_ptr<const KDRKuldarGetTemperatureResponseArgs> KDRKuldarGetTemperatureResponseArgs::read(
    KDRPayloadReader& reader)
{
    // The converter gets the whole payload because its length decides the result: bytes 21 and 5
    // give 21.5, three bytes give 0.0.
    return std::make_shared<const KDRKuldarGetTemperatureResponseArgs>(
        KDRKuldarGetTemperatureResponseArgs{KDRUtilities::bytesToFixedPoint16BitFloat(reader.whole())});
}

std::shared_ptr<const KDRKuldarGetSkuResponseArgs> KDRKuldarGetSkuResponseArgs::read(KDRPayloadReader& reader)
{
    // Reversing needs the entire payload at once; bytes that are not UTF-8 leave sku empty, but
    // the object is still made.
    return std::make_shared<const KDRKuldarGetSkuResponseArgs>(
        KDRKuldarGetSkuResponseArgs{KDRUtilities::bytesToStringAndReversed(reader.whole())});
}
