/*
 * Checks the values a new packet starts with, how setting an address changes its flags, and its
 * exact text form.
 */
#include "link/protocol/Packet.h"

#include <gtest/gtest.h>

namespace kuldar {
namespace {

TEST(Packet, DefaultsAndAddressFlags)
{
    Packet packet(0x13, 0x0D, 5);
    EXPECT_EQ(packet.apiVersion(), 2u);
    EXPECT_EQ(packet.flags(), 0x0A);
    EXPECT_EQ(packet.targetId(), 0xFF);
    EXPECT_EQ(packet.sourceId(), 0xFF);
    EXPECT_TRUE(packet.data().empty());

    // Each setter raises its own flag bit, 0x10 for the target and 0x20 for the source: 0x0A
    // becomes 0x1A, then 0x3A.
    packet.setTargetId(0x12);
    EXPECT_EQ(packet.flags(), 0x1A);
    packet.setSourceId(0x01);
    EXPECT_EQ(packet.flags(), 0x3A);
    EXPECT_EQ(packet.targetId(), 0x12);
    EXPECT_EQ(packet.sourceId(), 0x01);
}

TEST(Packet, TextForm)
{
    struct Case {
        Packet packet;
        const char* text;
    };
    // The version is padded to two digits but may take more, and the target appears in the text
    // only through flags 0x1a.
    Packet addressed(0xFF, 0xA0, 0xFF, 0x1234, {0x00});
    addressed.setTargetId(0x11);
    const Case cases[] = {
        {Packet(0x13, 0x0D, 5, 2, {0x01, 0xAB}),
         "Packet<flags=0x0a;did=0x13;cid=0x0d;seq=0x05;apiVersion=0x02;data=[01-AB];>"},
        {Packet(0x00, 0x01, 0, 1), "Packet<flags=0x0a;did=0x00;cid=0x01;seq=0x00;apiVersion=0x01;data=[];>"},
        {addressed, "Packet<flags=0x1a;did=0xff;cid=0xa0;seq=0xff;apiVersion=0x1234;data=[00];>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.packet.toString(), c.text);
    }
}

}  // namespace
}  // namespace kuldar
