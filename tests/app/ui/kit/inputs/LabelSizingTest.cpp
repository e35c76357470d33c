/*
 * Checks the font size at which a single line of text fits a label's width. The estimate starts at
 * the label's own size and goes down in quarter points until the text fits or the floor, the size
 * times the minimum scale factor, is reached. The tests measure text independently with font
 * metrics, then check that a shrinking label draws at the estimated size. The last test is
 * separate and checks which view counts as first responder.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"

#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/Label.h"
#include "app/ui/kit/inputs/LabelTrovNative.h"
#include "app/ui/kit/inputs/ResponderFirstResponder.h"

#include <QFontMetricsF>
#include <QLineEdit>

namespace kuldar {
namespace {

using LabelSizing = test::ViewsFixture;

// Takes the font by value, so setting the size here doesn't touch the label's font.
double widthAt(const QString& text, QFont font, double size) {
    font.setPointSizeF(size);
    return QFontMetricsF(font).horizontalAdvance(text);
}

// A label of the width with a 20-point font whose text is `text`.
void prepare(Label& label, int width, const QString& text, double minimumScaleFactor) {
    // With 20 points, a scale factor of 0.5 puts the floor at 10, the number the tests below use.
    label.setFont(TrovFont::regularTrovFontOfSize(20));
    label.setText(text);
    label.setMinimumScaleFactor(minimumScaleFactor);
    label.resize(width, 30);
}

// The answer is a quarter-point step that fits, and the step above it does not.
TEST_F(LabelSizing, TheEstimateIsTheLargestQuarterStepThatFits) {
    const QString text = QStringLiteral("Management of classes");
    Label label;
    const double full = widthAt(text, TrovFont::regularTrovFontOfSize(20), 20);
    // Three quarters of the full width forces a shrink to about 15 points, clear of both the
    // starting 20 and the floor of 10, so neither limit hides the stepping.
    const int width = int(full * 0.75);
    prepare(label, width, text, 0.5);
    const double size = LabelTrovNative::approximateAdjustedSingleLineFontSizeWithCustomText(label, std::nullopt);
    EXPECT_LT(size, 20);
    EXPECT_GE(size, 10);
    // Steps are counted down from 20. A quarter is exact in binary, so the remainder can be
    // compared with zero.
    EXPECT_DOUBLE_EQ(std::fmod(20 - size, 0.25), 0.0);
    EXPECT_LE(widthAt(text, label.font(), size), width);
    // One step larger must overflow; without this, any smaller size that fits would pass as well.
    EXPECT_GT(widthAt(text, label.font(), size + 0.25), width);

    const double safer = LabelTrovNative::approximateAdjustedSingleLineFontSizeWithCustomText(label, std::nullopt, true);
    EXPECT_DOUBLE_EQ(safer, size - 0.25) << "be-safe takes one step more";
}

TEST_F(LabelSizing, NeverBelowTheFloor) {
    const QString text = QStringLiteral("A title far too long for a narrow label");
    Label label;
    prepare(label, 40, text, 0.5);
    EXPECT_DOUBLE_EQ(LabelTrovNative::approximateAdjustedSingleLineFontSizeWithCustomText(label, std::nullopt), 10);
    // The extra safety step is held at the floor too: 10 doesn't become 9.75.
    EXPECT_DOUBLE_EQ(LabelTrovNative::approximateAdjustedSingleLineFontSizeWithCustomText(label, std::nullopt, true), 10);
    // A factor of 0 would put the floor at zero points, and a width of 2 is too narrow to stop the
    // search earlier.
    label.setMinimumScaleFactor(0);
    label.resize(2, 30);
    EXPECT_DOUBLE_EQ(LabelTrovNative::approximateAdjustedSingleLineFontSizeWithCustomText(label, std::nullopt), 1.0)
        << "a scale factor of 0 stops at one point";
}

TEST_F(LabelSizing, KeepsItsSizeWithoutWidthOrText) {
    Label label;
    // No size fits a width of 0, so the label keeps its 20 points instead of dropping to the floor
    // of 10.
    prepare(label, 0, QStringLiteral("Anything at all"), 0.5);
    label.resize(0, 30);
    EXPECT_DOUBLE_EQ(LabelTrovNative::approximateAdjustedSingleLineFontSizeWithCustomText(label, std::nullopt), 20);
    Label empty;
    empty.setFont(TrovFont::regularTrovFontOfSize(20));
    empty.resize(10, 30);
    EXPECT_DOUBLE_EQ(LabelTrovNative::approximateAdjustedSingleLineFontSizeWithCustomText(empty, std::nullopt), 20);
    // A text that fits stays at its size.
    prepare(label, 500, QStringLiteral("Short"), 0.5);
    EXPECT_DOUBLE_EQ(LabelTrovNative::approximateAdjustedSingleLineFontSizeWithCustomText(label, std::nullopt), 20);
}

TEST_F(LabelSizing, ACustomTextIsWhatIsMeasured) {
    const QString word = QStringLiteral("Management");
    // Sized to 0.8 of the word alone. The label's longer text would need a much smaller size, so
    // measuring the wrong string fails the checks below.
    const int width = int(widthAt(word, TrovFont::regularTrovFontOfSize(20), 20) * 0.8);
    Label label;
    prepare(label, width, QStringLiteral("Class Management and much more text"), 0.5);
    const double forWord = LabelTrovNative::approximateAdjustedSingleLineFontSizeWithCustomText(label, word);
    EXPECT_LE(widthAt(word, label.font(), forWord), width);
    EXPECT_GT(widthAt(word, label.font(), forWord + 0.25), width);
    // By itself an empty label would keep 20 points, so getting the same answer shows that only
    // the passed text is measured.
    label.setText(QString());
    EXPECT_DOUBLE_EQ(LabelTrovNative::approximateAdjustedSingleLineFontSizeWithCustomText(label, word), forWord)
        << "the label's own text does not matter";
}

// The label draws a one-line text at the size the estimate gives.
TEST_F(LabelSizing, AShrinkingLabelDrawsAtTheEstimate) {
    Label label;
    prepare(label, 120, QStringLiteral("Management of classes"), 0.5);
    // The scale factor is already 0.5 here, but it has no effect until adjusting is switched on.
    EXPECT_DOUBLE_EQ(label.displayedPointSize(), 20) << "only when asked to shrink";
    label.setAdjustsFontSizeToFitWidth(true);
    EXPECT_DOUBLE_EQ(label.displayedPointSize(),
                     LabelTrovNative::approximateAdjustedSingleLineFontSizeWithCustomText(label, std::nullopt));
    EXPECT_LT(label.displayedPointSize(), 20);
    // Shrinking changes only the drawn size. Were it written back to the font, the next estimate
    // would start from the smaller size and the text couldn't grow again.
    EXPECT_DOUBLE_EQ(label.font().pointSizeF(), 20) << "the design font stays";
}

TEST_F(LabelSizing, TheFirstResponderIsTheFocusedView) {
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    second->setFocus();
    // Activation reaches the window through the event loop, so events must run before the focus
    // can be read.
    QApplication::processEvents();
    // Without an active window there is no focus widget to compare, so the test is skipped rather
    // than failed.
    if (!window.isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(ResponderFirstResponder::currentFirstResponder(), second);
    first->setFocus();
    EXPECT_EQ(ResponderFirstResponder::currentFirstResponder(), first);
    // Clearing the focus doesn't pass it on to the other field, so nothing holds it afterwards.
    first->clearFocus();
    EXPECT_EQ(ResponderFirstResponder::currentFirstResponder(), nullptr) << "none when no view has the focus";
    window.close();
    QApplication::processEvents();
}

}  // namespace
}  // namespace kuldar
