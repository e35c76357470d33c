/*
 * Checks which image ProgramIcons picks for a program's canvas type and virtual flag, by comparing
 * rendered pixels with the bundled images. The virtual block program is the exception, since its
 * badge is drawn, so its size and a few sample pixels are checked instead. Both tests depend on
 * the resources and the fixed screen scale that the fixture sets up first.
 */
#include "tests/app/content/edits/EditsFixture.h"

#include "app/content/edits/ProgramIcons.h"
#include "app/platform/Resources.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/MainScreen.h"

namespace kuldar {
namespace {

class ProgramIconsTest : public test::EditsTest {
protected:
    void SetUp() override {
        EditsTest::SetUp();
        Resources::use(KQ_SOURCE_RESOURCES);
        // A fixed scale of 2 makes pixel sizes predictable on any machine: 23 points become 46
        // pixels.
        MainScreen::setScaleForTesting(2);
    }
    void TearDown() override {
        // Lifts the fixed scale again so that it does not reach tests that run later.
        MainScreen::setScaleForTesting(std::nullopt);
        EditsTest::TearDown();
    }
    static ProgramModelPtr ofCanvas(int type, bool virtualEnv = false) {
        auto made = std::make_shared<ProgramModel>();
        made->setProgramTypeValue(type);
        made->setVirtualEnv(virtualEnv);
        return made;
    }
    // QImage equality also depends on the format, so both sides are brought to the same one before
    // they are compared.
    static QImage pixelsOf(const Image& image) { return image.rendered().convertToFormat(QImage::Format_ARGB32); }
};

TEST_F(ProgramIconsTest, EachCanvasHasItsBundledImages) {
    // Type 7 shows that an unknown type falls back to the block images, and the second row that
    // the virtual flag makes no difference to a draw program.
    const struct {
        int type;
        bool virtualEnv;
        const char* icon;
        const char* badge;
    } cases[] = {
        {1, false, "canvas_draw", "program_card_draw_canvas"},  {1, true, "canvas_draw", "program_card_draw_canvas"},
        {2, false, "canvas_text", "program_card_text_canvas"},  {0, false, "canvas_block", "program_card_block_canvas"},
        {7, false, "canvas_block", "program_card_block_canvas"},
    };
    for (const auto& row : cases) {
        const auto program = ofCanvas(row.type, row.virtualEnv);
        const Image icon = ProgramIcons::canvasIcon(*program);
        const Image badge = ProgramIcons::canvasBadgeIcon(*program);
        ASSERT_FALSE(icon.isNull()) << row.icon;
        ASSERT_FALSE(badge.isNull()) << row.badge;
        EXPECT_EQ(pixelsOf(icon), pixelsOf(ImageColor::bundledImageNamed(row.icon))) << row.icon;
        EXPECT_EQ(pixelsOf(badge), pixelsOf(ImageColor::bundledImageNamed(row.badge))) << row.badge;
    }
}

TEST_F(ProgramIconsTest, AVirtualBlockProgramsBadgeIsTheMarkOnAPurpleDisc) {
    const Image badge = ProgramIcons::canvasBadgeIcon(*ofCanvas(0, true));
    EXPECT_EQ(badge.size(), QSizeF(23, 23));
    EXPECT_EQ(ProgramIcons::canvasIcon(*ofCanvas(0, true)).isNull(), false);
    const QImage pixels = pixelsOf(badge);
    ASSERT_EQ(pixels.size(), QSize(46, 46));
    EXPECT_EQ(pixels.pixelColor(0, 0).alpha(), 0) << "outside the disc";
    const QColor purple = TrovColor::quevPurple();
    // The centre is at 23, so x = 4 lies 19 pixels away from it, within the disc's radius of about
    // 23.
    const QColor edge = pixels.pixelColor(4, 23);  // inside the disc, beside the mark
    // The tolerance of 2 per channel allows for rounding while drawing.
    EXPECT_NEAR(edge.red(), purple.red(), 2);
    EXPECT_NEAR(edge.green(), purple.green(), 2);
    EXPECT_NEAR(edge.blue(), purple.blue(), 2);
    const QColor mark = pixels.pixelColor(23, 10);  // the top of the white mark
    EXPECT_GT(mark.red(), 200);
    EXPECT_GT(mark.green(), 200);
}

}  // namespace
}  // namespace kuldar
