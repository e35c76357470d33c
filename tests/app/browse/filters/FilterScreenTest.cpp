// The filter screen over the real grid, the shipped layouts and the list models: its sections and
// height, the kind, robot, chip and dropdown choices on the working copy, "Clear All Filters",
// Apply online and offline, Cancel, and how it looks for an activity list and a program list.
#include "app/browse/filters/FilterByCell.h"
#include "app/browse/filters/FilterByDropdownCell.h"
#include "app/browse/filters/FilterDropdownViewController.h"
#include "app/browse/filters/FilterProgramTypeCell.h"
#include "app/browse/filters/FilterRobotCell.h"
#include "app/browse/filters/FilterScenes.h"
#include "app/browse/filters/FilterSelectedDelegate.h"
#include "app/browse/filters/FilterViewController.h"
#include "app/content/filters/FilterManager.h"
#include "app/platform/Animator.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Window.h"
#include "app/browse/picker/CompatibleRobotsDataSource.h"
#include "app/browse/picker/EditProgramRobotButtonCell.h"
#include "app/robot/screens/SelectRobotButton.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/cells/ButtonCell.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/KitCellLayouts.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/Screenshot.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar::test {
namespace {

// Keeps a copy of each filter handed over, so an empty list means that nothing was applied.
class RecordingList : public FilterSelectedDelegate {
public:
    void filterSelected(const FilterModel& filter) override { applied.append(filter); }
    QList<FilterModel> applied;
};

class FilterScreen : public ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        // Animations finish at once in this mode, so presenting and dismissing need no waiting for
        // real time.
        Animator::setMode(Animator::Mode::Immediate);
        KitCellLayouts::registerAll();
        // The scenes have to be registered before open(), which gets the screen from the registry
        // by storyboard and scene name.
        FilterScenes::registerScenes(SceneRegistry::shared());
        window.resize(900, 800);
        root = new AppViewController;
        window.setRootViewController(root);
        window.makeKeyAndVisible();
    }
    // Removing the root and sending the deferred deletes gets rid of the controllers while the
    // fixture's list and window still exist. The tags sit in a shared manager and would otherwise
    // reach the next test, where a "Tags" row would upset the row counts.
    void TearDown() override {
        window.setRootViewController(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FilterManager::sharedInstance().setTags({});
        ViewsFixture::TearDown();
    }
    // Presents a new screen as a popover over the root and lets it settle, so that its cells can
    // be looked up. A test may call it again after closing the first screen; `screen` then points
    // to the new one.
    FilterViewController* open(const FilterModel& options) {
        screen = SceneRegistry::shared().instantiateAs<FilterViewController>(FilterViewController::storyboardName,
                                                                             FilterViewController::sceneIdentifier);
        screen->setFilterModel(options);
        screen->setDelegate(&list);
        // The lambda reads `online` each time it is asked, so a test can go offline while the
        // screen is already open.
        screen->setNetworkCheck([this] { return online; });
        screen->setModalPresentationStyle(PresentationStyle::Popover);
        // The height follows the rows but stops at 760, which keeps the popover inside the
        // window's 800. The program list's 535 is used as it is.
        screen->setPreferredContentSize(QSize(400, int(std::min(760.0, FilterViewController::heightForFilterModel(options)))));
        screen->setPopoverSource(root);
        root->present(screen, true);
        settle();
        return screen;
    }
    // Gives null both where the grid has no cell and where the cell is of another class, so
    // asserting on the result also checks which kind of row is shown.
    template <typename T>
    T* cellAt(int section, int row) const {
        return qobject_cast<T*>(screen->filterCollectionView()->cellForItemAtIndexPath({section, row}));
    }
    // The robot is given by type, which the display order turns into a row. What the screen stores
    // is the service's identifier, and that can be another number.
    SelectRobotButton* robotButton(FilterRobotCell& cell, int type) const {
        const int row = int(cell.robotDataSource()->displayOrderTypes().indexOf(type));
        auto* item = qobject_cast<EditProgramRobotButtonCell*>(cell.robotsCollectionView()->cellForItemAtIndexPath({0, row}));
        return item ? item->robotButton() : nullptr;
    }
    // Takes the options by value and puts the choice in a new shared model, so the caller's own
    // `choice` stays separate from what the screen is given.
    static FilterModel withChoice(FilterModel options, const FilterModel& choice) {
        options.selectedFilter = std::make_shared<FilterModel>(choice);
        return options;
    }

    Window window;
    QPointer<AppViewController> root;
    QPointer<FilterViewController> screen;
    RecordingList list;
    bool online = true;
};

TEST_F(FilterScreen, ProgramAndActivityListsShowTheirRows) {
    const FilterModel programs = FilterModel::initKuldarFilter();
    // The sum is built like the one for activities below: 65 + 110 for the kind row + 350 for the
    // robot row + 10 = 535.
    EXPECT_EQ(FilterViewController::heightForFilterModel(programs), 535);
    open(programs);
    CollectionView* grid = screen->filterCollectionView();
    EXPECT_EQ(grid->numberOfItemsInSection(0), 2);
    // Section 2 holds the dropdowns followed by the button that clears everything; without
    // dropdowns the button is left out as well.
    EXPECT_EQ(grid->numberOfItemsInSection(2), 0) << "no dropdowns, no Clear All Filters";
    ASSERT_TRUE(cellAt<FilterProgramTypeCell>(0, 0));
    EXPECT_EQ(grid->frameForItemAtIndexPath({0, 0}).height(), 110);
    EXPECT_FALSE(cellAt<FilterProgramTypeCell>(0, 0)->showsVirtualBot());
    ASSERT_TRUE(cellAt<FilterRobotCell>(0, 1));
    EXPECT_EQ(grid->frameForItemAtIndexPath({0, 1}).height(), 350);
    EXPECT_EQ(grid->frameForItemAtIndexPath({0, 1}).width(), grid->width() - 20);
    screenshot(window, "filter-screen-programs");
    // The first screen is closed and settled before the second is opened, because both are
    // presented from the same root.
    screen->cancelTapped();
    settle();

    const FilterModel activities = FilterModel::initKuldarActivitiesFilter();
    // This comes to 527. The two rows of 51 are the "Grade Level" dropdown and "Clear All
    // Filters"; there is no kind row here.
    EXPECT_EQ(FilterViewController::heightForFilterModel(activities), 65 + 350 + 51 * 2 + 10);
    open(activities);
    grid = screen->filterCollectionView();
    EXPECT_EQ(grid->numberOfItemsInSection(0), 1);
    ASSERT_TRUE(cellAt<FilterRobotCell>(0, 0));
    EXPECT_EQ(grid->numberOfItemsInSection(2), 2);
    ASSERT_TRUE(cellAt<FilterByDropdownCell>(2, 0));
    EXPECT_EQ(cellAt<FilterByDropdownCell>(2, 0)->filterButton()->currentTitle(), "Grade Level");
    ASSERT_TRUE(cellAt<ButtonCell>(2, 1));
    EXPECT_EQ(cellAt<ButtonCell>(2, 1)->button()->currentTitle(), "Clear All Filters");
    screenshot(window, "filter-screen-activities");
}

TEST_F(FilterScreen, TheActivityFilterInTheDarkStyle) {
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    // The tag is set before the activity options are made, and it is what brings the second
    // dropdown, "Tags". Without tags, as in the previous test, "Grade Level" is the only one.
    FilterManager::sharedInstance().setTags(TagFilterOptionModel::listFromJson(QJsonArray{QJsonObject{{"slug", "space"}, {"title", "Space"}}}));
    FilterModel options = FilterModel::initKuldarActivitiesFilter();
    options.programTypeFilterAvailable = true;
    open(options);
    const QImage shot = screenshot(window, "filter-screen-activities-dark");
    CollectionView* grid = screen->filterCollectionView();
    // "Clear All Filters" is the last row of its section, so it is found by the count and not by a
    // fixed number.
    const QRect clearAll = grid->frameForItemAtIndexPath({2, grid->numberOfItemsInSection(2) - 1});
    // A point 4 in from the row's left edge and 6 below its bottom lies on the screen's own
    // background. It is mapped to the window because the screenshot shows the whole window.
    const QPoint besideClearAll = grid->viewport()->mapTo(&window, QPoint(clearAll.left() + 4, clearAll.bottom() + 6));
    // Lightness runs from 0 to 255, so a limit of 90 accepts any dark shade and fails on a white
    // background.
    EXPECT_LT(pixel(shot, besideClearAll).lightness(), 90) << "the screen's background follows the dark style";
    FilterByDropdownCell* tags = cellAt<FilterByDropdownCell>(2, 1);
    EXPECT_EQ(tags->filterButton()->currentTitle(), "Tags");
    // Going in by the button's full height passes the rounded end, whose radius can be no more
    // than half of that height.
    const QPoint insidePill = tags->filterButton()->mapTo(&window, QPoint(tags->filterButton()->height(), tags->filterButton()->height() / 2));
    EXPECT_LT(pixel(shot, insidePill).lightness(), 90) << "an unchosen dropdown's pill is no white bar";
    // The style changes while the screen stays open, so the same cell has to pick up its new
    // colour without being built again.
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    EXPECT_EQ(tags->filterButton()->backgroundColor(), QColor(Qt::white)) << "and white again in the light style";
}

TEST_F(FilterScreen, KindAndRobotToggleOnTheWorkingCopy) {
    FilterModel choice;
    choice.programType = "draw";
    choice.robotSelected = 9;
    // The keyword is there only to show that it is left behind when the screen makes its working
    // copy.
    choice.keyword = "maze";
    open(withChoice(FilterModel::initMyProgramsFilter(), choice));
    EXPECT_FALSE(screen->filter().keyword) << "the copy carries no search";
    FilterProgramTypeCell* kind = cellAt<FilterProgramTypeCell>(0, 0);
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->selectedButton(), kind->drawProgramButton());
    kind->drawProgramButton()->click();
    EXPECT_FALSE(screen->filter().programType) << "the chosen kind tapped again is cleared";
    kind->textProgramButton()->click();
    EXPECT_EQ(screen->filter().programType, "text");

    FilterRobotCell* robots = cellAt<FilterRobotCell>(0, 1);
    ASSERT_TRUE(robots);
    EXPECT_TRUE(robotButton(*robots, 9)->isSelected());
    robotButton(*robots, 9)->click();
    settle();
    EXPECT_FALSE(screen->filter().robotSelected) << "the chosen robot tapped again is cleared";
    // Type 1 is stored as identifier 2 and type 8 below as 7. The buttons are looked up again for
    // each step, as the row may have changed after a choice.
    robotButton(*robots, 1)->click();
    settle();
    EXPECT_EQ(screen->filter().robotSelected, 2) << "by the service's identifier";
    robotButton(*robots, 8)->click();
    settle();
    EXPECT_EQ(screen->filter().robotSelected, 7) << "one robot at most";
    EXPECT_FALSE(robotButton(*robots, 1)->isSelected());
}

TEST_F(FilterScreen, ChipsAreChosenByTheVeryValue) {
    FilterModel options = FilterModel::initMyProgramsFilter();
    const FilterByModel easy("Easy", "level", "1");
    const FilterByModel hard("Hard", "level", "2");
    options.filterByArray = {easy, hard};
    FilterModel choice;
    // The first entry is a copy of `easy` and counts as the same value. The second is built anew
    // from the same three texts and does not, so only the first chip starts out chosen.
    choice.filterByArray = {easy, FilterByModel("Hard", "level", "2")};
    open(withChoice(options, choice));
    ASSERT_TRUE(cellAt<FilterByCell>(1, 0));
    EXPECT_TRUE(cellAt<FilterByCell>(1, 0)->filterButton()->isSelected());
    EXPECT_FALSE(cellAt<FilterByCell>(1, 1)->filterButton()->isSelected()) << "equal texts are not the offered value";
    // Chips add up, unlike robots: choosing the second leaves the first in the filter until that
    // one is tapped itself.
    cellAt<FilterByCell>(1, 1)->filterButton()->click();
    settle();
    EXPECT_TRUE(screen->filter().filterByArray.contains(hard));
    cellAt<FilterByCell>(1, 0)->filterButton()->click();
    settle();
    EXPECT_FALSE(screen->filter().filterByArray.contains(easy));
    EXPECT_TRUE(cellAt<FilterByCell>(1, 1)->filterButton()->isSelected());
}

TEST_F(FilterScreen, ADropdownHoldsOneValueAndClearAllKeepsTheKind) {
    FilterManager::sharedInstance().setTags(TagFilterOptionModel::listFromJson(QJsonArray{QJsonObject{{"slug", "space"}, {"title", "Space"}}}));
    FilterModel options = FilterModel::initKuldarActivitiesFilter();
    // Adds the kind row to the activity filter, so that a kind is part of the choice when
    // everything is cleared.
    options.programTypeFilterAvailable = true;
    FilterModel choice;
    choice.programType = "block";
    open(withChoice(options, choice));
    // Opens one dropdown, picks a row and returns whether the clear button was on offer before the
    // pick. Missing cells or lists are recorded as failures and return false, since a lambda with
    // a result cannot use the ASSERT macros.
    const auto pick = [this](int dropdown, int row) {
        FilterByDropdownCell* cell = cellAt<FilterByDropdownCell>(2, dropdown);
        EXPECT_TRUE(cell);
        if (!cell) return false;
        cell->filterButton()->click();
        settle();
        auto* values = qobject_cast<FilterDropdownViewController*>(screen->presentedViewController());
        EXPECT_TRUE(values);
        if (!values) return false;
        // Read before the row is picked, because the list closes itself afterwards.
        const bool clearShown = values->clearSelectionButton()->isVisibleTo(values);
        values->didSelectRowAtIndexPath(*values->tableView(), {0, row});
        settle();
        EXPECT_FALSE(screen->presentedViewController()) << "the list closes itself";
        return clearShown;
    };
    EXPECT_FALSE(pick(0, 4)) << "no clear button without a choice";
    EXPECT_TRUE(pick(0, 6)) << "the clear button with one";
    // Dropdown 1 is the tags; its first row is "Space". The result is ignored, as only the stored
    // value matters here.
    pick(1, 0);
    QStringList chosen;
    for (const FilterByModel& value : screen->filter().filterByArray) chosen.append(value.displayName().value_or("?"));
    EXPECT_EQ(chosen, (QStringList{"5", "Space"})) << "the second grade replaced the first; the tag stays";
    EXPECT_EQ(cellAt<FilterByDropdownCell>(2, 0)->filterButton()->currentTitle(), "5");
    EXPECT_TRUE(cellAt<FilterByDropdownCell>(2, 0)->filterButton()->isSelected());

    // Chosen directly on the screen, without a tap, so that clearing also has a robot to remove.
    screen->robotSelected(9);
    // Row 2 follows the two dropdowns in rows 0 and 1.
    ButtonCell* clear = cellAt<ButtonCell>(2, 2);
    ASSERT_TRUE(clear);
    clear->button()->click();
    settle();
    EXPECT_TRUE(screen->filter().filterByArray.isEmpty());
    EXPECT_FALSE(screen->filter().robotSelected);
    EXPECT_EQ(screen->filter().programType, "block") << "the kind stays";
    EXPECT_EQ(cellAt<FilterByDropdownCell>(2, 0)->filterButton()->currentTitle(), "Grade Level");
}

TEST_F(FilterScreen, ApplyHandsTheCopyOnOnlyOnlineAndCancelNothing) {
    FilterModel choice;
    choice.robotSelected = 9;
    // The same options serve both openings. That works only if the first screen leaves the list's
    // choice alone, so that the second starts from robot 9 again.
    const FilterModel options = withChoice(FilterModel::initKuldarFilter(), choice);
    open(options);
    screen->robotSelected(7);
    screen->cancelTapped();
    settle();
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_TRUE(list.applied.isEmpty());
    EXPECT_EQ(options.selectedFilter->robotSelected, 9) << "the list's choice is untouched";

    // Offline, Apply must not hand the filter over or close the screen. The QPointer would turn
    // null if the screen were deleted, so testing it shows that the screen is still there.
    open(options);
    screen->robotSelected(7);
    online = false;
    screen->applyTapped();
    settle();
    EXPECT_TRUE(screen) << "offline the screen stays with its choices";
    EXPECT_EQ(screen->filter().robotSelected, 7);
    EXPECT_TRUE(list.applied.isEmpty());
    // An alert lying over the screen is closed first, so that the second Apply runs with nothing
    // in front of it.
    if (ViewController* alert = screen->presentedViewController()) alert->dismiss(false);
    settle();

    online = true;
    screen->applyTapped();
    settle();
    EXPECT_FALSE(root->presentedViewController());
    // Exactly one entry also shows that the offline attempt was not kept and delivered later. The
    // size is asserted before the entry is read.
    ASSERT_EQ(list.applied.size(), 1);
    EXPECT_EQ(list.applied[0].robotSelected, 7);
}

}  // namespace
}  // namespace kuldar::test
