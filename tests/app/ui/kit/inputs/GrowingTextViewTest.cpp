/*
 * Checks how a text view rewrites its equal-height constraint to fit its content, within optional
 * lower and upper bounds. Most tests use a subclass with a fitting height they set by hand, so the
 * numbers don't depend on fonts; one uses real text. The order matters: constraints are added,
 * then associated with the view, and after that a layout pass measures the fit, moves the height
 * and tells the delegate if it changed.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"

#include "app/ui/kit/inputs/GrowingTextView.h"

#include <QScrollBar>
#include <QTextCursor>

#include <optional>

namespace kuldar {
namespace {

// A text view whose fitting height the test sets.
class FixedFitTextView : public GrowingTextView {
public:
    // Starts equal to the default height in constrain(), so nothing changes until a test sets
    // another fit.
    double fit = 100;
    // The text has no influence here: the width comes back as given and the height is whatever the
    // test set.
    QSizeF sizeThatFits(const QSizeF& size) const override { return {size.width(), fit}; }
};

// The QObject base lets the counter's deletion be noticed, which the test that deletes its
// delegate relies on.
struct GrowthCounter : public QObject, public GrowingTextViewDelegate {
    int grew = 0;
    void textViewDidGrow() override { ++grew; }
};

using Constraint = SizeConstraint;

// Adds the height constraints first and associates them last, since the view can only pick up
// those that exist by then. A nullopt bound adds no constraint, which leaves that side open.
void constrain(GrowingTextView& view, std::optional<double> minimum, std::optional<double> maximum, double height = 100) {
    Constraint::add(&view, Constraint::Attribute::Height, Constraint::Relation::Equal, height);
    if (maximum) Constraint::add(&view, Constraint::Attribute::Height, Constraint::Relation::LessThanOrEqual, *maximum);
    if (minimum) Constraint::add(&view, Constraint::Attribute::Height, Constraint::Relation::GreaterThanOrEqual, *minimum);
    view.associateConstraints();
}

using GrowingText = test::ViewsFixture;

// The maximum is applied first: a fit of 300 within 60 and 200 gives 200. With a minimum of 250
// over a maximum of 200, a fit of 40 stays 40 after the maximum and then rises to 250; the other
// order would end at 200.
TEST_F(GrowingText, TheFitIsClampedByTheMaximumThenTheMinimum) {
    struct Case {
        double fit;
        std::optional<double> minimum;
        std::optional<double> maximum;
        double height;
    };
    const Case cases[] = {
        {40, 60, 200, 60},   {300, 60, 200, 200}, {120, 60, 200, 120},
        {40, 250, 200, 250},  // the minimum wins when the two cross
        {300, std::nullopt, std::nullopt, 300},
    };
    for (const Case& c : cases) {
        FixedFitTextView view;
        view.resize(200, 100);
        constrain(view, c.minimum, c.maximum);
        view.fit = c.fit;
        view.layoutIfNeeded();
        EXPECT_EQ(view.heightConstraint()->constant(), c.height) << "fit " << c.fit;
        EXPECT_EQ(view.height(), int(c.height)) << "fit " << c.fit;
    }
}

TEST_F(GrowingText, TellsAndScrollsOnlyWhenTheHeightChanges) {
    FixedFitTextView view;
    GrowthCounter counter;
    view.setGrowingDelegate(&counter);
    view.resize(200, 100);
    constrain(view, 40, 120);
    view.setPlainText(QStringLiteral("line\n").repeated(40));
    // 80 lies between the bounds 40 and 120 and differs from the starting 100, so this layout
    // makes exactly one change.
    view.fit = 80;
    view.layoutIfNeeded();
    EXPECT_EQ(counter.grew, 1);
    view.show();  // a hidden text view keeps no scroll range
    QApplication::processEvents();
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    ASSERT_GT(view.verticalScrollBar()->value(), 0);

    // The fit is still 80, so neither this layout nor the typing below may notify or move the
    // scroll position.
    view.layoutIfNeeded();
    QTextCursor typing(view.document());
    typing.movePosition(QTextCursor::End);
    typing.insertText(QStringLiteral("more"));
    EXPECT_EQ(counter.grew, 1) << "typing that keeps the height tells nobody";
    EXPECT_GT(view.verticalScrollBar()->value(), 0) << "nor scrolls";

    // A change from 80 to 60 is again within the bounds; it notifies a second time and puts the
    // text back at the top.
    view.fit = 60;
    view.layoutIfNeeded();
    EXPECT_EQ(counter.grew, 2) << "shrinking counts too";
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

TEST_F(GrowingText, GrowsWithRealTextLineByLine) {
    GrowingTextView view;
    GrowthCounter counter;
    view.setGrowingDelegate(&counter);
    // Starts below the minimum, so the first layout already raises the height from 10 to 40 and
    // counts as one change.
    view.resize(240, 10);
    constrain(view, 40, 400, 10);
    view.layoutIfNeeded();
    const double empty = view.heightConstraint()->constant();
    EXPECT_EQ(empty, 40) << "an empty view stands at its minimum";
    // No layout call follows: changing the text must be enough to measure again and update the
    // constraint.
    view.setPlainText(QStringLiteral("one\ntwo\nthree\nfour"));
    const double four = view.heightConstraint()->constant();
    EXPECT_GT(four, empty);
    view.setPlainText(QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix\nseven\neight"));
    EXPECT_GT(view.heightConstraint()->constant(), four);
    EXPECT_EQ(view.height(), int(view.heightConstraint()->constant()));
    view.setPlainText(QStringLiteral("line\n").repeated(200));
    EXPECT_EQ(view.heightConstraint()->constant(), 400);
    // The four changes are 10 to 40, 40 to four lines, four to eight lines, and eight lines to the
    // maximum of 400.
    EXPECT_EQ(counter.grew, 4) << "once for each new height";
}

// A lower bound alone gives the view no constant to rewrite, so a fit of 300 leaves the height at
// 100 and the delegate untold.
TEST_F(GrowingText, WithoutAnEqualHeightNothingMoves) {
    FixedFitTextView view;
    GrowthCounter counter;
    view.setGrowingDelegate(&counter);
    view.resize(200, 100);
    Constraint::add(&view, Constraint::Attribute::Height, Constraint::Relation::GreaterThanOrEqual, 60);
    view.associateConstraints();
    view.fit = 300;
    view.layoutIfNeeded();
    EXPECT_EQ(view.height(), 100);
    EXPECT_EQ(counter.grew, 0);
}

TEST_F(GrowingText, AGoneDelegateIsNotTold) {
    FixedFitTextView view;
    auto* counter = new GrowthCounter;
    view.setGrowingDelegate(counter);
    view.resize(200, 100);
    constrain(view, std::nullopt, std::nullopt);
    // Deleted before the fit changes, so the layout below has a new height to report and nobody to
    // report it to. It must still apply the 150, which no bound limits here.
    delete counter;
    view.fit = 150;
    view.layoutIfNeeded();
    EXPECT_EQ(view.heightConstraint()->constant(), 150);
    EXPECT_EQ(view.growingDelegate(), nullptr);
}

}  // namespace
}  // namespace kuldar
