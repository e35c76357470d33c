// The home page over the fake content service, the real store and the real managers: its rows in
// each state, the headers, hiding the getting-started row, the setting's notice, a recent list
// that empties, and the redraw once every row has reported for the refresh under way.
#include "app/browse/home/GettingStartedNotice.h"
#include "app/browse/home/HomeNestedContentOuterCollectionViewCell.h"
#include "app/browse/home/NestedContentHeaderReusableView.h"
#include "app/browse/lists/EmptyCollectionViewCell.h"
#include "app/platform/Window.h"
#include "app/foundation/core/SettingConfigHelper.h"
#include "app/ui/kit/cells/RefreshControl.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/RefreshButton.h"
#include "app/ui/popups/services/PopupService.h"
#include "tests/app/browse/home/HomePageFixture.h"
#include "tests/support/Screenshot.h"

namespace kuldar::test {
namespace {

// A managed-feature explanation that answers as the test says and counts what it was asked.
class AnsweringPopup : public PopupService {
public:
    explicit AnsweringPopup(bool managed, QList<AppConfigType>* asked) : managed_(managed), asked_(asked) {}
    PopupViewController* popup() const override { return nullptr; }
    void setPopup(PopupViewController*) override {}
    Completion completion() const override { return {}; }
    void setCompletion(Completion) override {}
    bool showWith(AppConfigType type) override {
        *asked_ << type;
        return managed_;
    }
    void show() override {}
    void dismiss() override {}

private:
    bool managed_;
    QList<AppConfigType>* asked_;
};

class HomePage : public HomePageFixture {
protected:
    void TearDown() override {
        SettingConfigHelper::setHasDismissedGettingStarted(false);
        HomePageFixture::TearDown();
    }
    NestedContentHeaderReusableView* header(int section) const {
        return qobject_cast<NestedContentHeaderReusableView*>(
            homePage->outerCollectionView()->supplementaryViewForElementKind(CollectionView::elementKindSectionHeader, {section, 0}));
    }
    // A recent program and a started activity, after the page's refresh has synchronised both lists.
    void storeRecentItems() {
        storedProgram(1);
        knownChallenge(QStringLiteral("ch-1"), 1);
    }
    HomeNestedContentOuterCollectionViewCell* rowCell(int section) const {
        return qobject_cast<HomeNestedContentOuterCollectionViewCell*>(homePage->outerCollectionView()->cellForItemAtIndexPath({section, 0}));
    }
};

TEST_F(HomePage, ShowsTheRowsOfEachState) {
    struct Case {
        const char* state;
        bool online;
        bool dismissed;
        bool recentItems;
        QStringList rows;
    };
    const Case cases[] = {
        {"offline", false, false, false, {}},
        {"getting started hidden, nothing recent", true, true, false, {"FeaturedActivities", "FeaturedPrograms"}},
        {"nothing recent", true, false, false, {"GettingStartedActivities", "FeaturedActivities", "FeaturedPrograms"}},
        {"everything",
         true,
         false,
         true,
         {"GettingStartedActivities", "FeaturedActivities", "FeaturedPrograms", "ContinuePrograms", "ContinueActivities"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        online = c.online;
        SettingConfigHelper::setHasDismissedGettingStarted(c.dismissed);
        openPage();
        if (c.recentItems) storeRecentItems();
        settleUntil([&] { return rowKinds().size() == c.rows.size(); });
        EXPECT_EQ(rowKinds(), c.rows);
        CollectionView& outer = *homePage->outerCollectionView();
        EXPECT_EQ(homePage->numberOfSectionsInCollectionView(outer), std::max<int>(c.rows.size(), 1));
    }
}

TEST_F(HomePage, OfflineShowsOneNoInternetCellUnderAnUntitledHeader) {
    online = false;
    openPage();
    CollectionView& outer = *homePage->outerCollectionView();
    EXPECT_EQ(outer.numberOfSections(), 1);
    auto* cell = qobject_cast<EmptyCollectionViewCell*>(outer.cellForItemAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->titleLabel()->text(), "No Internet Connection");
    EXPECT_EQ(*homePage->sizeForItemAtIndexPath(outer, {0, 0}), QSizeF(outer.viewport()->size()));
    ASSERT_NE(header(0), nullptr);
    EXPECT_TRUE(header(0)->titleLabel()->text().isEmpty());
    EXPECT_TRUE(header(0)->closeButton()->isHidden());
    EXPECT_FALSE(header(0)->refreshButton()->isHidden());
    ASSERT_NE(homePage->refreshControl(), nullptr);
    EXPECT_EQ(homePage->refreshControl()->tintColor(), QColor(TrovColor::quevBlue()));
    EXPECT_EQ(outer.contentInset().bottom, 10);
}

TEST_F(HomePage, EveryRowUnderItsTitleWithCloseOnGettingStartedAndRefreshOnTheFirst) {
    openPage();
    storeRecentItems();
    settleUntil([&] { return rowKinds().size() == 5; });
    homePage->outerCollectionView()->reloadData();
    settleUntil([] { return true; });
    CollectionView& outer = *homePage->outerCollectionView();
    for (int section = 0; section < 5; ++section) {
        SCOPED_TRACE(section);
        outer.scrollToItemAtIndexPath({section, 0}, CollectionView::ScrollPosition::Bottom, false);
        settleUntil([] { return true; });
        NestedContentHeaderReusableView* shown = header(section);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->titleLabel()->text(), homePage->rows().at(section).type.title());
        EXPECT_FALSE(shown->titleLabel()->text().isEmpty());
        EXPECT_EQ(shown->closeButton()->isHidden(), section != 0);
        EXPECT_EQ(shown->refreshButton()->isHidden(), section != 0);
        HomeNestedContentOuterCollectionViewCell* cell = rowCell(section);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->collectionView(), nullptr);
        const QString family = section % 2 ? "componentHorizontalScrollPink" : "componentHorizontalScrollPurple";
        EXPECT_TRUE(cell->leftPageButton()->imageForState(Button::Normal).pixels() == ImageColor::bundledImageNamed(family + "L").pixels());
        EXPECT_TRUE(cell->rightPageButton()->imageForState(Button::Normal).pixels() == ImageColor::bundledImageNamed(family + "R").pixels());
    }
    // The recent activities row is 10 points taller; a row holds its cards and the strip's insets.
    EXPECT_EQ(homePage->sizeForItemAtIndexPath(outer, {4, 0})->height() - homePage->sizeForItemAtIndexPath(outer, {1, 0})->height(), 10);
    EXPECT_EQ(homePage->sizeForItemAtIndexPath(outer, {1, 0})->width(), outer.viewport()->width());
    outer.setContentOffset({0, 0}, false);
    settleUntil([] { return true; });
    test::screenshot(*homePage, "home-page");
}

// The band under the rows' headers, the titles and the rows' own lists (screens laid in cells, no
// children of the page) follow the dark style, and a change back to the light one made while the
// page is shown.
TEST_F(HomePage, HeadersAndRowsFollowTheStyle) {
    Window window;
    window.resize(1100, 900);
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    window.show();
    openPage({1100, 900}).setParent(&window);
    homePage->show();
    settleUntil([] { return true; });
    for (const InterfaceStyle style : {InterfaceStyle::Dark, InterfaceStyle::Light}) {
        SCOPED_TRACE(int(style));
        const bool dark = style == InterfaceStyle::Dark;
        // The page and its rows are made in the dark style, which they are never handed.
        if (!dark) window.setOverrideUserInterfaceStyle(style);
        settleUntil([] { return true; });
        const QImage shot = test::screenshot(*homePage, dark ? "home-page-dark" : "home-page-light-again");
        const auto darkEnough = [&](const QColor& colour) { return dark ? colour.lightness() < 60 : colour.lightness() > 200; };
        NestedContentHeaderReusableView* first = header(0);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(darkEnough(test::pixel(shot, first->mapTo(homePage.get(), QPoint(first->width() / 2, first->height() / 2)))))
            << "the header band";
        EXPECT_FALSE(darkEnough(first->titleLabel()->palette().color(QPalette::WindowText))) << "the title";
        EXPECT_FALSE(darkEnough(first->closeButton()->tintColor())) << "the close cross";
        EXPECT_TRUE(darkEnough(homePage->palette().color(QPalette::Window))) << "round what a page lays over its list";
        CollectionView* strip = rowCell(0)->collectionView();
        EXPECT_TRUE(darkEnough(test::pixel(shot, strip->viewport()->mapTo(homePage.get(), QPoint(strip->viewport()->width() - 4, 4)))))
            << "the row's list";
    }
    homePage->setParent(nullptr);
}

TEST_F(HomePage, CloseHidesGettingStartedUnlessTheManagementControlsIt) {
    for (const bool managed : {true, false}) {
        SCOPED_TRACE(managed);
        QList<AppConfigType> asked;
        openPage();
        homePage->setPopup(std::make_unique<AnsweringPopup>(managed, &asked));
        homePage->pressedClose();
        EXPECT_EQ(asked, QList<AppConfigType>{AppConfigType::GettingStartedToggle});
        EXPECT_EQ(homePage->hasDismissedGettingStarted(), !managed);
        EXPECT_EQ(SettingConfigHelper::hasDismissedGettingStarted(), !managed);
        EXPECT_EQ(rowKinds().first(), managed ? "GettingStartedActivities" : "FeaturedActivities");
        EXPECT_EQ(homePage->outerCollectionView()->numberOfSections(), managed ? 3 : 2);
    }
}

TEST_F(HomePage, TheSettingsNoticeSetsTheFlagFromABoolOrANumberOnly) {
    openPage();
    const struct {
        QVariant value;
        bool dismissed;
    } notices[] = {{true, true}, {QStringLiteral("no"), true}, {0, false}, {QVariant(), false}, {1, true}, {false, false}};
    for (const auto& notice : notices) {
        QVariantMap info;
        if (notice.value.isValid()) info.insert(GettingStartedNotice::hasDismissedGettingStartedKey, notice.value);
        NotificationCenter::defaultCenter().post(GettingStartedNotice::name, nullptr,
                                                 info);
        EXPECT_EQ(homePage->hasDismissedGettingStarted(), notice.dismissed) << notice.value.toString().toStdString();
        EXPECT_EQ(homePage->outerCollectionView()->numberOfSections(), notice.dismissed ? 2 : 3);
    }
}

TEST_F(HomePage, ASecondRefreshWaitsForEveryRowOfItsOwn) {
    openPage();
    ASSERT_NE(header(0), nullptr);

    // Every flag is still set from the first refresh; one report of the second is not enough.
    homePage->refreshAllData();
    header(0)->refreshButton()->beginRefreshing();
    homePage->refreshControl()->beginRefreshing();
    EXPECT_FALSE(homePage->hasReloaded());
    homePage->featuredActivityDataSource().finishedReloading()();
    EXPECT_FALSE(homePage->hasReloaded());
    EXPECT_TRUE(homePage->refreshControl()->isRefreshing());
    settleUntil([&] { return homePage->hasReloaded(); });
    EXPECT_FALSE(homePage->refreshControl()->isRefreshing());
    ASSERT_NE(header(0), nullptr);
    EXPECT_TRUE(header(0)->refreshButton()->isEnabled());

    // Two refreshes overlap: the page redraws once the rows have reported for the later one.
    const int before = service.count("GET", "/api/v1/remixes/");
    homePage->refreshAllData();
    homePage->refreshAllData();
    settleUntil([&] { return homePage->hasReloaded(); });
    EXPECT_EQ(service.count("GET", "/api/v1/remixes/"), before + 2);
    // Later reports of the same refresh change nothing.
    homePage->continueActivityDataSource().finishedReloading()();
    EXPECT_TRUE(homePage->hasReloaded());
}

// Headers move from row to row and wait in the grid's pool: the first header's refresh button
// spins while the refresh begun with it is under way and stops when it ends, even when that header
// was scrolled away at the time and the first row comes back with another one.
TEST_F(HomePage, TheRefreshButtonSpinsUntilItsRefreshEndsWhereverTheFirstRowWas) {
    openPage({1100, 160});
    CollectionView& outer = *homePage->outerCollectionView();
    const auto scrollAway = [&] {
        outer.scrollToItemAtIndexPath({outer.numberOfSections() - 1, 0}, CollectionView::ScrollPosition::Bottom, false);
        ASSERT_EQ(header(0), nullptr);
    };
    const auto firstHeader = [&] {
        outer.setContentOffset({0, 0}, false);
        NestedContentHeaderReusableView* first = header(0);
        EXPECT_NE(first, nullptr);
        return first ? first->refreshButton() : nullptr;
    };
    ASSERT_NE(firstHeader(), nullptr);
    firstHeader()->click();
    ASSERT_FALSE(homePage->hasReloaded());
    scrollAway();
    RefreshButton* back = firstHeader();
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isEnabled()) << "the refresh is still under way";
    scrollAway();
    settleUntil([&] { return homePage->hasReloaded(); });
    back = firstHeader();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isEnabled());
    EXPECT_FALSE(back->isHidden());
}

// A row that could not load lets the page redraw and stays hidden: no empty grey strip.
TEST_F(HomePage, AFailingRowStillLetsThePageRedrawWithoutIt) {
    service.script("GET", "/api/v1/remixes/", FakeReply::serviceError(500, 0, "Broken"));
    openPage();
    EXPECT_TRUE(homePage->hasReloaded());
    EXPECT_TRUE(homePage->featuredProgramDataSource().hasFinishedLoading());
    EXPECT_EQ(rowKinds(), (QStringList{"GettingStartedActivities", "FeaturedActivities"}));
}

// With no row loaded, the page says why: without a configured service, that one is needed and
// how to try one; with one, that nothing could be loaded.
TEST_F(HomePage, NothingLoadedSaysWhy) {
    service.script("GET", "/api/v1/remixes/", FakeReply::serviceError(500, 0, "Broken"));
    service.script("GET", "/api/v2/activities/", FakeReply::serviceError(500, 0, "Broken"));
    for (const bool configured : {false, true}) {
        SCOPED_TRACE(configured);
        openPage();
        homePage->setServiceCheck([configured] { return configured; });
        settleUntil([&] { return homePage->hasReloaded() && rowKinds().isEmpty(); });
        ASSERT_TRUE(rowKinds().isEmpty());
        CollectionView& outer = *homePage->outerCollectionView();
        outer.reloadData();
        auto* cell = qobject_cast<EmptyCollectionViewCell*>(outer.cellForItemAtIndexPath({0, 0}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->titleLabel()->text(), configured ? "Nothing Could Be Loaded" : "No Content Service");
        EXPECT_EQ(cell->detailLabel()->text().contains("--simulated-service"), !configured);
    }
}

TEST_F(HomePage, ARecentListThatEmptiesDropsItsRowOnALaterTurn) {
    openPage();
    const ProgramModelPtr program = storedProgram(1);
    settleUntil([&] { return rowKinds().size() == 4; });
    EXPECT_EQ(homePage->outerCollectionView()->numberOfSections(), 3) << "a list with items waits for the next redraw";
    homePage->outerCollectionView()->reloadData();
    EXPECT_EQ(homePage->outerCollectionView()->numberOfSections(), 4);
    store().write([&] { store().deleteObject(program); });
    settleUntil([&] { return homePage->outerCollectionView()->numberOfSections() == 3; });
    EXPECT_EQ(rowKinds().size(), 3);

    // Once the page has gone its observations end with it.
    homePage->beginAppearanceTransition(false, false);
    homePage->endAppearanceTransition();
    storedProgram(2);
    settleUntil([&] { return rowKinds().size() == 4; });
    EXPECT_EQ(homePage->outerCollectionView()->numberOfSections(), 3);
}

}  // namespace
}  // namespace kuldar::test
