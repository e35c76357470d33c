/*
 * Checks the static helpers of Macros: the device answers, a number's sign, window width by
 * columns, text lookup and the key window. Two tests change state that outlives them, the Device
 * overrides and the string table in Resources, so each puts it back at its end.
 */
#include "app/platform/Resources.h"
#include "app/platform/StringTable.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/Window.h"
#include "app/foundation/core/Macros.h"
#include "app/foundation/core/TitleBar.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kuldar;

TEST(Macros, DesktopAnswersAndTheirOtherBranches) {
    EXPECT_TRUE(Macros::isIpad());
    EXPECT_FALSE(Macros::isPhone());
    EXPECT_TRUE(Macros::isMacCatalyst());
    EXPECT_EQ(Macros::heightForTitleBar(), 34);
    EXPECT_EQ(Macros::heightForStatusBar(), 0);
    EXPECT_EQ(Macros::titlebar(), nullptr);
    EXPECT_TRUE(Macros::isCameraAPIAvailable());
    EXPECT_EQ(Macros::minimumPasswordLength(), 8);
    Macros::DebugLog("nothing to see");

    Device::setIdiomForTesting(InterfaceIdiom::Phone);
    Device::setDesktopForTesting(false);
    EXPECT_FALSE(Macros::isIpad());
    EXPECT_TRUE(Macros::isPhone());
    EXPECT_FALSE(Macros::isMacCatalyst());
    EXPECT_EQ(Macros::heightForTitleBar(), 0);
    // The overrides are static, so the values the test began with go back for the tests that run
    // later.
    Device::setIdiomForTesting(InterfaceIdiom::Pad);
    Device::setDesktopForTesting(true);
}

TEST(Macros, SignCopiesTheSignBit) {
    const double infinity = std::numeric_limits<double>::infinity();
    // Negative zero is the telling row: -0.0 < 0 is false, so a comparison would give 1 where the
    // sign bit gives -1.
    const struct { double x, sign; } cases[] = {
        {2.5, 1.0}, {-3.0, -1.0}, {0.0, 1.0}, {-0.0, -1.0}, {infinity, 1.0}, {-infinity, -1.0}, {1e-300, 1.0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.x);
        EXPECT_EQ(Macros::getSign(row.x), row.sign);
    }
    EXPECT_EQ(Macros::getSign(std::copysign(std::numeric_limits<double>::quiet_NaN(), -1.0)), -1.0);
}

TEST(Macros, WindowWidthForColumns) {
    // From one column on, each further one adds 261, so eight need 366 + 7 * 261 = 2193. The first
    // adds only 256 to the 110 of an empty window.
    const struct { int columns; float width; } cases[] = {{0, 110}, {1, 366}, {2, 627}, {3, 888}, {8, 2193}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.columns);
        EXPECT_EQ(Macros::windowsWidthForColumns(row.columns), row.width);
    }
}

TEST(Macros, TextsComeFromTheStringTableElseStayAsTheyAre) {
    QTemporaryDir folder;
    QFile table(folder.filePath("de.json"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write(R"({"Settings": "Einstellungen", "Hello, %@!": "Hallo, %@!"})");
    // Closing flushes the buffered text, so that fromFile reads the whole table.
    table.close();
    Resources::setStrings(StringTable::fromFile(table.fileName()));
    EXPECT_EQ(Macros::trovString("Settings", "Title of the settings screen"), "Einstellungen");
    EXPECT_EQ(Macros::trovString("Hello, %@!", ""), "Hallo, %@!");
    EXPECT_EQ(Macros::trovString("Not in the table", "whatever"), "Not in the table");
    Resources::setStrings(StringTable());
    EXPECT_EQ(Macros::trovString("Settings"), "Settings");
}

// A critical-battery popup raised while the user works in another application must still find
// the window to appear in.
TEST(Macros, KeyWindowIsTheShownWindowEvenWithoutTheFocus) {
    EXPECT_EQ(Macros::keyWindow(), nullptr);
    Window window;
    EXPECT_EQ(Macros::keyWindow(), nullptr);
    window.show();
    EXPECT_EQ(Macros::keyWindow(), &window);

    // A plain QWidget takes the activation here, so keyWindow must neither return it nor depend on
    // which window is active.
    QWidget otherApplication;
    otherApplication.show();
    QApplication::setActiveWindow(&otherApplication);
    EXPECT_FALSE(window.isActiveWindow());
    EXPECT_EQ(Macros::keyWindow(), &window);

    window.hide();
    EXPECT_EQ(Macros::keyWindow(), nullptr);
}
