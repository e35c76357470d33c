#pragma once

#include "link/protocol/ApiProcessor.h"

#include <cstdint>
#include <memory>

namespace kuldar {

// The one numbering of robot models that the link core and the toy layer share: each toy type's
// advertising-name prefix, packet codec and kind of link. Radio descriptions come from
// RadioDescriptor::forToyType and strategies from InitStrategyFactory, by the same numbers.
class ToyTypeTable {
public:
    static constexpr int32_t kUnknown = 0;
    static constexpr int32_t kClassic = 7;  // the classic ball robot, found by its classic discovery string
    static constexpr int32_t kHighest = 16;

    // 0 to 16 stay as they are; any other number is 0.
    static int32_t normalized(int32_t toyType);
    // The type whose prefix equals the code (three upper-case characters packed as
    // first * 65536 + second * 256 + third, as Bthp_dsGetPrefixCode gives them); 0 when none does.
    static int32_t typeForPrefixCode(int32_t prefixCode);
    // "TX-" for type 1; empty for 0 and 7.
    static const char* prefix(int32_t toyType);
    // 1, 2 or 3 (version 2.1); unknown types count as 0.
    static uint32_t apiVersion(int32_t toyType);
    static std::unique_ptr<ApiProcessor> createCodec(int32_t toyType);
    static bool isClassic(int32_t toyType) { return normalized(toyType) == kClassic; }
};

}  // namespace kuldar
