// The connection screens' pure rules: tile sizes, signal bars, help models and segues, the tile
// table.
#include "app/content/robots/RobotSignalStrength.h"
#include "app/content/robots/RobotType.h"
#include "app/robot/screens/AvailableRobotCollectionViewCell.h"
#include "app/robot/screens/AvailableRobotsViewController.h"
#include "app/robot/screens/ChooseRobotLayout.h"
#include "app/robot/screens/ConnectRobotViewController.h"
#include "app/ui/kit/cells/CollectionViewFlowLayout.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kuldar;

namespace {

TEST(ChooseRobotLayout, TileSizeFollowsTheScreensShape) {
    struct Row {
        double width;
        QSizeF screen;
        double expected;
    };
    const Row rows[] = {
        {500, {540, 700}, 350},        // taller than wide: one column, at most 350
        {300, {320, 600}, 240},        // a narrow column leaves 30 on each side
        {1000, {1024, 768}, 980.0 / 3},  // three to a row
        {800, {1024, 768}, 395},       // three would be under 300: two
        {920, {920, 920}, 300},        // a square screen counts as wide; exactly 300 keeps three
    };
    for (const Row& row : rows) {
        const QSizeF size = ChooseRobotLayout::tileSize(row.width, row.screen);
        EXPECT_NEAR(size.width(), row.expected, 0.01) << row.width;
        EXPECT_EQ(size.height(), 64);
    }
    EXPECT_NEAR(ChooseRobotLayout::tileSize(1000, {1024, 768}).width(), 326.67, 0.01);
}

// The grid lays the tiles out as the size rule says: three or two to a full row, one centred column.
TEST(ChooseRobotLayout, TheGridHoldsTheColumnsOfTheRule) {
    CollectionViewFlowLayout layout;
    ChooseRobotLayout::apply(layout, 1000, {1024, 768});
    EXPECT_EQ(layout.columns(1000), 3);
    ChooseRobotLayout::apply(layout, 800, {1024, 768});
    EXPECT_EQ(layout.columns(800), 2);
    ChooseRobotLayout::apply(layout, 500, {540, 700});
    EXPECT_EQ(layout.columns(500), 1);
    EXPECT_EQ(layout.frameForItem(0, 500).center().x(), 250);
}

TEST(AvailableRobotCell, SignalBarsOfTheRover) {
    const RobotSignalStrength rover(RobotTypeQVX);
    const std::pair<int, const char*> rows[] = {
        {-50, "signal_full"}, {-55, "signal_3"}, {-61, "signal_2"}, {-66, "signal_1"}, {-70, "signal_0"}, {-90, "signal_0"},
    };
    for (const auto& [rssi, image] : rows)
        EXPECT_EQ(AvailableRobotCollectionViewCell::signalImageNameFor(rssi, rover), QString::fromLatin1(image)) << rssi;
}

TEST(ConnectRobotHelp, OnlyModelsWithHelpOfTheirOwnAreKept) {
    struct Row {
        int current;
        int requested;
        int expected;
    };
    const Row rows[] = {
        {0, 0, 0},   {0, 1, 0},   {0, 2, 0},   {5, 11, 0},  {0, 3, 3},  {0, 5, 5},
        {0, 10, 10}, {7, 12, 7}, {7, 100, 7}, {4, 2, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ConnectRobotViewController::helpRobotType(row.current, row.requested), row.expected)
            << row.current << " " << row.requested;
}

TEST(AvailableRobots, HelpSeguesByModel) {
    const std::pair<int, std::optional<QString>> rows[] = {
        {0, std::nullopt},         {1, "kuldarConnect"}, {2, "ruxelConnect"}, {3, "trovConnect"},
        {9, "trovConnect"},        {10, "qvxConnect"},   {11, std::nullopt},
    };
    for (const auto& [type, segue] : rows) EXPECT_EQ(AvailableRobotsViewController::helpSegueForType(type), segue) << type;
}

}  // namespace
