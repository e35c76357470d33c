// The programs lists beyond browsing the user's programs: making a program (the sheet's events, the
// text tutorial's hand-over, the first-program tutorial with and without the shipped tutorial
// program), importing an opened file, the maker's samples, the paged container and the card
// background.
#include "app/browse/filters/FilterReusableView.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/PageMenu.h"
#include "app/content/robots/RobotModel.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/programs/NewProgramViewController.h"
#include "app/programs/ProgramImporter.h"
#include "app/browse/lists/ProgramCellBackgroundView.h"
#include "app/programs/screens/ProgramsCollectionViewDataSource.h"
#include "app/programs/screens/ProgramsContainerViewController.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/TextEntryViewController.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/toast/Toast.h"
#include "app/ui/kit/toast/ToastView.h"
#include "app/ui/popups/base/ButtonInfo.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "tests/app/programs/screens/ProgramListsFixture.h"
#include "tests/support/Screenshot.h"

#include <QFile>

namespace kuldar::test {
namespace {

class ProgramLists : public ProgramListsFixture {
protected:
    // Nothing of the user's on the service or here: the program tutorial is due.
    void noPrograms() {
        // Has to be scripted before the screen is shown, since the first load already asks for
        // this reply.
        service.script("GET", "/api/v1/programs/", FakeReply::json(QJsonObject{{"count", 0}, {"results", QJsonArray{}}}));
    }
    static PopupViewControllerAnimation* popupOf(MyProgramsViewController* screen) {
        // Null when there is no popup or one of another class. Tests ask again after each step
        // instead of keeping the pointer.
        return qobject_cast<PopupViewControllerAnimation*>(screen->popup());
    }
    ProgramModelPtr made(const QString& title, int type, bool virtualEnv) {
        ProgramModelPtr program = ProgramModel::initWithTitle(title, type, virtualEnv);
        // The title doubles as the identifier, so programs made with the same title share it, as
        // the four named "P" below do.
        program->setIdentifier(title);
        return program;
    }
};

// Each new program reports where it came from and its kind, then opens the program screen; a text
// program while the text tutorial is due moves that tutorial on and closes any canvas.
TEST_F(ProgramLists, ANewProgramIsReportedAndOpensTheProgramScreen) {
    MyProgramsViewController* screen = myPrograms();
    // The first and last rows both have type 0 and differ only in virtualEnv, which shows that the
    // virtual flag decides the reported kind before the type does.
    struct Row {
        int type;
        bool virtualEnv;
        const char* expected;
    } rows[] = {{0, false, "Block"}, {1, false, "Draw"}, {2, false, "Text"}, {0, true, "Virtual"}};
    for (const Row& row : rows) {
        // Drops what loading or the row before has reported, so the comparison below sees this
        // creation alone.
        takeEvents();
        screen->newProgramCreated(made("P", row.type, row.virtualEnv));
        settle();
        // All events are joined before comparing, so an extra event fails the test as well as a
        // missing one. For type 1 the text is "new program created {from: add button, type:
        // draw}".
        EXPECT_EQ(takeEvents().join(" | ").toStdString(),
                  QString("new program created {from: add button, type: %1}").arg(row.expected).toLower().toStdString());
        ASSERT_TRUE(top()) << row.expected;
        EXPECT_EQ(top()->sceneIdentifier(), CanvasContainerViewController::sceneIdentifier);
        // Without this the next row could find the screen of this one on top and pass without
        // opening anything.
        top()->dismiss(false);
        settle();
    }
}

TEST_F(ProgramLists, ATextProgramHandsTheTextTutorialOn) {
    MyProgramsViewController* screen = myPrograms();
    // The precondition of the whole test: the canvas is closed and the tutorial moved on only
    // while this tutorial is due.
    ASSERT_TRUE(accounts.shouldStartTutorial(AccountManager::textProgramTutorial));
    int exits = 0;
    QObject context;
    // The observer has to be in place before newProgramCreated(), which leads to the post; the
    // count also catches a second post.
    NotificationCenter::defaultCenter().addObserver(ExitCanvasNotification, &context, [&](const Notification&) { ++exits; });
    screen->newProgramCreated(made("Words", 2, false));
    settle();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(accounts.tutorialState(), AccountManager::textProgramTutorialNext);
    EXPECT_FALSE(accounts.shouldStartTutorial(AccountManager::textProgramTutorial)) << "recorded as done";
}

// A user without programs meets the sheet first; the tour of the Block Canvas is offered once
// Blocks is chosen, and taken it is the tutorial program under the sheet's name (for robot type 1
// when none is connected), in place of the blank program, and opens.
TEST_F(ProgramLists, TheTourIsOfferedForABlocksProgramAndMakesTheFirstProgram) {
    noPrograms();
    MyProgramsViewController* screen = myPrograms();
    // Showing the empty list is enough to start the tutorial; nothing has been tapped yet.
    EXPECT_EQ(accounts.tutorialState(), AccountManager::programTutorial) << "started as the list is set up";
    EXPECT_TRUE(screen->userDataSource()->emptyImage.isNull());
    screen->addTapped(screen->addNewButton());
    settle();
    EXPECT_FALSE(popupOf(screen)) << "no tour before the canvas is chosen";
    auto* sheet = shownAs<NewProgramViewController>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->programType(), 0) << "Blocks";
    sheet->programNameField()->setText(QStringLiteral("Robot Dance"));
    sheet->createButtonTapped();
    settle();
    ASSERT_TRUE(popupOf(screen));
    ASSERT_EQ(popupOf(screen)->buttons().size(), 2);
    // Cleared after the sheet has made its blank program, so the first event read below comes from
    // taking the tour.
    takeEvents();
    // Button 1 takes the tour; button 0 declines it, as the next test does.
    popupOf(screen)->buttons().at(1)->buttonPressed();
    runUntil([&] { return top() && top()->sceneIdentifier() == CanvasContainerViewController::sceneIdentifier; });
    // value(0) gives an empty string when nothing was reported, so the test fails here instead of
    // reading past the end.
    EXPECT_EQ(takeEvents().value(0), "tutorial program named");
    // The blank program and the tutorial program carry the same title, so the query can return
    // both.
    const StoreResults named = store().objects(programModelClassName, QStringLiteral("title == %@"), {QStringLiteral("Robot Dance")});
    QList<ProgramModelPtr> kept;
    for (qsizetype i = 0; i < named.count(); ++i) {
        auto one = std::dynamic_pointer_cast<ProgramModel>(named.at(i));
        // A deleted program can still be in the store, marked by its status, so the raw count
        // would not tell how many are left.
        if (one && one->databaseStatus() != qint64(ProgramDatabaseStatus::Deleted)) kept.append(one);
    }
    ASSERT_EQ(kept.size(), 1) << "the tutorial program, the blank one deleted";
    const ProgramModelPtr program = kept.first();
    ASSERT_TRUE(program->programFile());
    EXPECT_TRUE(program->programFile()->data().value_or(QString()).contains("kq_roll")) << "the tutorial's blocks";
    ASSERT_FALSE(program->robots().isEmpty());
    EXPECT_EQ(program->robots().last()->identifier(), RobotModel::modelForForRobotType(1).identifier) << "no robot connected: type 1, chosen last";
}

// "No, Thanks" ends the tour and opens the program the sheet made.
TEST_F(ProgramLists, DecliningTheTourOpensTheChosenProgram) {
    noPrograms();
    MyProgramsViewController* screen = myPrograms();
    screen->addTapped(screen->addNewButton());
    settle();
    auto* sheet = shownAs<NewProgramViewController>();
    ASSERT_TRUE(sheet);
    // The sheet is left as it opened, so this makes a Blocks program under the name it already
    // holds, and Blocks is what brings up the tour.
    sheet->createButtonTapped();
    settle();
    ASSERT_TRUE(popupOf(screen));
    popupOf(screen)->buttons().at(0)->buttonPressed();
    runUntil([&] { return top() && top()->sceneIdentifier() == CanvasContainerViewController::sceneIdentifier; });
    // 0 means that no tutorial is running. The texts checked next are the ordinary ones for an
    // empty list, back in place once the tour is declined.
    EXPECT_EQ(accounts.tutorialState(), 0);
    EXPECT_EQ(screen->userDataSource()->emptyTitle, "You have no programs!");
    EXPECT_EQ(screen->userDataSource()->emptyMessage, MyProgramsViewController::noProgramsMessage);
}

// The tour is the Block Canvas's: a Text program opens without it.
TEST_F(ProgramLists, ATextProgramIsOfferedNoTour) {
    noPrograms();
    MyProgramsViewController* screen = myPrograms();
    screen->addTapped(screen->addNewButton());
    settle();
    auto* sheet = shownAs<NewProgramViewController>();
    ASSERT_TRUE(sheet);
    // Chosen before the create button is tapped, because the type at that moment decides whether
    // the tour is offered.
    sheet->programTypeSelected(QStringLiteral("text"), false);
    sheet->createButtonTapped();
    // Waits for the program screen first: checked any earlier, a missing popup could just mean
    // that it had not come up yet.
    runUntil([&] { return top() && top()->sceneIdentifier() == CanvasContainerViewController::sceneIdentifier; });
    EXPECT_FALSE(popupOf(screen));
}

// Without the shipped tutorial program the first program cannot be made: the error shows, nothing
// is stored.
TEST_F(ProgramLists, WithoutTheTutorialProgramTheFirstProgramFailsVisibly) {
    noPrograms();
    ContentManager::Setup setup;
    // Folders of its own keep this manager's store apart from the fixture's, so the count of
    // "Mine" below concerns this test alone.
    setup.dataFolder = folder.filePath("data2");
    setup.documentsFolder = folder.filePath("documents2");
    setup.legacyProgramsFolder = folder.filePath("legacy2");
    setup.accounts = layer.get();
    setup.reachability = &network;
    setup.imageManager = &images;
    // Nothing creates this path, which is how the tutorial program comes to be absent.
    setup.tutorialFile = folder.filePath("missing/Tutorial.lab");
    ContentManager bare(setup);
    // Installed before the screen is made, so the screen works with this manager. finishLoads()
    // still watches the queues of the fixture's manager, and for this one relies on the list's own
    // loading flags.
    ContentManager::installShared(&bare);
    MyProgramsViewController* screen = myPrograms();
    // Called directly, without the sheet and the popup, so that only the making of the tutorial
    // program is under test.
    screen->createFirstProgram(QStringLiteral("Mine"));
    runUntil([&] { return ProgressHud::display() == HudDisplay::Error; });
    EXPECT_FALSE(top());
    EXPECT_EQ(bare.store()->objects(programModelClassName, QStringLiteral("title == %@"), {QStringLiteral("Mine")}).count(), 0);
    // The screen goes first, while the manager it used is still alive. That manager is a local and
    // ends with the test, so the shared manager and the default store are then set back to the
    // fixture's.
    window.reset();
    settle();
    ContentManager::installShared(manager.get());
    ObjectStore::setDefaultStore(manager->store());
}

// A waiting file becomes a program: the toast, and for a signed-in user with no program screen up,
// its details; signed out, or with a program screen up, no details.
TEST_F(ProgramLists, AnOpenedFileIsImportedWithTheToastAndItsDetails) {
    noPrograms();
    ProgramImporter importer{folder.filePath("data/Inbox")};
    // Writes a small text program into the inbox. The QFile closes when the lambda returns, so the
    // content is on disk before the importer looks. A failed ASSERT in here leaves only the
    // lambda, not the test.
    const auto waiting = [&](const QString& name) {
        QDir().mkpath(importer.inboxFolder());
        QFile file(importer.inboxFolder() + "/" + name + ".lab");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(R"({"identifier": "", "name": "%1", "data": "go();", "program_type": "text"})").arg(name).toUtf8());
    };
    waiting("Opened");
    // Built by hand and not through myPrograms(), because the importer has to be set before the
    // screen appears and looks for waiting files.
    auto* screen = SceneRegistry::shared().instantiateAs<MyProgramsViewController>(Storyboard::programsName,
                                                                                  MyProgramsViewController::sceneIdentifier);
    screen->setImporter(&importer);
    screen->setAccountManager(&accounts);
    screen->setNetworkCheck([this] { return online; });
    screen->setProgramScreenCheck([this] { return programScreenShown; });
    base = screen;
    show(new NavigationController(screen), {900, 700});
    runUntil([&] { return shownDetails() != nullptr; });
    EXPECT_EQ(std::dynamic_pointer_cast<ProgramModel>(shownDetails()->content)->title(), "Opened");
    ToastView* toast = Toast::activeToast(window.get());
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->message(), "Copied to My Programs");
    // The details must be gone before the next part, which expects nothing on top.
    top()->dismiss(false);
    settle();

    // The check reads this member when called, so the screen already shown sees the change.
    programScreenShown = true;
    waiting("Second");
    // Appearing again makes the screen look into the inbox once more, without building a new one.
    screen->performViewDidAppear();
    // With no details to wait for, the stored program is the sign that the import has ended; only
    // then does an empty top say anything.
    runUntil([&] { return store().objects(programModelClassName, QStringLiteral("title == %@"), {QStringLiteral("Second")}).count() == 1; });
    settle();
    EXPECT_FALSE(top()) << "a program screen holds the robot: no details";

    // A file that is no program is named in an alert, with why; the good one beside it imports.
    waiting("Third");
    QFile broken(importer.inboxFolder() + "/Broken.lab");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The JSON stops inside a string, so it cannot be parsed, and the alert can give only the
    // file's name and not a program's.
    broken.write(R"({"identifier": "", "name": "Bro)");
    // Closed by hand, as this file object lives on to the end of the test and its buffered bytes
    // might otherwise not be on disk in time.
    broken.close();
    screen->performViewDidAppear();
    runUntil([&] { return top() != nullptr; });
    auto* alert = shownAs<GenericAlertViewController>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->headerText(), "Not Imported");
    EXPECT_EQ(alert->bodyText(), "“Broken.lab” could not be imported. It is damaged or cut short.");
    // Both files were waiting at the same appearance, so one failure does not hold up the other.
    EXPECT_EQ(store().objects(programModelClassName, QStringLiteral("title == %@"), {QStringLiteral("Third")}).count(), 1);
    // The broken file no longer counts as waiting either, so the same alert does not return at
    // each appearance.
    EXPECT_FALSE(importer.hasProgramToImport());
}

// The samples list shares the browsing code with the user's programs but offers no way to make
// one: the button is hidden, and even a direct call of addTapped() opens nothing.
TEST_F(ProgramLists, TheSamplesPageHasNoAddButtonAndPagesWhileTheServiceHasMore) {
    KuldarProgramsViewController* screen = samples();
    EXPECT_TRUE(screen->addNewButton()->isHidden());
    EXPECT_EQ(screen->analyticsScreenTitle(), "Kuldar Programs");
    ASSERT_TRUE(screen->programDataSource());
    QStringList titles = titlesOf(screen->programDataSource()->programs);
    EXPECT_TRUE(titles.contains("Light show")) << titles.join(", ").toStdString();
    // Only when the service has no further page must shouldLoadMoreItems() be false; before that,
    // true would be a right answer.
    runUntil([&] { return !manager->hasMoreKudlarPrograms(); });
    EXPECT_FALSE(screen->shouldLoadMoreItems());
    screen->addTapped(nullptr);
    settle();
    EXPECT_FALSE(top()) << "nothing is made from the samples";
    test::screenshot(*window, "kuldar-programs");
}

// The container's pages, their tabs, and the first page again after a sign-in change.
TEST_F(ProgramLists, TheContainerShowsBothListsAndGoesBackToTheFirstAtASignInChange) {
    auto* container = SceneRegistry::shared().instantiateAs<ProgramsContainerViewController>(Storyboard::programsName,
                                                                                            ProgramsContainerViewController::sceneIdentifier);
    ASSERT_TRUE(container);
    // The storyboard's initial scene must be the container too, so opening the programs storyboard
    // without naming a scene leads to the same place.
    EXPECT_TRUE(SceneRegistry::shared().instantiateInitial(Storyboard::programsName)->inherits("kuldar::ProgramsContainerViewController"));
    // Set by hand because the container is shown without myPrograms() or samples(), and
    // finishLoads() looks at base.
    base = container;
    show(container, {900, 700});
    finishLoads();
    ASSERT_TRUE(container->pageViewController());
    EXPECT_TRUE(qobject_cast<MyProgramsViewController*>(container->pageForIndex(0)));
    EXPECT_TRUE(qobject_cast<KuldarProgramsViewController*>(container->pageForIndex(1)));
    EXPECT_EQ(container->pageForIndex(0)->title(), "My Programs");
    EXPECT_EQ(container->pageForIndex(1)->title(), "Kuldar Programs");
    EXPECT_EQ(container->qrTappedSource(), std::nullopt) << "the vocabulary here has no word for it";
    // Leaves the first page on purpose: without the move, index 0 after the sign-in change would
    // prove nothing.
    container->moveToPage(1);
    settle();
    EXPECT_EQ(container->currentPageIndex(), 1);
    NotificationCenter::defaultCenter().post(LoginChangedNotification);
    finishLoads();
    EXPECT_EQ(container->currentPageIndex(), 0);
    test::screenshot(*window, "programs-container");
}

// The filled part is the view's rectangle less 6 at the bottom: a height of 50 gives 44, and a
// height of 4 gives 0 and not -2.
TEST_F(ProgramLists, TheCardBackgroundLeavesItsLastSixPointsClear) {
    EXPECT_EQ(ProgramCellBackgroundView::filledRect(QRect(0, 0, 100, 50)), QRect(0, 0, 100, 44));
    EXPECT_EQ(ProgramCellBackgroundView::filledRect(QRect(0, 0, 100, 4)).height(), 0);
    ProgramCellBackgroundView view;
    view.resize(40, 30);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so pixels the view does not paint stay
    // transparent. At height 30 the fill covers rows 0 to 23, so row 10 lies in it and row 27 in
    // the gap.
    view.render(&image, {}, {}, QWidget::DrawChildren);
    const QColor top = image.pixelColor(20, 10);
    const QColor grey = TrovColor::quevLightGray();
    // Colours pass through 8-bit premultiplied pixels and are rounded there, hence a tolerance and
    // not equality.
    EXPECT_NEAR(top.alphaF(), ProgramCellBackgroundView::fillAlpha, 0.01);
    EXPECT_NEAR(top.redF(), grey.redF(), 0.02);
    EXPECT_EQ(image.pixelColor(20, 27).alpha(), 0) << "the gap at the bottom";
}

// In a window, the list's own background shows through the gap: it is not cut out of the window.
TEST_F(ProgramLists, TheCardBackgroundsGapShowsTheListBeneath) {
    QWidget list;
    // A plain QWidget fills its background only where asked to; this makes the blue really get
    // painted beneath the card.
    list.setAutoFillBackground(true);
    QPalette palette = list.palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0x80, 0xc0));
    list.setPalette(palette);
    list.resize(40, 30);
    // Owned by its parent, which deletes it when the list goes out of scope.
    auto* view = new ProgramCellBackgroundView(&list);
    view->resize(40, 30);
    // Grabbing the parent draws it and its child together. The blue must come through unchanged in
    // the gap and be altered under the fill.
    const QImage image = list.grab().toImage();
    EXPECT_EQ(image.pixelColor(20, 27), QColor(0x20, 0x80, 0xc0)) << "the gap at the bottom";
    EXPECT_NE(image.pixelColor(20, 10), QColor(0x20, 0x80, 0xc0)) << "the grey over it";
}

TEST_F(ProgramLists, TheFixedListSourceShowsItsItemsFromTheOffset) {
    CollectionView grid;
    grid.registerClass<CollectionViewCell>("cell");
    QStringList configured;
    // The last argument, 1, is the offset: row r shows item r + 1. Three items thus give two rows,
    // row 0 is "b", and row 2 would be item 3, past the end, so it yields an invalid QVariant.
    ProgramsCollectionViewDataSource source({"a", "b", "c"}, "cell",
                                            [&](CollectionViewCell&, const QVariant& item) { configured << item.toString(); }, 1);
    EXPECT_EQ(source.numberOfItemsInSection(grid, 0), 2);
    EXPECT_EQ(source.itemAtIndexPath({0, 0}).toString(), "b");
    EXPECT_FALSE(source.itemAtIndexPath({0, 2}).isValid());
    EXPECT_TRUE(source.cellForItemAtIndexPath(grid, {0, 1}));
    // Exactly one entry: making the cell for row 1 configured it with "c", while the plain item
    // look-ups above configured nothing.
    EXPECT_EQ(configured, QStringList{"c"});
}

}  // namespace
}  // namespace kuldar::test
