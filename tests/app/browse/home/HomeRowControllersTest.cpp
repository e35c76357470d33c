// The home rows' controllers made from their scenes inside a home row cell: the page's source on a
// sideways strip laid out by the row cell, the see-more jumps, taps reaching the list screens they
// derive from, a program card opening its details, the recent activities row's taller cards and
// its load after a sync only; the row cell's arrows at the start, middle and end of a row; a cell
// hosting a child screen.
#include "app/content/challenges/ChallengeModel.h"
#include "app/browse/home/CellHostedController.h"
#include "app/browse/home/ContinueActivitiesCollectionViewController.h"
#include "app/browse/home/FeaturedActivitiesCollectionViewController.h"
#include "app/browse/home/HomeNestedContentOuterCollectionViewCell.h"
#include "app/browse/lists/ContentCollectionDataSource.h"
#include "app/browse/lists/ProgramDetailsScreen.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/views/Button.h"
#include "tests/app/browse/home/HomePageFixture.h"

#include <QScopeGuard>

namespace kuldar::test {
namespace {

// Identifiers count from 1 while items count from 0, so the card at item 0 is "a-1" and the last
// of nine, item 8, is "a-9". The models go straight into a source's list, without a request or a
// write to the store.
QList<ActivityModelPtr> someActivities(int count) {
    QList<ActivityModelPtr> made;
    for (int i = 1; i <= count; ++i) {
        auto activity = std::make_shared<ActivityModel>();
        activity->setIdentifier(QStringLiteral("a-%1").arg(i));
        activity->setName(QStringLiteral("Activity %1").arg(i));
        made << activity;
    }
    return made;
}

// Numbered in the same way: the card at item 1 is "p-2", which the details test relies on.
QList<ProgramModelPtr> somePrograms(int count) {
    QList<ProgramModelPtr> made;
    for (int i = 1; i <= count; ++i) {
        auto program = std::make_shared<ProgramModel>();
        program->setIdentifier(QStringLiteral("p-%1").arg(i));
        program->setTitle(QStringLiteral("Program %1").arg(i));
        made << program;
    }
    return made;
}

// Stands for the program details screen: what the row hands it.
class ProgramDetailsStandIn : public AppViewController, public ProgramDetailsScreen {
public:
    // Keeps what the row hands over, so that a test can wait for it and compare its identifier.
    void setContent(const ContentModelPtr& value) override { content = value; }
    void setIsMyPrograms(bool) override {}
    ContentModelPtr content;
};

// One row cell that a test may set up several times with different rows. The usual path is
// setup(), then a tap through select() or the cell itself, then a look at the jumps the navigation
// has recorded or at the row's controller.
class HomeRows : public HomePageFixture {
protected:
    void SetUp() override {
        HomePageFixture::SetUp();
        // The width decides how many cards are in view. The arrow tests need a strip that two
        // cards fit into and ten do not.
        cell.resize(1000, 360);
        cell.show();
    }
    // Asked of the cell each time and not kept, because each setup can put the controller of
    // another row type in the cell.
    ContentCollectionViewController* row() const { return cell.contentCollectionViewController(); }
    void setup(NestedModelType type, ContentCollectionDataSource* source, NavContainerDelegate* nav, int index = 0) {
        // The network check is replaced before the cell gets the source, so the result does not
        // hang on the machine's own connection.
        source->setNetworkCheck([] { return true; });
        cell.setupWithModel(NestedModel::create(type, source), nav, index, true);
        settleUntil([] { return true; });
    }
    // Goes straight to the controller's delegate, so a test can also pick an item past the last
    // card, as the see-more test does.
    void select(int item) { row()->delegate()->didSelectItemAtIndexPath(IndexPath{0, item}); }
    // Sorted, since the tests read first() and last() as the two ends of what is in view.
    // Everything lies in section 0, so the item alone decides the order.
    QList<IndexPath> visible() const {
        QList<IndexPath> shown = cell.collectionView()->visibleIndexPaths();
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    // A member of the fixture, so it is destroyed after the sources and windows, which are locals
    // of the test bodies.
    HomeNestedContentOuterCollectionViewCell cell;
};

TEST_F(HomeRows, SeeMoreCardsJumpToTheirRowsFullListAndNothingBeyond) {
    FeaturedActivityDataSource featuredActivities;
    featuredActivities.activities = someActivities(9);
    FeaturedProgramDataSource featuredPrograms;
    featuredPrograms.programs = somePrograms(9);
    ContinueActivityDataSource continueActivities;
    continueActivities.challenges = {knownChallenge("ch-1", 1), knownChallenge("ch-2", 1)};
    ContinueProgramDataSource continuePrograms;
    continuePrograms.programs = somePrograms(5);
    // The see-more card follows the content, so its item equals the number of content cards: with
    // nine activities at items 0 to 8 it is item 9. The jump is the pair the navigation must
    // record for it.
    const struct {
        NestedModelType type;
        ContentCollectionDataSource* source;
        int items;
        QPair<int, int> jump;
    } rows[] = {
        {NestedModelType::featuredKuldarActivities, &featuredActivities, 9, {2, 8}},
        {NestedModelType::featuredKuldarPrograms, &featuredPrograms, 9, {3, 12}},
        {NestedModelType::continueRecentActivities, &continueActivities, 2, {2, 7}},
        {NestedModelType::continueRecentPrograms, &continuePrograms, 5, {3, 11}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type.rawValue().toStdString());
        // The navigation belongs to the fixture and keeps its record between rounds. Without the
        // clear, the second row would be compared with the first row's jump as well.
        navigation.jumps.clear();
        setup(r.type, r.source, &navigation);
        ASSERT_NE(row(), nullptr);
        EXPECT_EQ(row()->contentDataSource(), r.source);
        EXPECT_EQ(row()->sceneIdentifier(), r.type.rawValue());
        // Two picks, one on the see-more item and one just past it, must leave exactly one jump.
        select(r.items);
        select(r.items + 1);
        EXPECT_EQ(navigation.jumps, (QList<QPair<int, int>>{r.jump}));
        // Without a navigation the see-more card does nothing.
        setup(r.type, r.source, nullptr);
        select(r.items);
        // The one jump left is that of the first pick, as the list was not cleared after it. A
        // jump made without a navigation would make it two.
        EXPECT_EQ(navigation.jumps.size(), 1);
    }
}

TEST_F(HomeRows, AnActivityCardReachesTheActivityListUnchanged) {
    FeaturedActivityDataSource featured;
    featured.activities = someActivities(9);
    setup(NestedModelType::featuredKuldarActivities, &featured, &navigation);
    auto* activities = qobject_cast<FeaturedActivitiesCollectionViewController*>(row());
    ASSERT_NE(activities, nullptr);
    ASSERT_TRUE(activities->activities());
    EXPECT_EQ(activities->activities()->size(), 9);
    // The first and the last of the nine activities; item 9 would be the see-more card.
    for (const int item : {0, 8}) {
        // The row cell passes the strip's taps on; the filter bar's rule for section 0 does not apply.
        cell.didSelectItemAtIndexPath(*cell.collectionView(), IndexPath{0, item});
        ASSERT_TRUE(activities->currentSelectedIndexPath());
        EXPECT_EQ(*activities->currentSelectedIndexPath(), (IndexPath{0, item}));
    }
    EXPECT_TRUE(navigation.jumps.isEmpty());

    // The loading card opens nothing.
    featured.startLoading();
    // The source still holds its nine activities, but after startLoading() item 0 is the loading
    // card.
    cell.collectionView()->reloadData();
    settleUntil([] { return true; });
    cell.didSelectItemAtIndexPath(*cell.collectionView(), IndexPath{0, 0});
    // Item 8 is left from the loop above. The tap was on item 0, so a tap that got through would
    // show here as a changed selection.
    EXPECT_EQ(*activities->currentSelectedIndexPath(), (IndexPath{0, 8}));
}

// Four programs make four items and no see-more card, so the loop taps everything the row shows.
TEST_F(HomeRows, ARowWithoutSeeMoreNeverJumps) {
    ContinueProgramDataSource recent;
    recent.programs = somePrograms(4);
    setup(NestedModelType::continueRecentPrograms, &recent, &navigation);
    EXPECT_EQ(cell.collectionView()->numberOfItemsInSection(0), 4);
    for (int item = 0; item < 4; ++item) select(item);
    EXPECT_TRUE(navigation.jumps.isEmpty());
}

TEST_F(HomeRows, AProgramCardOpensThatProgramsDetails) {
    // A QPointer turns null when its object is deleted, so the second round cannot read a screen
    // that the first round's dismissal has destroyed.
    QPointer<ProgramDetailsStandIn> details;
    SceneRegistry::shared().registerScene(Storyboard::mainName, ContentCollectionViewController::programDetailsScene, [&details] {
        details = new ProgramDetailsStandIn;
        return new DrawerNavigationController(details, 600);
    });
    // The details are presented over the window the row lies in.
    Window window;
    auto* page = new ViewController;
    window.setRootViewController(page);
    window.resize(1000, 360);
    cell.setParent(page);
    window.show();
    // The cell is a fixture member, but a Qt parent deletes its children. It therefore has to
    // leave the page before the window goes. The guard is declared after the window, so it runs
    // first, also when an ASSERT returns early.
    const auto leave = qScopeGuard([&] { cell.setParent(nullptr); });
    FeaturedProgramDataSource featured;
    featured.programs = somePrograms(9);
    ContinueProgramDataSource recent;
    recent.programs = somePrograms(5);
    const struct {
        NestedModelType type;
        ContentCollectionDataSource* source;
    } rows[] = {{NestedModelType::featuredKuldarPrograms, &featured}, {NestedModelType::continueRecentPrograms, &recent}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type.rawValue().toStdString());
        setup(r.type, r.source, &navigation);
        r.source->stopLoadingWithError(std::nullopt, true);  // the page's load of the row ends with them
        // As a click on the strip's second card reaches the row.
        cell.didSelectItemAtIndexPath(*cell.collectionView(), IndexPath{0, 1});
        // Waits for the content and not just for the screen, because the screen exists before the
        // row has handed it anything.
        settleUntil([&] { return details && details->content; });
        ASSERT_NE(details, nullptr);
        ASSERT_NE(details->content, nullptr);
        EXPECT_EQ(details->content->identifier(), "p-2");
        // The first row's details have to be gone before the next round sets the same cell up with
        // another row and presents again.
        row()->dismiss(false);
        settleUntil([&] { return !row()->presentedViewController(); });
    }
    EXPECT_TRUE(navigation.jumps.isEmpty());
}

TEST_F(HomeRows, TheRowCellLaysOutTheStripAndRecentActivitiesAreTaller) {
    FeaturedActivityDataSource featured;
    featured.activities = someActivities(3);
    setup(NestedModelType::featuredKuldarActivities, &featured, &navigation);
    EXPECT_EQ(cell.additionalBottomPadding, 0);
    // Copied before the second setup, which reuses the cell and lays its strip out anew. toSize()
    // in the comparison rounds the fractional size to whole pixels, as the frame is a QRect.
    const QRect featuredCard = cell.collectionView()->frameForItemAtIndexPath({0, 0});
    EXPECT_EQ(featuredCard.size(), cell.sizeForItemAtIndexPath(*cell.collectionView(), {0, 0})->toSize()) << "the row cell answers the strip";
    EXPECT_EQ(featuredCard.left(), 10);

    ContinueActivityDataSource recent;
    recent.challenges = {knownChallenge("ch-1", 1)};
    setup(NestedModelType::continueRecentActivities, &recent, &navigation);
    EXPECT_EQ(cell.additionalBottomPadding, 10);
    // Both cards are measured in the same cell at the same size, so the 10 points of additional
    // padding are the whole difference.
    EXPECT_EQ(cell.collectionView()->frameForItemAtIndexPath({0, 0}).height(), featuredCard.height() + 10);
    EXPECT_EQ(cell.collectionView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(HomeRows, RecentActivitiesLoadOnlyOnceTheWorkbooksSyncHasEnded) {
    ContinueActivityDataSource recent;
    recent.setupWithFilterModel(FilterModel::initContinueChallengesFilter());
    // Counted after the filter is set and before the row is set up, so the first comparison covers
    // the setup alone.
    const int before = service.count("GET", "/api/v1/challenges/");
    setup(NestedModelType::continueRecentActivities, &recent, &navigation);
    auto* activities = qobject_cast<ContinueActivitiesCollectionViewController*>(row());
    ASSERT_NE(activities, nullptr);
    EXPECT_EQ(service.count("GET", "/api/v1/challenges/"), before) << "the page loads its rows";
    // The flag allows one load: refreshDataFromAPI() clears it and sends a request. The second
    // call below finds it cleared, so the count stays at one more than before.
    activities->shouldRefreshData = true;
    activities->refreshDataFromAPI();
    EXPECT_FALSE(activities->shouldRefreshData);
    settleUntil([&] { return service.count("GET", "/api/v1/challenges/") == before + 1; });
    activities->refreshDataFromAPI();
    settleUntil([] { return true; });
    EXPECT_EQ(service.count("GET", "/api/v1/challenges/"), before + 1);
}

TEST_F(HomeRows, AControllerNeverSetUpShowsNothing) {
    // Built directly, without a scene or a row cell, so it has no source. Loading its view, asking
    // for its activities and tapping it must all cope with that.
    FeaturedActivitiesCollectionViewController alone;
    alone.loadViewIfNeeded();
    EXPECT_EQ(alone.contentDataSource(), nullptr);
    EXPECT_FALSE(alone.activities());
    alone.didSelectItemAtIndexPath(IndexPath{0, 0});
    EXPECT_TRUE(navigation.jumps.isEmpty());
}

// A featured row of nine activities and the see-more card, about four cards in view.
TEST_F(HomeRows, ArrowsShowWhereMoreCardsLieAndPageByTheCardsInView) {
    FeaturedActivityDataSource featured;
    featured.activities = someActivities(9);
    setup(NestedModelType::featuredKuldarActivities, &featured, &navigation, 1);
    Button* left = cell.leftPageButton();
    Button* right = cell.rightPageButton();
    EXPECT_EQ(left->accessibleName(), "Cycle Through Content Left");
    EXPECT_EQ(right->accessibleName(), "Cycle Through Content Right");
    EXPECT_TRUE(left->isHidden());
    EXPECT_FALSE(right->isHidden());

    // Right: the last card in view becomes the first; the middle shows both arrows.
    const IndexPath lastShown = visible().last();
    // The last card in view was noted before the press, since it has to be compared with the first
    // one once the strip has moved.
    cell.pressedRightPageButton();
    EXPECT_EQ(visible().last(), lastShown) << "the strip moves on a later turn";
    settleUntil([&] { return visible().first() == lastShown; });
    EXPECT_FALSE(left->isHidden());
    EXPECT_FALSE(right->isHidden());
    // Pages on until the right arrow goes. With exactly four cards in view the strip would show
    // items 0 to 3, then 3 to 6, then 6 to 9. The last step may stop at the end of the strip
    // before the noted card becomes the first, so reaching item 9, the see-more card, also ends
    // the wait.
    while (!right->isHidden()) {
        const IndexPath last = visible().last();
        cell.pressedRightPageButton();
        settleUntil([&] { return visible().first() == last || visible().last().row == 9; });
    }
    EXPECT_EQ(visible().last().row, 9);
    EXPECT_FALSE(left->isHidden());

    // Left: the first card in view becomes the last.
    const IndexPath firstShown = visible().first();
    cell.pressedLeftPageButton();
    settleUntil([&] { return visible().last() == firstShown; });
    // Having paged back from the end, the strip has cards to the right again.
    EXPECT_FALSE(right->isHidden());

    // Loading shows no arrow.
    featured.startLoading();
    cell.collectionView()->reloadData();
    settleUntil([] { return true; });
    EXPECT_TRUE(left->isHidden());
    EXPECT_TRUE(right->isHidden());
}

TEST_F(HomeRows, ARowWhoseCardsAllFitShowsNoArrow) {
    GettingStartedActivitiesDataSource gettingStarted;
    gettingStarted.activities = someActivities(2);
    setup(NestedModelType::gettingStartedActivities, &gettingStarted, &navigation, 2);
    // This row has no see-more card, so two visible cards are the whole row.
    EXPECT_EQ(visible().size(), 2);
    EXPECT_TRUE(cell.leftPageButton()->isHidden());
    EXPECT_TRUE(cell.rightPageButton()->isHidden());
}

TEST_F(HomeRows, ACellHostsAChildScreenOfItsPageAndLetsItGo) {
    ViewController page;
    CollectionViewCell host;
    host.resize(300, 200);
    host.show();
    // With no child, adding and removing must leave both the page and the content view as they
    // were.
    CellHostedController::add(nullptr, &page, host.contentView());
    CellHostedController::remove(nullptr);
    EXPECT_TRUE(page.childViewControllers().isEmpty());
    EXPECT_TRUE(host.contentView()->children().isEmpty());

    // Adding ties the child in twice: as a child controller of the page and as a widget inside the
    // cell's content view, which it fills after the settle. Removing undoes both ties but does not
    // delete the child, so the test does that itself.
    auto* child = new ViewController;
    CellHostedController::add(child, &page, host.contentView());
    EXPECT_EQ(page.childViewControllers(), QList<ViewController*>{child});
    EXPECT_EQ(child->parentWidget(), host.contentView());
    settleUntil([] { return true; });
    EXPECT_EQ(child->geometry(), host.contentView()->rect());
    CellHostedController::remove(child);
    EXPECT_TRUE(page.childViewControllers().isEmpty());
    EXPECT_EQ(child->parentWidget(), nullptr);
    delete child;
}

}  // namespace
}  // namespace kuldar::test
