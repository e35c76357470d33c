/*
 * Puts a small list of text cards on a real CollectionView so that tests can drive a list through
 * its loading, empty and loaded states. TestListScreen builds the grid and the data source and
 * makes itself the delegate of both, so what the list asks for lands in `heard`, `shows` and
 * `ends`. A test normally calls finishLoad(), which hands the cards over, ends the load and runs
 * the queue, and then reads cells back from the grid. The fixture sets up the process-wide bundle,
 * layouts, animator and analytics before it builds the screen.
 */
#pragma once

#include "app/analytics/Analytics.h"
#include "app/browse/filters/FilterReusableView.h"
#include "app/browse/lists/ContentCollectionDataSource.h"
#include "app/browse/lists/ContentListLayouts.h"
#include "app/platform/Animator.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/kit/cells/RefreshControl.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"
#include "tests/app/ui/kit/views/ViewsFixture.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include <map>
#include <optional>

namespace kuldar::test {

// A card of the test list: its title on a plain tile.
class TestCardCell : public CollectionViewCell {
public:
    // The label is created on contentView() and the layout then places it there, so the cell's own
    // background stays visible around the text.
    TestCardCell() : title(new QLabel(contentView())) {
        auto* column = new QVBoxLayout(contentView());
        column->addWidget(title);
        setAutoFillBackground(true);
        setPalette(QPalette(QColor(0xE0, 0xEE, 0xF8)));
    }
    QLabel* title;
};

// The smallest concrete list: cards named by text, loaded from `pending` when a load ends.
class TestCards : public ContentCollectionDataSource {
public:
    using ContentCollectionDataSource::ContentCollectionDataSource;

    int numberOfItems() const override { return int(cards.size()); }
    QVariant itemAtIndexPath(const IndexPath& path) const override {
        // While the loading or empty section shows, the content section holds a state cell and not
        // a card, so no item is given even if `cards` still has entries. The row is checked at
        // both ends: with two cards, rows 0 and 1 answer and row 2 gives an invalid QVariant.
        if (showLoadingSection || showEmptySection || path.section != contentSection || path.row < 0 || path.row >= cards.size())
            return {};
        return cards[path.row];
    }
    // A flag and not a constant, so that one test class can act as either kind of list.
    bool alwaysHidesEmptySection() const override { return ownProgramsList; }
    void reloadFeedWithError(const std::optional<Error>& error) override {
        // `pending` is taken only when the load succeeded. After an error the cards of the last
        // good load stay in place.
        if (!error) cards = pending;
        stopLoadingWithError(error, true);
    }
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& grid, const IndexPath& path) override {
        // The base class goes first and a cell it returns is used as it is. Only a null answer
        // leaves the row to a card.
        if (CollectionViewCell* cell = ContentCollectionDataSource::cellForItemAtIndexPath(grid, path)) return cell;
        // The cast is unchecked: it relies on "card" being registered as TestCardCell, which
        // TestListScreen does in its constructor.
        auto* card = static_cast<TestCardCell*>(grid.dequeueReusableCell("card", path));
        if (card) card->title->setText(itemAtIndexPath(path).toString());
        return card;
    }

    QStringList cards;
    QStringList pending;
    bool ownProgramsList = false;
};

// The list screen's part: the bar's owner, the pull-to-refresh control, where sign-in leads, the
// sizes of the three sections, and a record of the display hooks.
class TestListScreen : public QWidget,
                       public Filterable,
                       public ContentRefreshDelegate,
                       public GoToSignInDelegate,
                       public CollectionViewDelegateFlowLayout {
public:
    TestListScreen() : grid(new CollectionView(this)) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(grid);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setDelegate(this);
        grid->registerClass<TestCardCell>("card");
        cards.setupWithCollectionView(grid);
        cards.setDelegate(this);
        cards.setContentRefreshDelegate(this);
        cards.setGoToSignInDelegate(this);
        // The lambda reads `online` at each call, so a test can go offline after the screen has
        // been built.
        cards.setNetworkCheck([this] { return online; });
        cards.noResultsTitle = "No Activities Found";
    }

    void filterTappedDelegate(Button*) override { heard.append("filter"); }
    void sortTappedDelegate(Button*) override { heard.append("sort"); }
    // The state is recorded as a decimal number, so a state of 4 is heard as "state 4".
    void searchTappedWithState(quint64 state) override { heard.append(QStringLiteral("state %1").arg(state)); }
    void searchCommittedWithQuery(const QString& query) override { heard.append("search " + query); }
    void refreshTappedDelegate(Button*) override { heard.append("refresh"); }

    bool isRefreshing() const override { return grid->refreshControl() && grid->refreshControl()->isRefreshing(); }
    void addRefreshControl() override {
        heard.append("addRefreshControl");
        // A control already on the grid is kept, so repeated calls record themselves again but
        // don't replace it. It is then told to end refreshing, whether it is new or not.
        if (!grid->refreshControl()) grid->setRefreshControl(new RefreshControl);
        grid->refreshControl()->endRefreshing();
    }
    void endRefreshing() override {
        heard.append("endRefreshing");
        if (grid->refreshControl()) grid->refreshControl()->endRefreshing();
    }
    void goToSignInScreen() override { heard.append("goToSignInScreen"); }

    // The bar and the load-more section are sized before the state flags are looked at, so they
    // keep their heights while a loading or empty cell fills the content section. Full-width sizes
    // follow the viewport: in a viewport 700 wide a state cell is 700 by 340, while a card stays
    // 200 by 120.
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& view, const IndexPath& path) override {
        const double width = view.viewport()->width();
        if (path.section == ContentCollectionDataSource::filterSection) return QSizeF(width, FilterReusableView::preferredHeight);
        if (path.section == ContentCollectionDataSource::loadMoreSection) return QSizeF(width, 80);
        if (cards.showLoadingSection || cards.showEmptySection) return QSizeF(width, 340);
        return QSizeF(200, 120);
    }
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView&, int section) override {
        if (section == ContentCollectionDataSource::contentSection) return EdgeInsets{10, 10, 10, 10};
        return EdgeInsets{};
    }
    // A path seen for the first time starts at zero in the map, so one display leaves a count of
    // 1. Comparing `shows` with `ends` for a path tells whether the two hooks came in pairs.
    void willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath& path) override { ++shows[path]; }
    void didEndDisplayingCell(CollectionView&, CollectionViewCell&, const IndexPath& path) override { ++ends[path]; }

    CollectionView* grid;
    TestCards cards;
    bool online = true;
    QStringList heard;
    std::map<IndexPath, int> shows;
    std::map<IndexPath, int> ends;
};

// The list over the real grid on virtual time, with the shipped bundle, the lists' layouts,
// animations finished at once and analytics recorded over the words the lists send.
class ContentListRig : public ViewsFixture {
protected:
    // The base fixture comes first and the screen last, so the list finds the strings, layouts,
    // animation mode and analytics words in place when its constructor runs.
    void SetUp() override {
        ViewsFixture::SetUp();
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        ContentListLayouts::registerAll();
        Animator::setMode(Animator::Mode::Immediate);
        Analytics::setShared(vocabulary());
        screen = std::make_unique<TestListScreen>();
        screen->resize(700, 500);
        screen->show();
    }
    void TearDown() override {
        // The screen goes while animations still finish at once and the base fixture is still up.
        // The animator mode is process-wide, so it is put back for the tests that follow.
        screen.reset();
        Animator::setMode(Animator::Mode::Real);
        ViewsFixture::TearDown();
    }

    static std::shared_ptr<const Analytics> vocabulary() {
        const QVariantMap words{
            {QStringLiteral("eventName"), QVariantMap{{"activityFilterApplied", "activity_filter_applied"},
                                                      {"programFilterApplied", "program_filter_applied"},
                                                      {"activitySortApplied", "activity_sort_applied"},
                                                      {"programSortApplied", "program_sort_applied"}}},
            {QStringLiteral("propertyKey"), QVariantMap{{"category", "category"}, {"filterType", "filter_type"}, {"sortValue", "sort_value"}}},
            {QStringLiteral("propertyValue"), QVariantMap{{"unknown", "unknown"}}},
        };
        return std::make_shared<const Analytics>(Analytics::fromDictionary(words));
    }

    // Valid only while `screen` exists, since the pointer is not checked.
    TestCards& cards() { return screen->cards; }
    CollectionView& grid() { return *screen->grid; }
    // Ends a load with the cards given and lets the queued reload run.
    void finishLoad(const QStringList& loaded, const std::optional<Error>& error = std::nullopt) {
        // `pending` has to be set before the load ends, because reloadFeedWithError() copies it.
        // With an error the given cards only wait in `pending` and the shown ones stay.
        cards().pending = loaded;
        cards().reloadFeedWithError(error);
        queue.runUntilIdle();
    }
    template <typename T>
    T* contentCell() {
        // Row 0 of the content section holds either the state cell or the first card. The cast
        // gives null when the cell there is of another class, so asking for a type also tests
        // which state is shown.
        return qobject_cast<T*>(grid().cellForItemAtIndexPath({ContentCollectionDataSource::contentSection, 0}));
    }
    FilterReusableView* bar() {
        return qobject_cast<FilterReusableView*>(grid().cellForItemAtIndexPath({ContentCollectionDataSource::filterSection, 0}));
    }

    std::unique_ptr<TestListScreen> screen;
    RecordingAnalyticsClient analytics;
    // Declared after `analytics` because it holds a pointer to it: members are destroyed in
    // reverse order, so the installation ends before the client does.
    InstalledClient installed{&analytics};
};

}  // namespace kuldar::test
