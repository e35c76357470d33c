/*
 * Drives a filter bar with presses, key strokes and direct calls, and compares what its owner
 * hears, as strings in order, with the bar's own state and look. The search runs through three
 * states: 0 is closed, 1 is open for typing and 2 is a search in force. Most tests share the bar
 * that SetUp() builds and connects to the recording owner. The last one builds its own bars, two
 * to a window, and compares colours and sampled pixels of a screenshot.
 */
#include "tests/app/browse/filters/FilterBarFixture.h"

#include "app/platform/Window.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/RefreshButton.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "tests/support/Screenshot.h"

#include <QTest>
#include <QVBoxLayout>

namespace kuldar {
namespace {

// The tests also use half of this width, 350, to tell which side of the bar a control is on.
constexpr int barWidth = 700;

class FilterBar : public test::FilterBarFixture {
protected:
    void SetUp() override {
        FilterBarFixture::SetUp();
        bar = makeBar();
        // A failed ASSERT in SetUp() returns at once and googletest then skips the test body, so a
        // null bar is never dereferenced.
        ASSERT_NE(bar, nullptr);
        bar->setFilterDelegateId(&owner);
        bar->resize(barWidth, FilterReusableView::preferredHeight);
        // isVisible() is true only for a widget whose parents are shown too, so the visibility
        // checks below depend on the bar being shown here.
        bar->show();
    }

    // Declared before the bar and therefore destroyed after it: the bar's delegate pointer stays
    // valid for as long as the bar lives. Keep this order.
    test::RecordingFilterable owner;
    std::unique_ptr<FilterReusableView> bar;
};

// The search button's machine, step by step: what the owner hears, the state, the field and the
// button's look after each press.
TEST_F(FilterBar, TheSearchButtonOpensCommitsAndClearsTheSearch) {
    struct Step {
        const char* what;
        QString typed;
        QStringList heard;
        quint64 state;
        bool fieldShown;
    };
    // The steps are one run on one bar, not separate cases: the state goes 0, 1, 0, 1, 2, 0, and
    // each step starts where the last one ended. Where a press both searches and changes the
    // state, the owner hears the search first.
    const QList<Step> steps{
        {"opens for typing", {}, {"state 1"}, 1, true},
        {"an empty field closes without a search", {}, {"state 0"}, 0, false},
        {"opens again", {}, {"state 1"}, 1, true},
        {"text commits", "robots", {"search 'robots'", "state 2"}, 2, true},
        {"the clear icon searches the empty text", {}, {"search ''", "state 0"}, 0, false},
    };
    for (const Step& step : steps) {
        owner.heard.clear();
        // An empty entry leaves the field alone. In the last step the field therefore still holds
        // "robots", and the press has to clear it by itself.
        if (!step.typed.isEmpty()) bar->searchTextField()->setText(step.typed);
        bar->searchButtonPressed();
        EXPECT_EQ(owner.heard, step.heard) << step.what;
        EXPECT_EQ(bar->searchState(), step.state) << step.what;
        EXPECT_EQ(bar->searchTextField()->isVisible(), step.fieldShown) << step.what;
        EXPECT_EQ(bar->searchFieldLeadingConstraintActive(), step.state != 0) << step.what;
        EXPECT_EQ(bar->searchButton()->isSelected(), step.state != 0) << step.what;
        // The container with the other controls is fully opaque only in state 0; it is faded out
        // while typing as well as while a search is in force.
        EXPECT_DOUBLE_EQ(ViewQuadrilateral::alpha(bar->filterContainer()), step.state == 0 ? 1.0 : 0.0) << step.what;
        // States 1 and 2 share the blue fill, so the colour tells closed from open but not typing
        // from searching.
        EXPECT_EQ(*bar->searchButton()->fillColor(), step.state == 0 ? QColor(TrovColor::quevLightGray())
                                                                      : QColor(TrovColor::quevStudentLightBlue()))
            << step.what;
    }
    EXPECT_TRUE(bar->searchTextField()->text().isEmpty()) << "closing clears the field";
}

TEST_F(FilterBar, TheReturnKeyCommitsAndTheControlsFadeInAFifthOfASecond) {
    bar->searchButtonPressed();
    // Calling last() on an empty list is not allowed, so the test stops here if opening asked for
    // no animation.
    ASSERT_FALSE(Animator::requests().isEmpty());
    EXPECT_DOUBLE_EQ(Animator::requests().last().duration, FilterReusableView::searchAnimationDuration);
    owner.heard.clear();
    bar->searchTextField()->setText("maze");
    // The key goes to the field, not to the search button. The owner hears just the search,
    // without the "state 2" that a committing button press also sends, although the bar does move
    // to state 2.
    QTest::keyClick(bar->searchTextField(), Qt::Key_Return);
    EXPECT_EQ(owner.heard, QStringList({"search 'maze'"}));
    EXPECT_EQ(bar->searchState(), 2u);
    EXPECT_FALSE(bar->searchTextField()->hasFocus());
    EXPECT_FALSE(bar->searchButton()->imageForState(Button::Selected).isNull()) << "the clear icon";
}

// A bar shown for a list searched before goes straight to state 2 with the text; closing a field
// that is already hidden changes no layout.
TEST_F(FilterBar, ResettingTheBarPutsItInTheSearchInForceOrLeavesItClosed) {
    // The bar is opened first and given its term second; the test of the bar's looks uses the same
    // order.
    bar->resetSearchBar(true);
    bar->setSearchTerm("lights");
    EXPECT_EQ(bar->searchState(), 2u);
    EXPECT_TRUE(bar->searchTextField()->isVisible());
    EXPECT_EQ(bar->searchTextField()->text(), "lights");

    bar->resetSearchBar(false);
    EXPECT_FALSE(bar->searchTextField()->isVisible());
    // The first closing may have asked for an animation. Forgetting it here means that anything
    // found afterwards comes from the second closing, where the field is already hidden.
    Animator::clearRequests();
    const QRect field = bar->searchTextField()->geometry();
    bar->resetSearchBar(false);
    EXPECT_TRUE(Animator::requests().isEmpty()) << "no animation for a hidden field";
    EXPECT_EQ(bar->searchTextField()->geometry(), field);
    // The record is not cleared anywhere in this test, so the check covers all three resets and
    // the setting of the term.
    EXPECT_TRUE(owner.heard.isEmpty()) << "resetting tells the owner nothing";
}

TEST_F(FilterBar, EveryPressGoesToTheOwnerAndABarWithoutOneForwardsNothing) {
    // Real mouse clicks show that each button is wired to its handler. Five buttons are clicked
    // but four reports are expected, because the owner does not offer the activity code until the
    // flag below is set.
    QTest::mouseClick(bar->sortButton(), Qt::LeftButton);
    QTest::mouseClick(bar->filterButton(), Qt::LeftButton);
    QTest::mouseClick(bar->qrButton(), Qt::LeftButton);
    QTest::mouseClick(bar->refreshButton(), Qt::LeftButton);
    QTest::mouseClick(bar->activityCodeButton(), Qt::LeftButton);
    EXPECT_EQ(owner.heard, QStringList({"sort", "filter", "qr", "refresh"})) << "the activity code only to an owner that takes it";
    owner.offersActivityCode = true;
    bar->activityCodeButtonPressed();
    EXPECT_EQ(owner.heard.last(), "activity code");

    bar->setFilterDelegateId(nullptr);
    owner.heard.clear();
    bar->sortButtonPressed();
    // With no owner the search still runs: the first press opens the field, and the second finds
    // it empty and closes it, which ends in state 0.
    bar->searchButtonPressed();
    bar->searchButtonPressed();
    EXPECT_TRUE(owner.heard.isEmpty());
    EXPECT_EQ(bar->searchState(), 0u);
}

TEST_F(FilterBar, SetUpNamesTheButtonsAlignsTheSortButtonAndHidesWhatIsNotThere) {
    EXPECT_EQ(bar->searchButton()->accessibleName(), "Search Content");
    EXPECT_EQ(bar->filterButton()->accessibleName(), "Filter Content");
    EXPECT_EQ(bar->qrButton()->accessibleName(), "Find Content With QR Code");
    EXPECT_TRUE(bar->activityCodeButton()->currentTitle().isEmpty());
    EXPECT_EQ(bar->sortButton()->contentEdgeInsets(), (EdgeInsets{0, 10, 0, 31}));
    EXPECT_EQ(bar->sortButton()->contentHorizontalAlignment(), Button::ContentHorizontalAlignment::Left);
    bar->setLayoutDirection(Qt::RightToLeft);
    // Right to left, the second and fourth insets change places, 10 and 31 becoming 31 and 10, so
    // the wider gap moves to the other end along with the alignment.
    EXPECT_EQ(bar->sortButton()->contentEdgeInsets(), (EdgeInsets{0, 31, 0, 10}));
    EXPECT_EQ(bar->sortButton()->contentHorizontalAlignment(), Button::ContentHorizontalAlignment::Right);
    EXPECT_GT(bar->filterContainer()->x(), barWidth / 2) << "the controls move to the right";

    // Checked before the camera is taken away; otherwise a button that had never been visible
    // would pass the next check.
    EXPECT_TRUE(bar->qrButton()->isVisible());
    bar->applyCameraAvailability(false);
    EXPECT_FALSE(bar->qrButton()->isVisible());
    bar->hideRefreshButton(true);
    bar->hideActivityCodeButton(true);
    EXPECT_FALSE(bar->refreshButton()->isVisible());
    EXPECT_FALSE(bar->activityCodeButton()->isVisible());
    // The point is given in the content view's coordinates. The sort button's point is mapped
    // there first, since (5, 5) by itself counts from that button's own corner.
    EXPECT_TRUE(bar->isTouchUpInsideSearchButton(bar->searchButton()->geometry().center()));
    EXPECT_FALSE(bar->isTouchUpInsideSearchButton(bar->sortButton()->mapTo(bar->contentView(), QPoint(5, 5))));

    // The refresh is started on the button but ended through the bar, which shows that the bar
    // passes the end on.
    bar->refreshButton()->beginRefreshing();
    bar->finishedRefreshing();
    EXPECT_TRUE(bar->refreshButton()->isEnabled()) << "the spin stops";
}

// The bar in both styles and right to left, closed with a badge of 3 and with a search in force.
TEST_F(FilterBar, TheBarLooksAsDesignedInBothStylesAndRightToLeft) {
    struct Look {
        InterfaceStyle style;
        Qt::LayoutDirection direction;
        const char* name;
        QColor background, text, border, idleFill;
    };
    // The borders run against the style: the light bar has the dark gray at half opacity and the
    // dark bar the light gray.
    QColor darkBorder = TrovColor::quevDarkGray();
    darkBorder.setAlphaF(0.5f);
    QColor lightBorder = TrovColor::quevLightGray();
    lightBorder.setAlphaF(0.5f);
    // The right-to-left entry repeats the colours of the first one, so direction alone must not
    // change any of them.
    const QList<Look> looks{
        {InterfaceStyle::Light, Qt::LeftToRight, "filter-bar", Qt::white, TrovColor::quevDarkGray(), darkBorder, TrovColor::quevLightGray()},
        {InterfaceStyle::Dark, Qt::LeftToRight, "filter-bar-dark", Qt::black, Qt::white, lightBorder, Qt::black},
        {InterfaceStyle::Light, Qt::RightToLeft, "filter-bar-rtl", Qt::white, TrovColor::quevDarkGray(), darkBorder, TrovColor::quevLightGray()},
    };
    for (const Look& look : looks) {
        Window window;
        window.setOverrideUserInterfaceStyle(look.style);
        window.setLayoutDirection(look.direction);
        // Two bars are stacked without margins or spacing, hence twice the height of one.
        window.resize(barWidth, 2 * FilterReusableView::preferredHeight);
        window.setAutoFillBackground(true);
        const bool dark = look.style == InterfaceStyle::Dark;
        window.setPalette(QPalette(dark ? QColor(0x12, 0x12, 0x12) : QColor(0xF5, 0xF5, 0xF5)));
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // release() gives up the smart pointer's ownership. Adding the bars to the column makes
        // them children of the window, which deletes them at the end of each round.
        FilterReusableView* closed = makeBar().release();
        FilterReusableView* searching = makeBar().release();
        for (FilterReusableView* each : {closed, searching}) {
            each->setFixedHeight(FilterReusableView::preferredHeight);
            column->addWidget(each);
        }
        closed->sortButton()->setTitle("Most Recent");
        closed->filterCountView()->show();
        closed->filterCount()->setText("3");
        searching->sortButton()->setTitle("Most Recent");
        searching->resetSearchBar(true);
        searching->setSearchTerm("line follower");
        // Taken after both bars are fully set up, because the pixel checks below read this image
        // and not the live widgets.
        const QImage shot = test::screenshot(window, look.name);

        EXPECT_EQ(closed->searchFieldBackgroundColor(), look.background) << look.name;
        EXPECT_EQ(closed->searchFieldTextColor(), look.text) << look.name;
        EXPECT_EQ(closed->searchFieldBorderColor(), look.border) << look.name;
        EXPECT_EQ(*closed->searchButton()->fillColor(), look.idleFill) << look.name;
        // Samples close to the button's left edge instead of its centre, so that the fill is read
        // and not the icon. The comparison allows a difference of 12.
        const QPoint inSearch = closed->searchButton()->mapTo(&window, QPoint(6, 20));
        EXPECT_TRUE(test::colorNear(test::pixel(shot, inSearch), look.idleFill, 12)) << look.name;
        const QPoint clear = searching->searchButton()->mapTo(&window, QPoint(6, 20));
        EXPECT_TRUE(test::colorNear(test::pixel(shot, clear), TrovColor::quevStudentLightBlue(), 12)) << look.name;
        // Samples 8 pixels in from the right edge of the field, to read its background.
        const QPoint inField = searching->searchTextField()->mapTo(&window, QPoint(searching->searchTextField()->width() - 8, 20));
        EXPECT_TRUE(test::colorNear(test::pixel(shot, inField), look.background, 12)) << look.name;
        const bool rightToLeft = look.direction == Qt::RightToLeft;
        // Comparing two booleans covers both directions at once: the button must be in the left
        // half when right to left and must not be there otherwise.
        EXPECT_EQ(closed->searchButton()->mapTo(&window, QPoint(0, 0)).x() < barWidth / 2, rightToLeft) << look.name;
    }
}

}  // namespace
}  // namespace kuldar
