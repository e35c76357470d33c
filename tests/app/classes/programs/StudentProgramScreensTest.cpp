// A class-code learner's program screens from their scenes: the class lists by type, their
// selection and paging; the own list's position mapping, selection, multi-selection, the new
// program and the program screen's drawer; the banner's buttons.
#include "app/browse/lists/ContentCollectionViewCell.h"
#include "app/classes/programs/StudentMyProgramsViewController.h"
#include "app/classes/programs/StudentProgramsClassmatesDataSource.h"
#include "app/classes/programs/StudentProgramsLearnersDataSource.h"
#include "app/classes/programs/StudentProgramsTeachersDataSource.h"
#include "app/classes/programs/StudentProgramsViewController.h"
#include "app/programs/NewProgramViewController.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/popups/presentation/DrawerTransitioningDelegate.h"
#include "tests/app/classes/programs/StudentProgramsFixture.h"
#include "tests/support/Screenshot.h"

#include <QLineEdit>

namespace kuldar::test {
namespace {

// Opens the learner's lists inside a navigation controller over faked services. A test that needs
// other replies must route them before it calls classList() or ownList(), since the lists load
// there.
class StudentScreens : public StudentProgramsFixture {
protected:
    // A class list as the navigation makes it: the type set before the view loads.
    StudentProgramsViewController* classList(int type, bool waitForLoads = true) {
        // Pass false for waitForLoads when the type has no loader, because there is no load to
        // finish.
        auto* screen = SceneRegistry::shared().instantiateAs<StudentProgramsViewController>("Programs", "StudentPrograms");
        EXPECT_TRUE(screen);
        screen->setProperty("type", type);
        screen->setHeaderActionDelegate(&actions);
        // The flag is read at each call, so a test can go offline by changing online after the
        // screen is up.
        screen->setNetworkCheck([this] { return online; });
        base = screen;
        show(new NavigationController(screen), {900, 700});
        if (waitForLoads) finishLoads();
        return screen;
    }
    // Unlike the class lists, this screen takes an account manager and no type, and its loads are
    // waited for in every case.
    StudentMyProgramsViewController* ownList() {
        auto* screen = SceneRegistry::shared().instantiateAs<StudentMyProgramsViewController>("Programs", "StudentMyPrograms");
        EXPECT_TRUE(screen);
        screen->setAccountManager(&accounts);
        screen->setNetworkCheck([this] { return online; });
        screen->setHeaderActionDelegate(&actions);
        base = screen;
        show(new NavigationController(screen), {900, 700});
        finishLoads();
        return screen;
    }
    // Three own programs are the default; tests of the empty list replace them through
    // noOwnPrograms() or routeLists().
    void SetUp() override {
        StudentProgramsFixture::SetUp();
        routeLists(ownThree());
    }
    void noOwnPrograms() { routeLists({}); }
    // A container that holds nothing but a link to a next page, which is enough to make a list
    // believe there is more to load. The link is not followed in the test that uses it.
    static ProgramContainerPtr pageWithNext() {
        auto container = std::make_shared<ProgramContainerModel>();
        container->setJsonValue("next", "http://127.0.0.1/api/v1/remixes/?page=9");
        return container;
    }

    // Records header taps by name. Every screen opened here reports to this one object, so taps
    // from several screens end up in one list.
    RecordingHeaderActions actions;
};

TEST_F(StudentScreens, EachClassListTypeHasItsSourceTitlesPagesAndScreenName) {
    struct Case {
        int type;
        const char* sourceClass;
        QString sectionTitle;
        QString emptyTitle;
        QString screenName;
        bool pages;
    };
    // Types 0 to 2 each have their own source. Type 2 has empty titles and still pages, while -1
    // falls back to the general source and does not page.
    const Case cases[] = {
        {0, "kuldar::StudentProgramsTeachersDataSource", "Programs Shared by My Teacher", "Your teacher hasn't shared any programs yet.",
         "Classroom Resources", true},
        {1, "kuldar::StudentProgramsClassmatesDataSource", "Programs Shared by My Classmates",
         "Your classmates haven't shared any programs yet.", "Classroom Classmates", true},
        {2, "kuldar::StudentProgramsLearnersDataSource", "", "", "", true},
        {-1, "kuldar::ProgramContentCollectionDataSource", "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Without a type the list has no loader: its loading section stays.
        StudentProgramsViewController* screen = classList(c.type, c.type >= 0);
        EXPECT_EQ(screen->typeNumber(), c.type);
        ASSERT_TRUE(screen->contentDataSource());
        // The class name comes from Qt's meta-object with its namespace, and is compared as text
        // because both sides are plain character pointers.
        EXPECT_STREQ(screen->contentDataSource()->metaObject()->className(), c.sourceClass);
        // A content source exists for every type, as asserted above, but dataSource() is null for
        // -1.
        EXPECT_EQ(screen->dataSource() != nullptr, c.type >= 0) << "no type keeps no source of its own";
        EXPECT_EQ(screen->banner()->headerLabel()->text(), c.sectionTitle);
        EXPECT_EQ(screen->contentDataSource()->emptyTitle, c.emptyTitle);
        EXPECT_EQ(screen->analyticsScreenTitle(), c.screenName);
        EXPECT_FALSE(screen->shouldLoadMoreItems()) << "every page is in";
        // All three containers get a next page whatever the type, so the result for -1 shows that
        // it reads none of them.
        student->setTeacherProgramsContainer(pageWithNext());
        student->setClassmatesProgramsContainer(pageWithNext());
        student->setLearnersProgramsContainer(pageWithNext());
        EXPECT_EQ(screen->shouldLoadMoreItems(), c.pages);
        // Section 0 is the filter bar's place and stays empty; the programs are in section 1,
        // which is why the taps in these tests use {1, n}.
        EXPECT_EQ(screen->collectionView()->numberOfItemsInSection(0), 0) << "no filter bar";
        // Both signs of a connection are turned off together, the screen's own check and the
        // server's reachability. They are restored below because the next case uses the same
        // fixture.
        online = false;
        serverReachability.reachable = false;
        EXPECT_FALSE(screen->shouldLoadMoreItems()) << "no further page offline";
        online = true;
        serverReachability.reachable = true;
        if (c.type == 0) test::screenshot(*window, "student-resources");
    }
}

// Without a class code the teacher's list asks for nothing and ends at once, in its own words.
TEST_F(StudentScreens, ATeachersListWithoutAClassCodeSaysTheTeacherSharedNothing) {
    // The code must be gone before the list opens, as the load decides then whether to ask.
    // Clearing the recorded requests makes the count of 0 below refer to this screen alone.
    accounts.setCurrentClassCode(std::nullopt);
    service.clearRequests();
    StudentProgramsViewController* screen = classList(0);
    // The list must reach its empty state without any reply to trigger it.
    EXPECT_TRUE(screen->contentDataSource()->showEmptySection);
    EXPECT_EQ(screen->contentDataSource()->emptyCellTitle, "Your teacher hasn't shared any programs yet.");
    EXPECT_EQ(service.count("GET", "/api/v1/remixes/"), 0);
}

TEST_F(StudentScreens, AnEmptyTeachersListSaysSoAndTheLastCardLoadsTheNextPage) {
    // Here the shared list's page is empty too, not just the learner's own list.
    routeLists({}, page({}));
    StudentProgramsViewController* empty = classList(0);
    EXPECT_TRUE(empty->contentDataSource()->showEmptySection);
    EXPECT_EQ(empty->contentDataSource()->emptyCellTitle, "Your teacher hasn't shared any programs yet.");
    test::screenshot(*window, "student-resources-empty");

    // The first page's last card in view asks for the second page, which joins the first.
    routeLists({});
    // Forgets the requests of the empty list above, so that the two counted below belong to the
    // second screen.
    service.clearRequests();
    StudentProgramsViewController* screen = classList(0);
    // Three items after two requests: the second page was added to the first and did not replace
    // it.
    EXPECT_EQ(screen->contentDataSource()->numberOfItems(), 3);
    EXPECT_EQ(service.count("GET", "/api/v1/remixes/"), 2);
    // The second page has no successor, so loading stops there. A list that went on would also
    // have raised the request count above 2.
    EXPECT_FALSE(screen->shouldLoadMoreItems());
    // The two are the filter bar's section and the programs' section. The spinner for further
    // pages would be a third.
    EXPECT_EQ(screen->collectionView()->numberOfSections(), 2) << "no spinner left";
}

TEST_F(StudentScreens, AClassListOpensATappedProgramAsSomeoneElses) {
    StudentProgramsViewController* screen = classList(1);
    // A class list has no add card, so row 0 is already the first program; in the own list the
    // same place is the add card.
    screen->didSelectItemAtIndexPath({1, 0});
    settle();
    RecordedDetails* details = shownDetails();
    ASSERT_TRUE(details);
    EXPECT_FALSE(details->isMyPrograms);
    ASSERT_TRUE(details->content);
    EXPECT_EQ(details->content->title(), "Ben's maze run");

    // Another tap while the details are up, or on no program, opens nothing more.
    const ViewController* shown = top();
    screen->didSelectItemAtIndexPath({1, 0});
    screen->didSelectItemAtIndexPath({1, 7});
    settle();
    // The same controller on top means that neither tap presented another screen over the details.
    EXPECT_EQ(top(), shown);
}

TEST_F(StudentScreens, TheBannerTitlesTheListAndPassesOnlyTheQrButton) {
    noOwnPrograms();
    StudentMyProgramsViewController* mine = ownList();
    EXPECT_EQ(mine->banner()->headerLabel()->text(), "My Programs");
    EXPECT_EQ(mine->analyticsScreenTitle(), "Classroom My Programs");
    EXPECT_TRUE(mine->addNewButton()->isHidden()) << "the add card instead";
    // The activity code is tapped before the QR button on each screen, so a recorded tap for it
    // would stand out in the list compared below.
    mine->banner()->activityCodeTapped();
    mine->banner()->qrButtonTapped();
    StudentProgramsViewController* shared = classList(0);
    shared->banner()->activityCodeTapped();
    shared->banner()->qrButtonTapped();
    // One "qr" comes from each of the two screens. As the whole list is compared, it also proves
    // that the activity code was not passed on.
    EXPECT_EQ(actions.taps, (QStringList{"qr", "qr"}));
    EXPECT_FALSE(top()) << "the activity code opens nothing here";
}

// Grid places of the own list to the data source's: one lower in a section that shows more cells
// than programs (the add card's own place becomes -1), else unchanged.
TEST_F(StudentScreens, TheOwnListMapsGridPlacesPastTheAddCard) {
    struct Case {
        bool programs;
        bool loadingMore;
        IndexPath tapped;
        IndexPath mapped;
    };
    // With three programs section 1 shows four cells, so row 3 becomes 2. The loading section has
    // one cell, which is not more than three programs, so {2, 0} stays; with no programs one is
    // more than zero, and it becomes {2, -1}.
    const Case cases[] = {
        {true, false, {1, 0}, {1, -1}}, {true, false, {1, 3}, {1, 2}},  {true, false, {0, 0}, {0, 0}},
        {true, true, {2, 0}, {2, 0}},   {false, false, {1, 0}, {1, -1}}, {false, true, {2, 0}, {2, -1}},
    };
    // Each pass opens a new list, since the replies have to be routed before it loads.
    for (const bool withPrograms : {false, true}) {
        routeLists(withPrograms ? ownThree() : QJsonArray());
        StudentMyProgramsViewController* screen = ownList();
        ASSERT_EQ(screen->dataSource()->numberOfItems(), withPrograms ? 3 : 0);
        if (withPrograms) test::screenshot(*window, "student-my-programs");
        for (const Case& c : cases) {
            if (c.programs != withPrograms) continue;
            SCOPED_TRACE(testing::Message() << c.tapped.section << "/" << c.tapped.row);
            // Set directly on the source, so the loading section can be tested without a page on
            // its way. It is reset after each case so that the next one starts from the plain
            // list.
            screen->dataSource()->showLoadingMoreCells = c.loadingMore;
            const IndexPath mapped = screen->modifiedIndexPath(c.tapped);
            EXPECT_EQ(mapped.section, c.mapped.section);
            EXPECT_EQ(mapped.row, c.mapped.row);
            screen->dataSource()->showLoadingMoreCells = false;
        }
    }
}

TEST_F(StudentScreens, TheOwnListOpensTheTappedProgramAsTheLearnersOwn) {
    StudentMyProgramsViewController* screen = ownList();
    const QList<ProgramModelPtr> programs = screen->dataSource()->programs;
    // Guards the at(1) below, which needs at least two programs.
    ASSERT_EQ(programs.size(), 3);
    // Grid row 2 maps to row 1 of the source, the second program.
    screen->didSelectItemAtIndexPath({1, 2});
    settle();
    RecordedDetails* details = shownDetails();
    ASSERT_TRUE(details);
    EXPECT_TRUE(details->isMyPrograms);
    EXPECT_EQ(details->content, programs.at(1)) << "the program itself, at grid place k the program k - 1";
}

// In multi-selection the add card picks nothing; taking back the last pick ends it.
TEST_F(StudentScreens, MultiSelectionSkipsTheAddCardAndEndsWithTheLastPick) {
    StudentMyProgramsViewController* screen = ownList();
    const ProgramModelPtr second = screen->dataSource()->programs.at(1);
    // Grid row 2 is again the second program. The long press both starts multi-selection and makes
    // that program the first pick.
    screen->longPressBeganAtIndexPath({1, 2});
    ASSERT_TRUE(screen->multiSelectActive());
    ASSERT_EQ(screen->selectedItems().size(), 1);
    EXPECT_EQ(screen->selectedItems().first()->localId(), second->localId());
    EXPECT_TRUE(screen->dataSource()->isSelectedProgram(second));

    // The add card maps to row -1, which is no program, so the selection must stay as it is.
    screen->didSelectItemAtIndexPath({1, 0});
    settle();
    EXPECT_FALSE(top()) << "no new-program sheet";
    EXPECT_EQ(screen->selectedItems().size(), 1);

    // Adds the first program. The two taps after the next check take back first this one and then
    // the long-pressed one, so that the selection becomes empty by taps alone.
    screen->didSelectItemAtIndexPath({1, 1});
    EXPECT_EQ(screen->selectedItems().size(), 2);
    screen->didSelectItemAtIndexPath({1, 1});
    screen->didSelectItemAtIndexPath({1, 2});
    EXPECT_TRUE(screen->selectedItems().isEmpty());
    EXPECT_FALSE(screen->dataSource()->isSelectedProgram(second));
    // No separate step ends the mode; an empty selection does.
    EXPECT_FALSE(screen->multiSelectActive());
}

// The add card opens the new-program sheet; cancelling it sends nothing and opens nothing; a made
// program is reported and opens in the program screen's drawer.
TEST_F(StudentScreens, TheAddCardMakesAProgramThatOpensInTheProgramScreen) {
    noOwnPrograms();
    StudentMyProgramsViewController* screen = ownList();
    // Without programs the add card is the sole cell, so {1, 0} below is the card.
    ASSERT_EQ(screen->collectionView()->numberOfItemsInSection(1), 1) << "only the add card";
    // Taking the events also empties the record, so what opening the list reported does not show
    // up in the checks that follow.
    takeEvents();
    screen->didSelectItemAtIndexPath({1, 0});
    settle();
    auto* sheet = shownAs<NewProgramViewController>();
    ASSERT_TRUE(sheet);
    sheet->cancelButtonTapped();
    settle();
    EXPECT_FALSE(top());
    EXPECT_TRUE(takeEvents().isEmpty());

    screen->didSelectItemAtIndexPath({1, 0});
    settle();
    // The sheet is looked up again because the second tap presents a new one; the pointer from
    // before the cancel must not be used any more.
    sheet = shownAs<NewProgramViewController>();
    ASSERT_TRUE(sheet);
    sheet->programNameField()->setText("Square Dance");
    // The type picked here is the one that must come back as "text" in the reported event.
    sheet->programTypeSelected("text", false);
    sheet->createButtonTapped();
    // Waits for the screen itself and not for a fixed turn, because it appears only once the
    // program has been made.
    settleUntil([&] { return shownAs<CanvasContainerViewController>() != nullptr; });
    auto* canvas = shownAs<CanvasContainerViewController>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->modalPresentationStyle(), PresentationStyle::Custom);
    // The drawer's settings belong to the transitioning delegate, not to the screen, so they are
    // read from there after the cast has proved its type.
    auto* drawer = dynamic_cast<DrawerTransitioningDelegate*>(canvas->transitioningDelegate());
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->drawerType(), DrawerType::Bottom);
    EXPECT_LE(drawer->maxDimension(), 0) << "no limit";
    EXPECT_FALSE(drawer->shouldBlurBackground());
    EXPECT_EQ(canvas->displayMode(), 0);
    EXPECT_TRUE(canvas->hasProgram());
    // Comparing the whole list shows that creation was reported exactly once.
    EXPECT_EQ(takeEvents(), QStringList{"new program created {from: add button demo, type: text}"});
}

TEST_F(StudentScreens, ANewProgramIsReportedByItsCanvasOrAsVirtual) {
    struct Case {
        bool virtualEnv;
        int programType;
        QString type;
    };
    // The virtual flag wins over the program type: type 2 is "text" without it and "virtual" with
    // it.
    const Case cases[] = {{false, 0, "block"}, {false, 1, "draw"}, {false, 2, "text"}, {true, 0, "virtual"}, {true, 2, "virtual"}};
    noOwnPrograms();
    StudentMyProgramsViewController* screen = ownList();
    for (const Case& c : cases) {
        takeEvents();
        const ProgramModelPtr program = ProgramModel::initWithTitle("New", c.programType, c.virtualEnv);
        // Hands the list a program made in memory, as if the sheet had just created it, so each
        // combination can be tried without filling in the sheet.
        screen->studentProgramCreated(program);
        EXPECT_EQ(takeEvents(), QStringList{"new program created {from: add button demo, type: " + c.type + "}"}) << c.programType;
        // Whatever the new program opened is closed without animation, so the next program arrives
        // at a list with nothing above it.
        if (ViewController* shown = top()) shown->dismiss(false);
        settle();
    }
}

}  // namespace
}  // namespace kuldar::test
