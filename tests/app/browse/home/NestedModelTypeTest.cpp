/*
 * Checks the fixed facts of each row kind: its number, scene, storyboard and title. One table
 * feeds one parameterized test, so every row runs as a test of its own. Equality and hashing are
 * checked apart from the table.
 */
#include "app/browse/home/NestedModel.h"

#include <gtest/gtest.h>

namespace kuldar {
namespace {

struct KindRow {
    NestedModelType type;
    int value;
    const char* scene;
    const char* storyboard;
    const char* title;
};

class NestedModelTypeTest : public ::testing::TestWithParam<KindRow> {};

TEST_P(NestedModelTypeTest, NamesItsSceneStoryboardAndTitle) {
    const KindRow& row = GetParam();
    EXPECT_EQ(int(row.type.value()), row.value);
    // The raw value is the scene's name, while value() gives the number.
    EXPECT_EQ(row.type.rawValue(), QString::fromLatin1(row.scene));
    EXPECT_EQ(row.type.storyboardName(), QString::fromLatin1(row.storyboard));
    EXPECT_EQ(row.type.title(), QString::fromLatin1(row.title));
}

// The numbers run from 0 to 6 without gaps. A kind left out of this table goes unnoticed, so a new
// kind needs its own row here.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, NestedModelTypeTest,
    ::testing::Values(
        KindRow{NestedModelType::gettingStartedActivities, 0, "GettingStartedActivities", "CollectionViews", "Getting Started"},
        KindRow{NestedModelType::featuredKuldarActivities, 1, "FeaturedActivities", "CollectionViews", "Featured Kuldar Activities"},
        KindRow{NestedModelType::featuredKuldarPrograms, 2, "FeaturedPrograms", "CollectionViews", "Featured Kuldar Programs"},
        KindRow{NestedModelType::continueRecentActivities, 3, "ContinueActivities", "CollectionViews", "Continue Your Recent Activities"},
        KindRow{NestedModelType::continueRecentPrograms, 4, "ContinuePrograms", "CollectionViews", "Continue Your Recent Programs"},
        KindRow{NestedModelType::studentMyActivities, 5, "StudentActivities", "Activities", "My Activities"},
        KindRow{NestedModelType::premiumActivities, 6, "ActivityPremium", "CollectionViews", ""}));

TEST(NestedModelTypeEquality, KindsAreEqualExactlyWhenTheirCasesAre) {
    EXPECT_TRUE(NestedModelType::equals(NestedModelType::continueRecentActivities, NestedModelType::continueRecentActivities));
    EXPECT_FALSE(NestedModelType::equals(NestedModelType::gettingStartedActivities, NestedModelType::featuredKuldarActivities));
    // The hash is that of the kind's number as a quint8, here 6, so equal kinds hash alike, as
    // QHash requires of its keys.
    EXPECT_EQ(qHash(NestedModelType(NestedModelType::premiumActivities)), ::qHash(quint8(6)));
}

}  // namespace
}  // namespace kuldar
