/*
 * Checks how the text that describes a found robot is taken apart at its slashes into name, link
 * marker with signal strength, and identifier, and how the toy type follows from it. The last test
 * covers the table that such a type number is looked up in, where 0 stands for unknown.
 */
#include "link/toy/ToyDiscoveryString.h"
#include "link/toy/ToyTypeTable.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kuldar {
namespace {

TEST(ToyDiscoveryString, TypeComesFromTheNamePrefixOrTheClassicMarker)
{
    // The last cases give 0 for different reasons: an unknown prefix, a prefix without its dash, a
    // middle part of neither link kind, no slash, and no text.
    const std::vector<std::pair<std::string, int32_t>> cases{
        {"tx-12AB/L-60/X", 1}, {"GX-1/L-60/X", 2},  {"VT-1/L-60/X", 3},  {"7h-1/L-60/X", 4},  {"TR-1/L-60/X", 5},
        {"K4-1/L-60/X", 6},    {"JW-1/L-60/X", 8},  {"ZU-1/L-60/X", 9},  {"P7-1/L-60/X", 10}, {"WQ-1/L-60/X", 11},
        {"YF-1/L-60/X", 12},   {"KS-1/L-60/X", 13}, {"pt-1/L-60/X", 14}, {"NX-1/L-60/X", 15}, {"LR-1/L-60/X", 16},
        {"Kuldar-0007/B/5E:1A:00:00:07:00;", 7},
        {"TX-1/B/5E:1A:00:00:07:00;", 7},  // a classic string, whatever its name
        {"QQ-1/L-60/X", 0}, {"TX/L-60/X", 0}, {"TX-1/Q/X", 0}, {"no slash", 0}, {"", 0},
    };
    for (const auto& [ds, type] : cases) EXPECT_EQ(ToyDiscoveryString::toyType(ds), type) << ds;
}

TEST(ToyDiscoveryString, ReadsNameSignalStrengthAndIdentifier)
{
    test::LogCapture log;
    EXPECT_EQ(ToyDiscoveryString::name("ZU-12AB/L-60/5157A000"), "ZU-12AB");
    EXPECT_EQ(ToyDiscoveryString::rssi("ZU-12AB/L-42/5157A000"), -42);
    EXPECT_EQ(ToyDiscoveryString::identifier("ZU-12AB/L-42/5157A000"), "5157A000");
    EXPECT_TRUE(log.errors().empty());

    EXPECT_EQ(ToyDiscoveryString::name("/L-60/X"), "<unnamed>");
    // A classic string carries no signal strength, so 127 comes back and an error is logged. The
    // missing identifier on the next line gives an empty string and logs nothing.
    EXPECT_EQ(ToyDiscoveryString::rssi("Kuldar-0007/B/5E:1A:00:00:07:00;"), 127);
    EXPECT_EQ(ToyDiscoveryString::identifier("no slash"), "");
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"*** ERROR *** Could not get the name: 0\n",
                                                      "*** ERROR *** Could not get the rssi: -114"}));
}

TEST(ToyTypeTable, NumbersOutsideTheTableCountAsUnknown)
{
    for (const int32_t type : {-1, 17, 255}) EXPECT_EQ(ToyTypeTable::normalized(type), 0);
    for (int32_t type = 0; type <= 16; ++type) EXPECT_EQ(ToyTypeTable::normalized(type), type);
    // 99 is treated as type 0, whose codec is version 2, so an unknown number still gets a usable
    // codec.
    EXPECT_EQ(ToyTypeTable::createCodec(99)->apiVersion(), 2u);
}

}  // namespace
}  // namespace kuldar
