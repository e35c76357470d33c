/*
 * Builds the shared lookup table of data sizes, in which each size can be found by code or by
 * name.
 */
#include "sdk/streaming/KDRStreamingDataSize.h"

#include <array>

namespace {

KDRStreamingDataSize::Table makeTable()
{
    // Static because the table keeps pointers to these entries; a plain local array would leave
    // them dangling after the return.
    static const std::array<KDRStreamingDataSize, 3> sizes{
        KDRStreamingDataSize(0, "8bit", 1),
        KDRStreamingDataSize(1, "16bit", 2),
        KDRStreamingDataSize(2, "32bit", 4),
    };
    KDRStreamingDataSize::Table table;
    for (const auto& size : sizes) {
        table.emplace(uint32_t{size.value()}, &size);
        table.emplace(size.name(), &size);
    }
    return table;
}

}  // namespace

const KDRStreamingDataSize::Table& KDRStreamingDataSize::getStreamingDataSizes()
{
    // A function-local static is built once even when the first calls race.
    static const Table table = makeTable();
    return table;
}
