#include "app/foundation/util/JsonValueTransformer.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kuldar;

TEST(JsonValueTransformer, ColoursReadFromHexText) {
    const std::pair<const char*, std::optional<QColor>> rows[] = {
        {"#00B2E3", QColor(0, 178, 227)},
        {"00B2E3", QColor(0, 178, 227)},
        {"0x00b2e3", QColor(0, 178, 227)},
        {"##0085CA", QColor(0, 0x85, 0xCA)},
        {"#FFF", QColor(0, 0x0F, 0xFF)},     // the low bytes of the number read
        {"#12zz", QColor(0, 0, 0x12)},       // reading stops at the first other character
        {"#FFFFFFFFFFFF", QColor(255, 255, 255)},
        {"#zz", std::nullopt},
        {"", std::nullopt},
        {"0x", QColor(0, 0, 0)},  // the "0" before the "x" is a digit
    };
    for (const auto& [text, colour] : rows) EXPECT_EQ(JsonValueTransformer::colorFromString(text), colour) << text;
}

// Each component x 255 cut toward zero: a colour written and read back stays the same colour,
// and stored files keep the texts they always had.
TEST(JsonValueTransformer, ColoursWrittenAsTheirBytesCutTowardZero) {
    const std::pair<QColor, const char*> rows[] = {
        {QColor(0, 178, 227), "#00B2E3"},
        {QColor::fromRgbF(0.196f, 0.196f, 0.196f), "#313131"},
        {QColor::fromRgbF(0.999f, 0.999f, 0.999f), "#FEFEFE"},
        {QColor::fromRgbF(1, 0, 0.5f), "#FF007F"},
    };
    for (const auto& [colour, text] : rows) EXPECT_EQ(JsonValueTransformer::jsonFromColor(colour), text) << text;
    EXPECT_EQ(JsonValueTransformer::colorFromString(JsonValueTransformer::jsonFromColor(QColor(1, 91, 126))), QColor(1, 91, 126));
}

TEST(JsonValueTransformer, DatesRoundTripInGmt) {
    const QDateTime date(QDate(2024, 3, 31), QTime(2, 30, 0), Qt::UTC);  // an hour some clocks skip
    EXPECT_EQ(JsonValueTransformer::jsonFromDate(date), "2024-03-31 02:30:00");
    EXPECT_EQ(JsonValueTransformer::dateFromString("2024-03-31 02:30:00"), date);
    const QString text = JsonValueTransformer::jsonFromDate(*JsonValueTransformer::dateFromString("1999-12-31 23:59:59"));
    EXPECT_EQ(text, "1999-12-31 23:59:59");
    const QDateTime elsewhere(QDate(2024, 1, 1), QTime(1, 0), QTimeZone(3600));
    EXPECT_EQ(JsonValueTransformer::jsonFromDate(elsewhere), "2024-01-01 00:00:00");
    for (const char* other : {"2024-03-31T02:30:00", "2024-02-30 10:00:00", "2024-03-31 02:30", "", "yesterday"})
        EXPECT_EQ(JsonValueTransformer::dateFromString(other), std::nullopt) << other;
}
