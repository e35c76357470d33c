/*
 * Takes pictures of the list's empty, sign-in and loading cells under the filter bar, in light,
 * dark and right-to-left looks, and checks texts, colours and positions. For each picture shoot()
 * builds a new window and screen, refreshes with a fixed filter, runs the callback that brings
 * about the state, and captures the window. The test then finds the live cells in the grid and
 * maps their rectangles into the window, which tells it where to look in the picture.
 */
#include "tests/app/browse/lists/ContentListRig.h"

#include "app/browse/lists/EmptyCollectionViewCell.h"
#include "app/browse/lists/LoadingCollectionViewCell.h"
#include "app/browse/lists/SignInRequiredCollectionViewCell.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "tests/support/Screenshot.h"

#include <QVBoxLayout>

namespace kuldar {
namespace {

using Section = ContentCollectionDataSource::Section;

class StateCellsLook : public test::ContentListRig {
protected:
    // The list in a window of the style and direction, under its bar, in one state.
    QImage shoot(InterfaceStyle style, Qt::LayoutDirection direction, const QString& name, const std::function<void()>& state) {
        // The screen has to go before the window. It is a child of the window from the previous
        // call, so replacing the window first would delete the screen while `screen` still owned
        // it.
        screen.reset();
        window = std::make_unique<Window>();
        // Style and direction are set before the screen is built, so its views meet them when they
        // join the window.
        window->setOverrideUserInterfaceStyle(style);
        window->setLayoutDirection(direction);
        window->resize(700, 460);
        window->setAutoFillBackground(true);
        window->setPalette(QPalette(style == InterfaceStyle::Dark ? QColor(0x12, 0x12, 0x12) : QColor(0xF5, 0xF5, 0xF5)));
        screen = std::make_unique<test::TestListScreen>();
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(screen.get());
        // The viewport paints no background of its own, so the window's colour shows behind the
        // cells.
        screen->grid->viewport()->setAutoFillBackground(false);
        cards().needFilter = true;
        // The refresh comes before the state callback, so a callback that calls finishLoad() has a
        // load to end.
        cards().refreshData(filterWith3(), false);
        state();
        return test::screenshot(*window, name);
    }
    // One sort, two grade filters and a robot: a combination for which the bar's badge reads 3.
    static FilterModel filterWith3() {
        FilterModel filter;
        filter.sortByArray.append(SortByModel(QStringLiteral("featured"), QStringLiteral("Featured")));
        filter.filterByArray = {FilterByModel("Grade 3", "grade", "3"), FilterByModel("Grade 4", "grade", "4")};
        filter.robotSelected = 4;
        return filter;
    }
    // Looks at every second pixel in both directions, which is enough for text and filled shapes
    // but can miss a line one pixel wide. One pixel within the tolerance of 14 is a match, and an
    // empty area gives false. The area is in window coordinates, as inWindow() returns it.
    static bool holds(const QImage& shot, const QRect& area, const QColor& colour) {
        for (int y = area.top(); y <= area.bottom(); y += 2)
            for (int x = area.left(); x <= area.right(); x += 2)
                if (test::colorNear(test::pixel(shot, {x, y}), colour, 14)) return true;
        return false;
    }
    // The view must be inside `window`, since mapTo() needs an ancestor as its target.
    QRect inWindow(QWidget* view) const { return QRect(view->mapTo(window.get(), QPoint(0, 0)), view->size()); }

    // Declared in the derived class, so it outlives the screen: TearDown() resets the screen
    // before the members are destroyed.
    std::unique_ptr<Window> window;
};

TEST_F(StateCellsLook, TheStateCellsUnderTheBarInBothStylesAndRightToLeft) {
    struct Look {
        InterfaceStyle style;
        Qt::LayoutDirection direction;
        QString suffix;
    };
    for (const Look& look : {Look{InterfaceStyle::Light, Qt::LeftToRight, ""}, Look{InterfaceStyle::Dark, Qt::LeftToRight, "-dark"},
                             Look{InterfaceStyle::Light, Qt::RightToLeft, "-rtl"}}) {
        const bool dark = look.style == InterfaceStyle::Dark;
        QImage shot = shoot(look.style, look.direction, "list-empty" + look.suffix, [&] {
            screen->online = false;
            cards().showNoInternet = true;
            finishLoad({});
        });
        auto* empty = contentCell<EmptyCollectionViewCell>();
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->titleLabel()->text(), "No Internet Connection");
        EXPECT_TRUE(holds(shot, inWindow(empty->titleLabel()), dark ? QColor(Qt::white) : QColor(TrovColor::quevDarkGray())));
        ASSERT_NE(bar(), nullptr);
        EXPECT_EQ(bar()->filterCount()->text(), "3");
        EXPECT_TRUE(holds(shot, inWindow(bar()->filterCountView()), TrovColor::quevBlue())) << "the badge";

        // This call destroys the previous screen, so `empty` must not be used from here on. Cells
        // and bar are looked up anew after each picture.
        shot = shoot(look.style, look.direction, "list-sign-in" + look.suffix, [&] {
            cards().logInRequired = true;
            finishLoad({});
        });
        auto* signIn = contentCell<SignInRequiredCollectionViewCell>();
        ASSERT_NE(signIn, nullptr);
        EXPECT_TRUE(holds(shot, inWindow(signIn->signInButton()), TrovColor::quevBlue())) << "the pill button";
        EXPECT_TRUE(holds(shot, inWindow(signIn->iconBackground()), TrovColor::quevStudentLightBlue()));
        // A point 12 pixels in from the left edge and halfway down, clear of the card's corners
        // and centred content, so it shows the plain card colour.
        const QColor card = test::pixel(shot, signIn->background()->mapTo(window.get(), QPoint(12, signIn->background()->height() / 2)));
        EXPECT_TRUE(test::colorNear(card, dark ? QColor(0x2C, 0x2C, 0x2E) : QColor(Qt::white))) << card.name().toStdString();

        // The load is started and not ended, which keeps the loading cell in place for the
        // picture.
        shot = shoot(look.style, look.direction, "list-loading" + look.suffix, [&] { cards().startLoading(); });
        auto* loading = contentCell<LoadingCollectionViewCell>();
        ASSERT_NE(loading, nullptr);
        EXPECT_TRUE(loading->activitySpinner()->isVisible());
        const bool rightToLeft = look.direction == Qt::RightToLeft;
        // 350 is half the window's width of 700. The search button's centre lies left of it only
        // in the right-to-left look.
        EXPECT_EQ(inWindow(bar()->searchButton()).center().x() < 350, rightToLeft) << "the bar's buttons sit at the trailing side";
    }
}

}  // namespace
}  // namespace kuldar
