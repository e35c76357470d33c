/*
 * Pins down that a toy filter is nothing but its parameter map, so equal maps make equal filters
 * and prefix order counts.
 */
#include "sdk/toybox/KDRToyFilter.h"

#include <gtest/gtest.h>

namespace {

using Parameters = KDRToyFilter::Parameters;

TEST(KDRToyFilterTest, TheParametersAreTheWholeFilter)
{
    EXPECT_EQ(KDRToyFilter().parameters(), (Parameters{{"name", "anything"}}));
    KDRToyFilter filter = KDRToyFilter::filterWithTypes({"Kuldar", "ZU", "NX"});
    EXPECT_EQ(filter.parameters(), (Parameters{{"name", "prefix"}, {"prefixes", "Kuldar,ZU,NX"}}));
    EXPECT_EQ(filter, KDRToyFilter::filterWithTypes({"Kuldar", "ZU", "NX"}));
    EXPECT_NE(filter, KDRToyFilter::filterWithTypes({"ZU", "Kuldar", "NX"}));

    // Filtering again replaces the earlier choice: the three old prefixes are gone, and
    // filterAnything leaves no "prefixes" entry behind.
    filter.filterTypes({"ZU-0A1B"});
    EXPECT_EQ(filter.parameters(), (Parameters{{"name", "prefix"}, {"prefixes", "ZU-0A1B"}}));
    filter.filterAnything();
    EXPECT_EQ(filter, KDRToyFilter());
}

}  // namespace
