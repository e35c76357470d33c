/*
 * Answers questions about a toy type from one constant table whose row index is the type number.
 * Lookups by type go through normalized first, so an out-of-range number reads row 0 instead of
 * running past the array. The reverse lookup scans the prefixes, and createCodec follows the
 * version column.
 */
#include "link/toy/ToyTypeTable.h"

#include "link/protocol/ApiV1Processor.h"
#include "link/protocol/ApiV21Processor.h"
#include "link/protocol/ApiV2Processor.h"

#include <array>

namespace kuldar {

namespace {

// A prefix is either empty or three characters long, because codeOf reads exactly three.
struct Row {
    const char* prefix;
    uint32_t apiVersion;
};

// Indexed by toy type.
constexpr std::array<Row, ToyTypeTable::kHighest + 1> kRows{{
    {"", 2},     // 0: none of the others, handled as type 9
    {"TX-", 1},  // 1: TX4
    {"GX-", 2},  // 2: wearable controller
    {"VT-", 2},  // 3: VTR
    {"7H-", 1},  // 4: Ruxel
    {"TR-", 1},  // 5: TROVPlus
    {"K4-", 2},  // 6: M4K4
    {"", 1},     // 7: classic ball robot
    {"JW-", 2},  // 8: TX5D
    {"ZU-", 2},  // 9: Zuno
    {"P7-", 2},  // 10: M4P7
    {"WQ-", 2},  // 11
    {"YF-", 2},  // 12
    {"KS-", 3},  // 13: Kest
    {"PT-", 3},  // 14: Pulsetaps
    {"NX-", 3},  // 15: rover QVX
    {"LR-", 3},  // 16: Lirk
}};

int32_t codeOf(const char* prefix)
{
    // "TX-" gives 84 * 65536 + 88 * 256 + 45 = 5527597.
    return static_cast<unsigned char>(prefix[0]) * 65536 + static_cast<unsigned char>(prefix[1]) * 256 +
           static_cast<unsigned char>(prefix[2]);
}

}  // namespace

int32_t ToyTypeTable::normalized(int32_t toyType)
{
    return toyType >= 0 && toyType <= kHighest ? toyType : kUnknown;
}

int32_t ToyTypeTable::typeForPrefixCode(int32_t prefixCode)
{
    for (int32_t type = 1; type <= kHighest; ++type) {
        const char* text = kRows[static_cast<std::size_t>(type)].prefix;
        // The empty prefix of type 7 has to be skipped before codeOf, which would read beyond its
        // terminating zero.
        if (text[0] != '\0' && codeOf(text) == prefixCode) return type;
    }
    return kUnknown;
}

const char* ToyTypeTable::prefix(int32_t toyType) { return kRows[static_cast<std::size_t>(normalized(toyType))].prefix; }

uint32_t ToyTypeTable::apiVersion(int32_t toyType)
{
    return kRows[static_cast<std::size_t>(normalized(toyType))].apiVersion;
}

std::unique_ptr<ApiProcessor> ToyTypeTable::createCodec(int32_t toyType)
{
    switch (apiVersion(toyType)) {
    case 1: return std::make_unique<ApiV1Processor>();
    case 3: return std::make_unique<ApiV21Processor>();
    // Version 2 lands here, the one other value in the table.
    default: return std::make_unique<ApiV2Processor>();
    }
}

}  // namespace kuldar
