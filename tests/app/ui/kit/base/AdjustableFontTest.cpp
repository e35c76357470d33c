/*
 * Checks how font sizes grow with the canvas display mode, first for single numbers and then for
 * whole rich texts. The added points depend on the device, which the tests set through static
 * overrides on Device, so the fixture puts these back after each test. The rich text cases set no
 * device themselves and count on the desktop values being in force.
 */
#include "app/platform/TraitCollection.h"
#include "app/ui/kit/base/AdjustableFontShared.h"
#include "app/ui/kit/base/RichTextAdjustment.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

CanvasActivityDisplayMode mode(int value) { return static_cast<CanvasActivityDisplayMode>(value); }

class AdjustableFontTest : public ::testing::Test {
protected:
    // The overrides outlive a test, and the size rule case ends on a phone, where nothing is
    // added. Without this reset the rich text case would no longer see its 8 added points if it
    // ran afterwards.
    void TearDown() override {
        Device::setDesktopForTesting(true);
        Device::setIdiomForTesting(InterfaceIdiom::Pad);
    }
};

// Two runs of their own sizes, one bold, and a run without a size.
std::unique_ptr<QTextDocument> threeRuns() {
    // The runs cover positions 0 to 5, 6 to 12 and 13 to 16, so the positions 0, 6 and 14 used
    // below fall into the first, second and third run.
    auto text = std::make_unique<QTextDocument>();
    QTextCursor cursor(text.get());
    QTextCharFormat small;
    small.setFontPointSize(12);
    QTextCharFormat large;
    large.setFontPointSize(16);
    large.setFontWeight(QFont::Bold);
    cursor.insertText("Drive ", small);
    cursor.insertText("forward", large);
    cursor.insertText(" now", QTextCharFormat());
    return text;
}

QTextCharFormat formatAt(const QTextDocument& text, int position) {
    // QTextCursor takes only a non-const document; the cast is sound here because the cursor just
    // moves and reads.
    QTextCursor cursor(const_cast<QTextDocument*>(&text));
    cursor.setPosition(position + 1);  // the format of the character before the cursor
    return cursor.charFormat();
}

}  // namespace

TEST_F(AdjustableFontTest, SizeRuleAddsPointsByDeviceAndMode) {
    struct Case {
        bool desktop;
        InterfaceIdiom idiom;
        double split;
        double stepsOnly;
    };
    // From 14 points the desktop adds 4 in Split and 8 in StepsOnly, the tablet 2 and 4, and the
    // phone nothing.
    const Case devices[] = {
        {true, InterfaceIdiom::Pad, 18, 22},    // this build
        {false, InterfaceIdiom::Pad, 16, 18},   // a tablet
        {false, InterfaceIdiom::Phone, 14, 14}, // a phone
    };
    for (const Case& device : devices) {
        Device::setDesktopForTesting(device.desktop);
        Device::setIdiomForTesting(device.idiom);
        EXPECT_EQ(AdjustableFontShared::adjustedFontSizeFor(CanvasActivityDisplayMode::Split, 14), device.split);
        EXPECT_EQ(AdjustableFontShared::adjustedFontSizeFor(CanvasActivityDisplayMode::StepsOnly, 14), device.stepsOnly);
        // Values other than Split and StepsOnly, including ones outside the enum's usual range,
        // must leave the size as it is.
        for (int unchanged : {0, 3, -1}) EXPECT_EQ(AdjustableFontShared::adjustedFontSizeFor(mode(unchanged), 14), 14);
        // The factor form multiplies instead of adding and gives the same on every device in the
        // table: 10 * 1.25 = 12.5 and 10 * 1.5 = 15.
        EXPECT_EQ(AdjustableFontShared::adjustedScaleFactorFontSizeFor(CanvasActivityDisplayMode::Split, 10), 12.5);
        EXPECT_EQ(AdjustableFontShared::adjustedScaleFactorFontSizeFor(CanvasActivityDisplayMode::StepsOnly, 10), 15);
        EXPECT_EQ(AdjustableFontShared::adjustedScaleFactorFontSizeFor(mode(-1), 10), 10);
    }
    EXPECT_EQ(AdjustableFontShared::scaleFactor(), 1.5);
    EXPECT_EQ(AdjustableFontShared::scaleFactorSplit(), 1.25);
    EXPECT_EQ(AdjustableFontShared().origFontSize, 0);
}

TEST_F(AdjustableFontTest, RichTextGrowsRunByRunAndLeavesTheSourceAlone) {
    const std::unique_ptr<QTextDocument> source = threeRuns();
    const QString before = source->toHtml();
    const std::unique_ptr<QTextDocument> adjusted = adjustedFor(*source, CanvasActivityDisplayMode::StepsOnly);
    EXPECT_EQ(source->toHtml(), before);
    EXPECT_EQ(adjusted->toPlainText(), "Drive forward now");
    // On the desktop StepsOnly adds 8 to each run's own size: 12 becomes 20 and 16 becomes 24. A
    // second pass over the result takes the 24 to 32.
    EXPECT_EQ(formatAt(*adjusted, 0).fontPointSize(), 20);
    EXPECT_EQ(formatAt(*adjusted, 6).fontPointSize(), 24);
    EXPECT_EQ(formatAt(*adjusted, 6).fontWeight(), QFont::Bold);
    // A run without a size must not be given one, or it would stop following the document's
    // default font.
    EXPECT_FALSE(formatAt(*adjusted, 14).hasProperty(QTextFormat::FontPointSize));
    // Each run grows from its own size: applied to its result, the text grows again.
    EXPECT_EQ(formatAt(*adjustedFor(*adjusted, CanvasActivityDisplayMode::StepsOnly), 6).fontPointSize(), 32);
    EXPECT_EQ(adjustedFor(*source, mode(0))->toHtml(), before);
}

TEST_F(AdjustableFontTest, RichTextWithoutSizesOrTextComesBackEqual) {
    QTextDocument empty;
    EXPECT_TRUE(adjustedFor(empty, CanvasActivityDisplayMode::Split)->isEmpty());
    QTextDocument plain("Turn left");
    EXPECT_EQ(adjustedFor(plain, CanvasActivityDisplayMode::Split)->toHtml(), plain.toHtml());
}
