// The frame of the nested pages: the row header's buttons and their presses, the row cell that
// makes its controller from the row kind's scene in the order the controllers rely on and serves
// as its strip's delegate, and the page base's sizes, refresh end and no-internet cell.
#include "app/browse/home/NestedContentCollectionViewController.h"
#include "app/browse/home/NestedContentHeaderReusableView.h"
#include "app/browse/home/NestedContentOuterCollectionViewCell.h"
#include "app/browse/home/SeeMoreCollectionViewCell.h"
#include "app/browse/lists/ContentListLayouts.h"
#include "app/browse/lists/EmptyCollectionViewCell.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/RefreshButton.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "tests/app/browse/home/TestRowController.h"
#include "tests/app/ui/kit/views/ViewsFixture.h"

#include <QLabel>
#include <QScrollBar>

namespace kuldar::test {
namespace {

// Notes the presses that reach it, in order. Close and QR are recorded too although only refresh
// is declared as implemented, so a press the header should have held back would show up in the
// list.
class RecordingHeaderDelegate : public NestedContentHeaderDelegate {
public:
    bool implementsPressedRefresh() const override { return true; }
    void pressedRefresh() override { presses << QStringLiteral("refresh"); }
    void pressedClose() override { presses << QStringLiteral("close"); }
    void pressedQR() override { presses << QStringLiteral("qr"); }
    QStringList presses;
};

// Does nothing when called: the tests only pass its address along and compare it.
class NoContainer : public NavContainerDelegate {
public:
    void pressedQRButton(const QVariant&) override {}
    void jumpToSection(int, int) override {}
};

// Counts the strip's scrolls that the row cell passes on to its own delegate.
class ScrollWatcher : public NestedContentOuterCollectionViewCellDelegate {
public:
    void innerScrollViewDidScroll(ScrollView&) override { ++scrolls; }
    int scrolls = 0;
};

// Three rows of the scene "FeaturedActivities" under headers, over a list of three cards.
class ThreeRowPage : public NestedContentCollectionViewController {
public:
    // Registers the cell and header classes up front, since a list can only dequeue under an
    // identifier it already knows.
    ThreeRowPage() {
        outerCollectionView()->registerClass(EmptyCollectionViewCell::reuseIdentifier,
                                             [] { return ReusableCell::instantiateFromNib<EmptyCollectionViewCell>(); });
        outerCollectionView()->registerClassForSupplementaryView(CollectionView::elementKindSectionHeader,
                                                                NestedContentHeaderReusableView::reuseIdentifier,
                                                                [] { return new NestedContentHeaderReusableView; });
    }
    int numberOfSectionsInCollectionView(CollectionView&) override { return 3; }
    // The static_cast relies on the constructor, which registers a factory of exactly this header
    // class under the same identifier. Register another class there and this cast must change with
    // it.
    ReusableCell* viewForSupplementaryElementOfKind(CollectionView& list, const QString& kind, const IndexPath& path) override {
        auto* header = static_cast<NestedContentHeaderReusableView*>(
            list.dequeueReusableSupplementaryView(kind, NestedContentHeaderReusableView::reuseIdentifier, path));
        header->titleLabel()->setText(QStringLiteral("Row %1").arg(path.section));
        return header;
    }
};

// Gives each test a fresh log and a registry in which one scene makes logging row controllers.
class NestedFrame : public ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        ContentListLayouts::registerAll();
        // These two names are the storyboard and scene of featuredKuldarActivities, so a row of
        // that kind gets a TestRowController. No scene is added for other kinds, which the
        // missing-scene test depends on.
        SceneRegistry::shared().registerScene(QStringLiteral("CollectionViews"), QStringLiteral("FeaturedActivities"),
                                              [this] { return new TestRowController(&log); });
    }
    // The registry is shared between tests and its factory captures this fixture, so it is emptied
    // here before the fixture is destroyed. Otherwise a later lookup could call into a dead
    // object.
    void TearDown() override {
        SceneRegistry::shared().clear();
        ViewsFixture::TearDown();
    }
    // Controllers write here through a plain pointer, so the log has to outlive them. It does, as
    // the cells that host them are locals of the test bodies.
    QStringList log;
    NoContainer container;
};

TEST_F(NestedFrame, HeaderShowsRefreshHidesQrAndPressesOnlyWhatItsDelegateAnswers) {
    NestedContentHeaderReusableView header;
    header.resize(600, 50);
    header.show();
    EXPECT_TRUE(header.refreshButton()->isVisible());
    EXPECT_FALSE(header.qrButton()->isVisible());
    // Asking for the QR button does not bring it out: it is hidden before the call and stays
    // hidden after it.
    header.showQRButton(true);
    EXPECT_FALSE(header.qrButton()->isVisible());
    header.showCloseButton(false);
    EXPECT_FALSE(header.closeButton()->isVisible());
    // The casts give the braced list a single element type, which the range-for needs to deduce
    // it.
    for (QWidget* button : {static_cast<QWidget*>(header.refreshButton()), static_cast<QWidget*>(header.qrButton())}) {
        EXPECT_EQ(ViewLayer::of(button).borderWidth(), 1.0);
        EXPECT_EQ(ViewLayer::of(button).borderColor(), QColor(TrovColor::quevBlue()));
        EXPECT_EQ(ViewLayer::of(button).cornerRadius(), 5.0);
    }
    EXPECT_EQ(header.closeButton()->accessibleName(), "Hide Getting Started Panel");
    EXPECT_EQ(header.qrButton()->accessibleName(), "Find Content With QR Code");
    EXPECT_EQ(header.refreshButton()->accessibleName(), "Refresh Content");

    // Without a delegate nothing is told; with one that answers only refresh, only refresh is.
    header.pressedRefresh();
    RecordingHeaderDelegate page;
    header.setDelegate(&page);
    // All three presses are tried, one by a click and two by the header's own methods. The
    // delegate would record any of them, so a list with just "refresh" shows that the header asks
    // what is implemented before it tells.
    header.closeButton()->click();
    header.pressedQRButton();
    header.pressedRefresh();
    EXPECT_EQ(page.presses, QStringList{"refresh"});
}

TEST_F(NestedFrame, RowCellMakesItsControllerInOrderAndServesItsStrip) {
    ContentCollectionDataSource rowSource;
    NestedContentOuterCollectionViewCell cell;
    cell.resize(800, 300);
    cell.show();
    ScrollWatcher watcher;
    cell.setDelegate(&watcher);
    // Put in before the set-up so that the content view already has a child. Only then does
    // finding the row at index 0 show that it was placed underneath, not merely added first.
    QLabel overlay(QStringLiteral("above"), cell.contentView());
    cell.setupWithModel(NestedModel::create(NestedModelType::featuredKuldarActivities, &rowSource), &container, 0);
    // The container comes first, then setupWith while the view is still unloaded (the 0), and
    // viewDidLoad last. The controller's viewDidLoad reads the data source and cell that setupWith
    // hands over, so loading the view any earlier would leave the strip without a source and a
    // delegate.
    EXPECT_EQ(log, (QStringList{"navContainerDelegate", "setupWith view loaded 0", "viewDidLoad"}));

    auto* row = dynamic_cast<TestRowController*>(cell.contentCollectionViewController());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->cell(), &cell);
    EXPECT_EQ(row->externalDataSource(), &rowSource);
    EXPECT_EQ(row->navContainerDelegate(), &container);
    EXPECT_EQ(cell.navContainerDelegate(), &container);
    EXPECT_EQ(cell.contentView()->children().indexOf(row), 0) << "beneath every other subview";
    EXPECT_EQ(row->geometry(), cell.contentView()->rect());

    CollectionView* strip = cell.collectionView();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(cell.minimumLineSpacingForSectionAtIndex(*strip, 0), 5.0);
    EXPECT_EQ(cell.insetForSectionAtIndex(*strip, 0)->left, 10.0);
    const QSizeF plain = *cell.sizeForItemAtIndexPath(*strip, {0, 0});
    // Changed after the first measurement, so the cell has to read the padding at each call: the
    // second height is the first plus 10.
    cell.additionalBottomPadding = 10;
    EXPECT_EQ(cell.sizeForItemAtIndexPath(*strip, {0, 0})->height(), plain.height() + 10);
    // Drops the set-up entries so that the next check sees only what the cell forwards to its
    // controller.
    log.clear();
    cell.didSelectItemAtIndexPath(*strip, {0, 2});
    CollectionViewCell card;
    cell.willDisplayCell(*strip, card, {0, 3});
    EXPECT_EQ(log, (QStringList{"select 2", "display 3"}));
    // A scroll bar clamps its value to its range, so the range is widened first. The move from 0
    // to 40 is then the one scroll the watcher counts.
    strip->horizontalScrollBar()->setRange(0, 100);
    strip->horizontalScrollBar()->setValue(40);
    EXPECT_EQ(watcher.scrolls, 1);

    // Reuse drops the controller and its view; the cell shows nothing until set up again.
    cell.prepareForReuse();
    settle();
    EXPECT_EQ(cell.contentCollectionViewController(), nullptr);
    EXPECT_EQ(cell.collectionView(), nullptr);
    // A null controller pointer alone would not prove that the widget has left the cell, so the
    // children are searched as well.
    EXPECT_EQ(cell.contentView()->findChildren<ContentCollectionViewController*>().size(), 0);
}

// This kind asks for the scene "ContinuePrograms", which SetUp does not register. The cell must
// then answer null for both controller and strip, and the empty log shows that no other row
// controller was set up instead.
TEST_F(NestedFrame, RowWhoseSceneIsMissingStaysEmpty) {
    ContentCollectionDataSource rowSource;
    NestedContentOuterCollectionViewCell cell;
    cell.setupWithModel(NestedModel::create(NestedModelType::continueRecentPrograms, &rowSource), &container, 0);
    EXPECT_EQ(cell.contentCollectionViewController(), nullptr);
    EXPECT_EQ(cell.collectionView(), nullptr);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(NestedFrame, PageGivesOneItemASectionUnderHeadersAndEndsTheHeadersRefresh) {
    ThreeRowPage page;
    page.resize(345, 900);
    page.show();
    CollectionView& list = *page.outerCollectionView();
    // The rows and headers have to be laid out before the header of section 0 can be looked up
    // further down.
    list.reloadData();
    settle();
    EXPECT_EQ(page.numberOfItemsInSection(list, 1), 1);
    EXPECT_EQ(page.referenceSizeForHeaderInSection(list, 0), QSizeF(list.width(), 50));
    EXPECT_EQ(page.referenceSizeForFooterInSection(list, 0), QSizeF(list.width(), 0));
    EXPECT_EQ(page.minimumLineSpacingForSectionAtIndex(list, 0), 5.0);
    // Each row is as high as the whole list of rows with its headers.
    EXPECT_EQ(*page.sizeForItemAtIndexPath(list, {1, 0}), page.fullSizeWithSection(1));
    // Three sections with a header of 50 each make 150. Comparing the two heights keeps the check
    // free of card heights and spacings, which are the same in both.
    EXPECT_EQ(page.fullSizeWithSection(1).height() - page.fullSizeWithSection(1, true).height(), 150);

    auto* header = qobject_cast<NestedContentHeaderReusableView*>(
        list.supplementaryViewForElementKind(CollectionView::elementKindSectionHeader, {0, 0}));
    ASSERT_NE(header, nullptr);
    // The refresh begins on the header's own button but is ended through the page, which has to
    // find the header by itself.
    header->refreshButton()->beginRefreshing();
    page.finishedRefreshing();
    EXPECT_TRUE(header->refreshButton()->isEnabled());

    auto* offline = qobject_cast<EmptyCollectionViewCell*>(page.noInternetConnectionCell({0, 0}));
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(offline->titleLabel()->text(), "No Internet Connection");
    EXPECT_EQ(offline->detailLabel()->text(), "Check your connection and pull to refresh.");
}

TEST_F(NestedFrame, SeeMoreCellIsAPlainCellThatShowsWhatItsOwnerPutsIn) {
    CollectionView list;
    // Registered by the meta object but dequeued by a literal name, so the identifier must be the
    // bare class name without its namespace. Renaming the class breaks the lookup.
    list.registerClass<SeeMoreCollectionViewCell>(ReusableCell::identifierOf(SeeMoreCollectionViewCell::staticMetaObject));
    EXPECT_NE(qobject_cast<SeeMoreCollectionViewCell*>(list.dequeueReusableCell(QStringLiteral("SeeMoreCollectionViewCell"), {0, 0})),
              nullptr);

    SeeMoreCollectionViewCell cell;
    // The label belongs to the content view, which deletes it along with the cell.
    auto* label = new QLabel(QStringLiteral("See More"), cell.contentView());
    cell.resize(120, 80);
    cell.show();
    settle();
    EXPECT_EQ(cell.contentView()->geometry(), cell.rect());
    EXPECT_TRUE(label->isVisible());
}

}  // namespace
}  // namespace kuldar::test
