/*
 * Checks the conversions between Qt's UUID and address types and the text used for them elsewhere.
 * Writing gives one fixed spelling, and text that cannot be read gives a null value instead of an
 * error.
 */
#include "link/platform/bluez/BluezText.h"

#include <gtest/gtest.h>

using kuldar::BluezText;

// A 16-bit UUID is written out in full on the Bluetooth base UUID: 0x2902 becomes 00002902
// followed by the base's fixed part.
TEST(BluezText, WritesUuidsUpperCaseWithoutBraces) {
    const struct {
        QBluetoothUuid uuid;
        const char* text;
    } cases[] = {
        {QBluetoothUuid(QStringLiteral("{0000180a-0000-1000-8000-00805f9b34fb}")), "0000180A-0000-1000-8000-00805F9B34FB"},
        {QBluetoothUuid(quint16(0x2902)), "00002902-0000-1000-8000-00805F9B34FB"},
        {QBluetoothUuid(QStringLiteral("22bb746f-2ba0-7554-2d72-61646c754b27")), "22BB746F-2BA0-7554-2D72-61646C754B27"},
    };
    for (const auto& c : cases) EXPECT_EQ(BluezText::uuid(c.uuid), c.text);
}

// Letter case and braces do not matter when reading, even mixed within one text.
TEST(BluezText, ReadsUuidsInAnySpelling) {
    const QBluetoothUuid expected(QStringLiteral("00010002-574f-4f20-4b75-6c6461722121"));
    for (const char* text : {"00010002-574F-4F20-4B75-6C6461722121", "00010002-574f-4f20-4b75-6c6461722121",
                             "{00010002-574f-4f20-4B75-6C6461722121}"}) {
        EXPECT_EQ(BluezText::uuidFrom(text), expected) << text;
    }
    EXPECT_TRUE(BluezText::uuidFrom("not a uuid").isNull());
}

TEST(BluezText, NamesPeripheralsByTheirAddress) {
    EXPECT_EQ(BluezText::address(QBluetoothAddress(QStringLiteral("aa:bb:cc:0d:0e:0f"))), "AA:BB:CC:0D:0E:0F");
    EXPECT_EQ(BluezText::addressFrom("aa:bb:cc:0d:0e:0f"), QBluetoothAddress(QStringLiteral("AA:BB:CC:0D:0E:0F")));
    // Refused are an empty text, five octets, dashes, a digit that is not hexadecimal, and a UUID.
    for (const char* text : {"", "AA:BB:CC:DD:EE", "AA-BB-CC-DD-EE-FF", "AA:BB:CC:DD:EE:FG", "22BB746F-2BA0-7554-2D72-61646C754B27"}) {
        EXPECT_TRUE(BluezText::addressFrom(text).isNull()) << text;
    }
}
