/*
 * Checks that each font accessor finds its real face, and that it falls back to the system font of
 * the same weight when the face is not registered. Which faces are there depends on the last
 * load(), as the bundle's fonts are registered with it, so every test loads the shipped resources
 * or a bundle of its own before it asks for a font.
 */
#include "tests/app/ui/kit/base/BundleFixture.h"

#include "app/ui/kit/base/TrovFont.h"

#include <QFontDatabase>
#include <QFontInfo>

using namespace kuldar;
using kuldar::test::BundleFixture;
using kuldar::test::WarningCapture;

namespace {
// Pairs an accessor with the family and weight that the font found for it must report.
struct Face {
    QFont (*font)(double);
    const char* family;  // as the font files name themselves
    int weight;
};
// Roboto comes with the system (fonts-roboto), Montserrat with the resource bundle.
const Face faces[] = {
    {TrovFont::lightTrovFontOfSize, "Roboto", QFont::Light},
    {TrovFont::regularTrovFontOfSize, "Roboto", QFont::Normal},
    {TrovFont::mediumTrovFontOfSize, "Roboto", QFont::Medium},
    {TrovFont::boldTrovFontOfSize, "Roboto", QFont::Bold},
    {TrovFont::regularTitleTrovFontOfSize, "Montserrat", QFont::Normal},
    {TrovFont::boldTitleTrovFontOfSize, "Montserrat", QFont::Bold},
    {TrovFont::blackTitleTrovFontOfSize, "Montserrat Black", QFont::Black},
};
}  // namespace

using TrovFontTest = BundleFixture;

TEST_F(TrovFontTest, EveryFaceIsFoundByItsName) {
    ASSERT_TRUE(loadShipped());
    for (const Face& face : faces) {
        const QFont font = face.font(17.5);
        // QFont repeats what was asked for, while QFontInfo tells which font was really matched.
        // Only the latter would show that another family was put in place of a missing one.
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), face.family) << face.family << " " << face.weight;
        EXPECT_EQ(info.weight(), face.weight) << face.family;
        EXPECT_FALSE(info.italic());
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 17.5);
    }
    EXPECT_TRUE(TrovFont::fontWithName("Montserrat-Bold", 12));
    EXPECT_FALSE(TrovFont::fontWithName("Montserrat-Thin", 12));
    // Lookup goes by the name of a face, so a bare family name finds nothing even though its faces
    // are installed.
    EXPECT_FALSE(TrovFont::fontWithName("Roboto", 12));
}

TEST_F(TrovFontTest, FaceNotRegisteredFallsBackToTheSystemFontOfItsWeightUntilItIs) {
    makeEmptyBundle();
    ASSERT_TRUE(load());
    // An earlier test may have loaded the shipped fonts in the same process, so this also needs
    // the load of an empty bundle to take them away again.
    EXPECT_FALSE(TrovFont::fontWithName("Montserrat-Bold", 20));
    const QFont fallback = TrovFont::boldTitleTrovFontOfSize(20);
    EXPECT_EQ(fallback, TrovFont::systemFontOfSize(20, QFont::Bold));
    EXPECT_EQ(fallback.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    EXPECT_EQ(fallback.weight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(fallback.pointSizeF(), 20);
    EXPECT_EQ(TrovFont::blackTitleTrovFontOfSize(9).weight(), QFont::Black);

    ASSERT_TRUE(loadShipped());  // nothing was cached
    EXPECT_EQ(QFontInfo(TrovFont::boldTitleTrovFontOfSize(20)).family(), "Montserrat");
}

TEST_F(TrovFontTest, UnreadableFontFileIsReportedOnceAndItsTextsTakeTheSystemFont) {
    writeBundleFile("fonts/Montserrat-Bold.ttf", "not a font");
    // A file that is no font by its name must be passed over quietly: the count of one below is
    // for the broken .ttf alone, and the second count shows that the warning names it.
    writeBundleFile("fonts/OFL.txt", "licence text, not a font");
    WarningCapture capture;
    ASSERT_TRUE(load());
    EXPECT_EQ(capture.count("font file"), 1);
    EXPECT_EQ(capture.count("Montserrat-Bold.ttf"), 1);
    EXPECT_EQ(TrovFont::boldTitleTrovFontOfSize(20), TrovFont::systemFontOfSize(20, QFont::Bold));
}

TEST_F(TrovFontTest, ZeroSizeLeavesTheDefaultSize) {
    ASSERT_TRUE(loadShipped());
    WarningCapture capture;
    const QFont font = TrovFont::boldTitleTrovFontOfSize(0);
    EXPECT_EQ(font.pointSizeF(), QFont(font.family()).pointSizeF());
    EXPECT_GT(font.pointSizeF(), 0);
    // Qt warns when a font is given a point size of zero, so an empty capture shows that the zero
    // is not handed on to it.
    EXPECT_TRUE(capture.warnings().isEmpty());
}
