/*
 * Pins the characteristic hash to one known value in either letter case, and to 0 for both empty
 * and null text.
 */
#include "link/platform/Bthp.h"

#include <gtest/gtest.h>

TEST(CharacteristicHash, IgnoresLetterCaseAndMatchesKnownValues) {
    EXPECT_EQ(Bthp_characteristicHash(""), 0u);
    EXPECT_EQ(Bthp_characteristicHash("ABC"), 0x9098u);
    EXPECT_EQ(Bthp_characteristicHash("abc"), 0x9098u);
    EXPECT_EQ(Bthp_characteristicHash("22bb746f-2bbd-7554-2d72-61646c754b27"),
              Bthp_characteristicHash("22BB746F-2BBD-7554-2D72-61646C754B27"));
    EXPECT_EQ(Bthp_characteristicHash(nullptr), 0u);
}
