/*
 * Pins down the order compareVersions gives two versions, with each pair checked both ways round
 * and by sign alone.
 */
#include "app/foundation/config/VersionCompare.h"

#include <gtest/gtest.h>

using kuldar::compareVersions;

TEST(VersionCompare, RunsOfDigitsCompareAsNumbers) {
    struct Row {
        const char* a;
        const char* b;
        int order;
    };
    // "2.00" equals "2.0" because both runs are zero. The last row's numbers exceed 64 bits, so
    // they cannot be compared as built-in integers.
    const Row rows[] = {
        {"2.0.0", "2.0.0", 0}, {"2.0.0", "10.1", -1}, {"2.0.0", "2.0", 1},  {"2.0.0", "", 1},
        {"2.0.0", "2.0.1", -1}, {"1.9.9", "2.0.0", -1}, {"2.00", "2.0", 0}, {"2.0.0-beta", "2.0.0", 1},
        {"99999999999999999999.1", "100000000000000000000", -1},
    };
    for (const Row& row : rows) {
        const int order = compareVersions(row.a, row.b);
        EXPECT_EQ((order > 0) - (order < 0), row.order) << row.a << " vs " << row.b;
        const int reverse = compareVersions(row.b, row.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -row.order) << row.b << " vs " << row.a;
    }
}
