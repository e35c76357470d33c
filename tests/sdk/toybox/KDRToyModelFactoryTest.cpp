/*
 * Pins which toy type number the standard factory maps to which class name, and that the classic
 * robot's model comes only from classicModel().
 */
#include "sdk/toybox/KDRToyModelFactory.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(KDRToyModelFactoryTest, EachToyTypeGetsItsModelsClassAndNoOtherGetsOne)
{
    const std::map<int32_t, std::string> expected{
        {1, "KDRTX4Toy"},        {4, "KDRRuxelToy"},       {5, "KDRTROVPlusToy"},   {6, "KDRM4K4Toy"},
        {8, "KDRTX5DToy"},       {9, "KDRKuldarZunoToy"},  {10, "KDRM4P7Toy"},      {13, "KDRKuldarKestToy"},
        {15, "KDRKuldarQVXToy"}, {16, "KDRKuldarLirkToy"},
    };
    const KDRToyModelFactory models = KDRToyModelFactory::standard();
    // The loop runs past both ends of the table (-1 and 0 below, 17 above), so the gaps 2, 3, 7,
    // 11, 12 and 14 must also yield null.
    for (int32_t type = -1; type <= 17; ++type) {
        SCOPED_TRACE(type);
        const KDRToyModelFactory::Model* model = models.modelForType(type);
        const auto found = expected.find(type);
        if (found == expected.end()) {
            EXPECT_EQ(model, nullptr);
        } else {
            // Asserted, not expected, because the next line dereferences the pointer.
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->className, found->second);
        }
    }
    // The classic ball robot is only ever found by the classic scan, which has a class of its own.
    ASSERT_NE(models.classicModel(), nullptr);
    EXPECT_EQ(models.classicModel()->className, "KDRKuldarToy");
}

}  // namespace
