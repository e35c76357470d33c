// A class-code student's Activities page over the fake content service, the real store and the
// real managers: the rows and headers with and without Getting Started, the redraw once both rows
// reported for the refresh under way (a failing row too), closing and the setting's notice, the
// My Activities list and its source, the banner, and the nested scrolling as a table.
#include "app/content/challenges/ChallengeModel.h"
#include "app/browse/workbook/MyWorkbookCollectionViewCell.h"
#include "app/browse/home/GettingStartedActivitiesDataSource.h"
#include "app/browse/home/GettingStartedNotice.h"
#include "app/browse/home/HomeNestedContentOuterCollectionViewCell.h"
#include "app/browse/home/HomeScenes.h"
#include "app/browse/home/NestedContentHeaderReusableView.h"
#include "app/browse/lists/LoadingCollectionViewCell.h"
#include "app/classes/activities/ClassroomSectionHeaderViewController.h"
#include "app/classes/activities/NestedScrolling.h"
#include "app/classes/activities/StudentActivitiesNestedCollectionViewController.h"
#include "app/classes/activities/StudentActivitiesScenes.h"
#include "app/classes/activities/StudentActivitiesViewController.h"
#include "app/classes/activities/StudentMyActivitiesDataSource.h"
#include "app/platform/SceneRegistry.h"
#include "app/foundation/core/SettingConfigHelper.h"
#include "app/ui/kit/cells/CircleView.h"
#include "app/ui/kit/cells/RefreshControl.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/RefreshButton.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"
#include "tests/app/classes/RecordingHeaderActions.h"
#include "tests/support/Screenshot.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar::test {
namespace {

// Opens the whole Activities page on scripted service replies and checks it through its outer
// collection view, whose sections are Getting Started, unless dismissed, and the My Activities
// list. The page counts as reloaded once both rows have reported through their finishedReloading
// callbacks, so tests wait on hasReloaded before they look at cells. The dismissal setting and the
// scene registry outlive a page, and the fixture puts both back. Other tests work on one part
// alone: the data source, the banner, or the rule that decides whether page or list scrolls.
QJsonObject page(const QJsonArray& results) { return {{"results", results}, {"next", QJsonValue()}, {"count", results.size()}}; }

class StudentActivities : public ActivityListsFixture {
protected:
    void SetUp() override {
        ActivityListsFixture::SetUp();
        HomeScenes::registerScenes(SceneRegistry::shared());
        StudentActivitiesScenes::registerScenes(SceneRegistry::shared());
        QJsonArray starters;
        for (int i = 1; i <= 3; ++i) starters.append(QJsonObject{{"id", QStringLiteral("gs-%1").arg(i)}, {"name", QStringLiteral("Start %1").arg(i)}});
        service.script("GET", "/api/v2/activities/", FakeReply::json(page(starters)));
        // The challenges are empty by default; tests that need some store them or script another
        // reply.
        service.script("GET", "/api/v1/challenges/", FakeReply::json(page({})));
    }
    void TearDown() override {
        // The page goes first, while the store, the service and the scenes it uses are still
        // there. The setting is put back because some tests dismiss Getting Started and the next
        // one expects to see it.
        studentPage.reset();
        SettingConfigHelper::setHasDismissedGettingStarted(false);
        SceneRegistry::shared().clear();
        ActivityListsFixture::TearDown();
    }
    // The delegate and network checks are set before the view loads, so that the first load
    // already uses them. It returns only when the rows have reported, and a second call replaces
    // the page before.
    StudentActivitiesNestedCollectionViewController& openPage(QSize size = {1000, 900}) {
        studentPage = std::make_unique<StudentActivitiesNestedCollectionViewController>();
        studentPage->setHeaderActionDelegate(&actions);
        studentPage->gettingStartedDataSource().setNetworkCheck([] { return true; });
        studentPage->studentMyActivitiesDataSource().setNetworkCheck([] { return true; });
        studentPage->resize(size);
        studentPage->loadViewIfNeeded();
        studentPage->show();
        settleUntil([&] { return studentPage->hasReloaded(); });
        settleUntil([] { return true; });
        return *studentPage;
    }
    // Null when the section has no header on show or the view is of another class, so callers
    // should be sure of the section.
    NestedContentHeaderReusableView* header(int section) const {
        return qobject_cast<NestedContentHeaderReusableView*>(
            studentPage->outerCollectionView()->supplementaryViewForElementKind(CollectionView::elementKindSectionHeader, {section, 0}));
    }
    // Gives the cell as the collection view holds it now; null when the row is not on show. Look
    // it up again after a scroll or reload instead of keeping it.
    NestedContentOuterCollectionViewCell* rowCell(int section) const {
        return qobject_cast<NestedContentOuterCollectionViewCell*>(studentPage->outerCollectionView()->cellForItemAtIndexPath({section, 0}));
    }

    RecordingHeaderActions actions;
    std::unique_ptr<StudentActivitiesNestedCollectionViewController> studentPage;
};

TEST_F(StudentActivities, RowsAndHeadersWithAndWithoutGettingStarted) {
    for (const bool dismissed : {false, true}) {
        SCOPED_TRACE(dismissed);
        // The setting is stored before the page opens, as the page builds its sections from it.
        SettingConfigHelper::setHasDismissedGettingStarted(dismissed);
        openPage();
        const int sections = dismissed ? 1 : 2;
        EXPECT_EQ(studentPage->outerCollectionView()->numberOfSections(), sections);
        // The list is the last section: index 1 below Getting Started, index 0 when alone.
        const int list = sections - 1;
        NestedContentOuterCollectionViewCell* listCell = rowCell(list);
        ASSERT_NE(listCell, nullptr);
        // The list's row is the plain outer cell; only the Getting Started row uses the home
        // page's kind.
        EXPECT_FALSE(qobject_cast<HomeNestedContentOuterCollectionViewCell*>(listCell));
        auto* listScreen = qobject_cast<StudentActivitiesViewController*>(listCell->contentCollectionViewController());
        ASSERT_NE(listScreen, nullptr);
        EXPECT_EQ(listScreen->isEnableScrolling(), dismissed) << "the list scrolls by itself only when alone";
        EXPECT_EQ(listScreen->contentDataSource(), &studentPage->studentMyActivitiesDataSource());
        EXPECT_EQ(listCell->additionalBottomPadding, 10);
        EXPECT_EQ(header(list)->titleLabel()->text(), "My Activities");
        // The refresh button belongs to the topmost header, so the list shows it only as section
        // 0.
        EXPECT_EQ(header(list)->refreshButton()->isHidden(), list != 0);
        EXPECT_TRUE(header(list)->closeButton()->isHidden());
        if (!dismissed) {
            EXPECT_TRUE(qobject_cast<HomeNestedContentOuterCollectionViewCell*>(rowCell(0)));
            EXPECT_EQ(header(0)->titleLabel()->text(), "Getting Started");
            EXPECT_FALSE(header(0)->closeButton()->isHidden());
            EXPECT_FALSE(header(0)->refreshButton()->isHidden());
            test::screenshot(*studentPage, "student-activities");
        }
    }
}

TEST_F(StudentActivities, ALaterRefreshWaitsForBothRowsAndAFailingRowStillRedraws) {
    // The list's row now fails. That openPage still gets to a reloaded page shows that a failure
    // counts as a report.
    service.script("GET", "/api/v1/challenges/", FakeReply::serviceError(500, 0, "Broken"));
    openPage();
    EXPECT_TRUE(studentPage->hasReloaded());
    // Starts a new round, which sets hasReloaded back to false until both rows have reported
    // again.
    studentPage->refreshAllData();
    studentPage->refreshControl()->beginRefreshing();
    // The first pair of brackets fetches the callback and the second calls it, standing in for the
    // Getting Started row's report.
    studentPage->gettingStartedDataSource().finishedReloading()();
    EXPECT_FALSE(studentPage->hasReloaded()) << "one row of two";
    EXPECT_TRUE(studentPage->refreshControl()->isRefreshing());
    settleUntil([&] { return studentPage->hasReloaded(); });
    EXPECT_FALSE(studentPage->refreshControl()->isRefreshing());

    // A report after the page has gone does nothing.
    const auto report = studentPage->studentMyActivitiesDataSource().finishedReloading();
    studentPage.reset();
    report();
}

TEST_F(StudentActivities, CloseStoresTheChoiceAndTheNoticeAppliesABoolOnly) {
    openPage();
    // The count before closing is the baseline; neither closing nor the notices may raise it.
    const int requests = service.count("GET", "/api/v2/activities/");
    studentPage->pressedClose();
    EXPECT_TRUE(SettingConfigHelper::hasDismissedGettingStarted());
    EXPECT_EQ(studentPage->outerCollectionView()->numberOfSections(), 1);
    // The order matters. Closing has left one section, false brings back two, the string and the
    // missing value must leave those two as they are, and true goes down to one.
    const struct {
        QVariant value;
        int sections;
    } notices[] = {{false, 2}, {QStringLiteral("yes"), 2}, {QVariant(), 2}, {true, 1}};
    for (const auto& notice : notices) {
        QVariantMap info;
        // An invalid value stands for a notice without the key at all, not for a key with an empty
        // value.
        if (notice.value.isValid()) info.insert(GettingStartedNotice::hasDismissedGettingStartedKey, notice.value);
        NotificationCenter::defaultCenter().post(GettingStartedNotice::name, nullptr, info);
        EXPECT_EQ(studentPage->outerCollectionView()->numberOfSections(), notice.sections);
    }
    settleUntil([] { return true; });
    EXPECT_EQ(service.count("GET", "/api/v2/activities/"), requests) << "neither loads";
}

TEST_F(StudentActivities, MyActivitiesListsTheStoredChallengesOnOneSectionAndReportsEveryChange) {
    // Declared before the source, so the strip is destroyed after the source that was set up with
    // it.
    CollectionView strip;
    strip.registerClass<MyWorkbookCollectionViewCell>(MyWorkbookCollectionViewCell::reuseIdentifier);
    StudentMyActivitiesDataSource source;
    source.setupWithCollectionView(&strip);
    source.setNetworkCheck([] { return true; });
    EXPECT_EQ(source.contentSection(), 0);
    int ends = 0;
    source.setFinishedReloading([&] { ++ends; });
    source.setupWithFilterModel(*FilterModel::initMyChallengesFilter().selectedFilter);
    source.refreshData(*FilterModel::initMyChallengesFilter().selectedFilter, true);
    // While the first load runs, the section holds one item, the loading cell; it goes when the
    // source reports its end.
    EXPECT_EQ(source.numberOfItemsInSection(strip, 0), 1);
    EXPECT_TRUE(qobject_cast<LoadingCollectionViewCell*>(source.cellForItemAtIndexPath(strip, {0, 0})));
    settleUntil([&] { return ends > 0; });
    EXPECT_EQ(source.numberOfSectionsInCollectionView(strip), 1);
    EXPECT_EQ(source.numberOfItemsInSection(strip, 0), 0) << "no message when empty";

    // Taken after the first report, so the wait below needs a further one, caused by the stored
    // challenge and not by the refresh.
    const int before = ends;
    knownChallenge(QStringLiteral("ch-1"), 1);
    settleUntil([&] { return source.challenges.size() == 1; });
    settleUntil([&] { return ends > before; });
    EXPECT_TRUE(qobject_cast<MyWorkbookCollectionViewCell*>(source.cellForItemAtIndexPath(strip, {0, 0})));
}

TEST_F(StudentActivities, TheBannerGreetsAndPassesItsButtonsOn) {
    openPage();
    ClassroomSectionHeaderViewController* banner = studentPage->banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->headerLabel()->text(), "My Activities");
    EXPECT_TRUE(banner->activityCodeButton()->titleForState(Button::Normal).isEmpty());
    EXPECT_EQ(ViewLayer::of(banner->activityCodeButton()).cornerRadius(), 24.0);
    EXPECT_EQ(ViewLayer::of(banner->helloBannerBackground()).cornerRadius(), 9.0);
    banner->activityCodeButton()->click();
    banner->qrButton()->click();
    EXPECT_EQ(actions.taps, (QStringList{"activity code", "qr"}));

    for (const bool camera : {true, false}) {
        // A banner by itself, without page or delegate. The camera check is set before the view
        // loads, and the QR view is hidden when it says there is no camera.
        ClassroomSectionHeaderViewController alone;
        alone.setCameraCheck([camera] { return camera; });
        alone.loadViewIfNeeded();
        EXPECT_EQ(alone.qrView()->isHidden(), !camera);
        alone.activityCodeTapped();  // no delegate: nothing
    }
}

TEST(NestedScrollingRule, TheListTakesOverPastTheHeadersAndThePagedRow) {
    // With headers of 50 and a paged row of 300, one section gives the limit 50, its own header.
    // Two sections give 50 + 50 + 300 = 400. The limit itself already counts as past: 399 stays
    // with the page, 400 goes to the list.
    const struct {
        double offset;
        int sections;
        bool takesOver;
    } cases[] = {{0, 2, false}, {99, 1, true}, {49, 1, false}, {50, 1, true}, {399, 2, false}, {400, 2, true}, {1000, 2, true}};
    for (const auto& c : cases)
        EXPECT_EQ(NestedScrolling::listTakesOver(c.offset, c.sections, 50, 300), c.takesOver) << c.offset << " " << c.sections;
    EXPECT_TRUE(NestedScrolling::pageTakesBack(0));
    // An offset pulled beyond the top counts like the top itself.
    EXPECT_TRUE(NestedScrolling::pageTakesBack(-3));
    EXPECT_FALSE(NestedScrolling::pageTakesBack(1));
}

TEST_F(StudentActivities, ScrollingPassesToTheListAndBack) {
    // Stored before the page opens; twelve cards make the list taller than the page, which the
    // size check below depends on.
    for (int i = 1; i <= 12; ++i) knownChallenge(QStringLiteral("ch-%1").arg(i), 1);
    openPage({1000, 700});
    CollectionView& outer = *studentPage->outerCollectionView();
    settleUntil([&] { return studentPage->studentMyActivitiesDataSource().challenges.size() == 12; });
    // The row's height follows from the list's content, so the outer view has to measure again
    // once all twelve are there.
    outer.reloadData();
    settleUntil([] { return true; });
    EXPECT_EQ(studentPage->sizeForItemAtIndexPath(outer, {1, 0})->height(), outer.viewport()->height()) << "capped at the page";
    outer.setContentOffset({0, 400}, false);
    settleUntil([] { return true; });
    test::screenshot(*studentPage, "student-activities-list");
    NestedContentOuterCollectionViewCell* shown = rowCell(1);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->collectionView(), nullptr);
    // A line holds the cards that were measured for it: three at this width.
    EXPECT_EQ(shown->collectionView()->frameForItemAtIndexPath({0, 1}).top(), shown->collectionView()->frameForItemAtIndexPath({0, 0}).top());
    // Far beyond the content, to bring the page to its end, where the list takes over.
    outer.setContentOffset({0, 10000}, false);
    settleUntil([] { return true; });
    NestedContentOuterCollectionViewCell* listCell = rowCell(1);
    ASSERT_NE(listCell, nullptr);
    ASSERT_NE(listCell->collectionView(), nullptr);
    // Only one of the two scrolls at a time, so the flags are checked as a pair before and after
    // the handover.
    EXPECT_FALSE(NestedScrolling::isScrollEnabled(outer));
    EXPECT_TRUE(NestedScrolling::isScrollEnabled(*listCell->collectionView()));
    // Reports a scroll of the list by hand. The test has not moved the list from its top, so the
    // page takes the scrolling back.
    studentPage->innerScrollViewDidScroll(*listCell->collectionView());
    EXPECT_TRUE(NestedScrolling::isScrollEnabled(outer));
    EXPECT_FALSE(NestedScrolling::isScrollEnabled(*listCell->collectionView()));
}

}  // namespace
}  // namespace kuldar::test
