#pragma once

#include <cstdint>

namespace kuldar {

// The opaque handles of the platforms' records, made from the record's identifier. Identifiers
// are never reused, so a stale handle can never name a newer record, and the low bit keeps the
// handles of the two platforms apart, so that a handle alone tells which robot an event is for.
class PlatformHandle {
public:
    static void* forBtLe(std::int64_t id) { return make(id, 0); }
    static void* forClassic(std::int64_t id) { return make(id, 1); }

private:
    static void* make(std::int64_t id, std::uintptr_t platformBit) {
        return reinterpret_cast<void*>((static_cast<std::uintptr_t>(id) << 1) | platformBit);
    }
};

}  // namespace kuldar
