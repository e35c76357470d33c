#pragma once

// What the fuzz targets of the content records and content packs share: a failing check aborts
// (libFuzzer keeps the input), and a read that ends in the mapper's error is a read like any other.
#include "app/platform/Error.h"

#include <cstdio>
#include <cstdlib>

namespace kuldar::fuzz {

inline void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

template <class Read>
void tryReading(Read read) {
    try {
        read();
    } catch (const Error&) {
        // The mapper's error: a reply that does not map.
    }
}

}  // namespace kuldar::fuzz
