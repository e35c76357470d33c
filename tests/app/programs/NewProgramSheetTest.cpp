// The new-program sheet over the real content manager (its store in a temporary folder), the
// robot table and the account's settings in the suite's temporary home: its card, its rows, the
// programs it makes, and the ways it closes.
#include "app/account/AccountManager.h"
#include "app/browse/filters/FilterProgramTypeCell.h"
#include "app/browse/filters/FilterRobotCell.h"
#include "app/content/ContentManager.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/platform/Animator.h"
#include "app/platform/Resources.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Window.h"
#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/StoreSession.h"
#include "app/platform/store/StoreWriteFailures.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/program/canvas/ApplicationCanvasActivities.h"
#include "app/programs/NewProgramKeyboardPlacement.h"
#include "app/programs/NewProgramViewController.h"
#include "app/programs/ProgramsScenes.h"
#include "app/browse/picker/CompatibleRobotsDataSource.h"
#include "app/browse/picker/EditProgramRobotButtonCell.h"
#include "app/robot/screens/SelectRobotButton.h"
#include "app/ui/screens/AppViewController.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/SolidButton.h"
#include "tests/app/content/ContentFixture.h"
#include "tests/support/Screenshot.h"

#include <QKeyEvent>

namespace kuldar::test {
namespace {

class NewProgramSheet : public ::testing::Test {
protected:
    NewProgramSheet() {
        // The virtual main queue goes in before anything that could queue work on it, and runs
        // only when a test pumps it through settle().
        MainQueue::install(&queue);
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        Animator::setMode(Animator::Mode::Immediate);
        ProgramsScenes::registerScenes(SceneRegistry::shared());
        ContentManager::Setup setup;
        setup.dataFolder = QString::fromStdString((folder / "data").string());
        setup.documentsFolder = QString::fromStdString((folder / "documents").string());
        setup.legacyProgramsFolder = QString::fromStdString((folder / "legacy").string());
        setup.accounts = &accounts;
        setup.reachability = &reachability;
        setup.imageManager = &images;
        // Offline: the programs stay on the device, where the tests look for them.
        accounts.online = false;
        accounts.onlineAndAuthorized = false;
        manager = std::make_unique<ContentManager>(setup);
        // The account's settings are shared by the tests of the process and are saved, so a model
        // left by an earlier test would change the robot chosen at first. Starting from 0 makes
        // that robot 9 in every test.
        setLatestRobotConnected(0);
        window.resize(1000, 700);
        root = new AppViewController;
        window.setRootViewController(root);
        window.makeKeyAndVisible();
    }
    // The order matters: letting go of the root and sending the deferred deletes can queue last
    // work, which is run while the queue is still installed. Only then is the queue taken away,
    // and the members, the manager among them, are destroyed after this body.
    ~NewProgramSheet() override {
        window.setRootViewController(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        queue.runUntilIdle();
        MainQueue::install(nullptr);
    }

    static void setLatestRobotConnected(int type) {
        std::shared_ptr<SettingsModel> settings = AccountManager::sharedInstance().settings();
        settings->setLatestRobotConnected(type);
        AccountManager::sharedInstance().saveSettings(settings);
    }
    // Work passes between two queues, Qt's events and the virtual main queue, and either can feed
    // the other. The rounds alternate between them so that such a chain can run out; one pass of
    // each could stop halfway.
    void settle() {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::processEvents();
            queue.runUntilIdle();
        }
    }
    // Shows a new sheet on the root and remembers it for the helpers below, which all work on the
    // latest one. The manager is handed over before the sheet is shown, so Create writes to the
    // store that stored() reads. The completion notes what it was given and whether a card was
    // still presented at that moment.
    NewProgramViewController* open(std::optional<QString> title = std::nullopt, bool showVirtual = true, bool suppressUpload = false) {
        sheet = NewProgramViewController::createWithTitle(
            title, showVirtual,
            [this](const ProgramModelPtr& program) {
                completions.append(program);
                shownAtCompletion = root->presentedViewController() != nullptr;
            },
            suppressUpload);
        sheet->setContentManager(manager.get());
        sheet->showFromViewController(*root);
        settle();
        return sheet;
    }
    // The rows are looked up at each call and not kept, since the sheet can make a row again, as a
    // style change does. Both need an open sheet.
    FilterProgramTypeCell* kinds() const { return qobject_cast<FilterProgramTypeCell*>(sheet->collectionView()->cellForItemAtIndexPath({0, 0})); }
    FilterRobotCell* robots() const { return qobject_cast<FilterRobotCell*>(sheet->collectionView()->cellForItemAtIndexPath({0, 1})); }
    SelectRobotButton* robotButton(int type) const {
        FilterRobotCell* row = robots();
        // The grid is ordered by display, not by type number, so the type is first turned into its
        // place in that order. A place without a button cell gives null, which tapRobot checks
        // before it clicks.
        const int index = int(row->robotDataSource()->displayOrderTypes().indexOf(type));
        auto* cell = qobject_cast<EditProgramRobotButtonCell*>(row->robotsCollectionView()->cellForItemAtIndexPath({0, index}));
        return cell ? cell->robotButton() : nullptr;
    }
    void tapRobot(int type) {
        ASSERT_TRUE(robotButton(type)) << type;
        robotButton(type)->click();
        settle();
    }
    ProgramModelPtr create(const QString& name) {
        sheet->programNameField()->setText(name);
        sheet->createProgramButton()->click();
        settle();
        // This is the last program ever completed in the test, not necessarily this call's: after
        // an earlier completion, a Create that makes nothing returns the earlier program. Tests
        // that expect null must start without one.
        return completions.isEmpty() ? nullptr : completions.last();
    }
    QList<ProgramModelPtr> stored() const {
        QList<ProgramModelPtr> programs;
        const StoreResults results = manager->store()->objects(programModelClassName);
        for (qsizetype i = 0; i < results.count(); ++i) programs.append(std::dynamic_pointer_cast<ProgramModel>(results.at(i)));
        return programs;
    }
    static QList<qint64> identifiers(const ProgramModel& program) {
        QList<qint64> found;
        // A robot without an identifier shows up as -1, so it fails a comparison instead of
        // dropping out of the list.
        for (const auto& robot : program.robots()) found.append(robot->identifier().value_or(-1));
        return found;
    }

    ManualQueue queue;
    kq::test::TemporaryFolder folder{"kq-new-program"};
    FakeAccountLayer accounts;
    ReachabilityMonitor reachability;
    // The folder is declared above because this path is built from it, and the manager below
    // because it holds pointers to the accounts, reachability and images: members are destroyed in
    // reverse, so it goes first.
    ImageManager images{QString::fromStdString((folder / "images").string())};
    std::unique_ptr<ContentManager> manager;
    Window window;
    QPointer<AppViewController> root;
    QPointer<NewProgramViewController> sheet;
    QList<ProgramModelPtr> completions;
    // Starts as true so that a completion that never ran cannot pass for one that ran after the
    // card had closed.
    bool shownAtCompletion = true;
};

TEST_F(NewProgramSheet, TheCardAndItsRowsAreSizedByTheirRules) {
    // The expected sizes fit nine tenths of the given space, cut to whole pixels, up to a largest
    // size. Height 700 gives 630, held at 580; 500 gives 450; 601 gives 540.9, cut to 540. Width
    // 400 gives 360, and 1000 is held at 400, or at 300 when not on the desktop.
    const struct {
        int windowWidth, presentingHeight;
        bool desktop;
        QSize size;
    } cases[] = {{1000, 700, true, {400, 580}}, {400, 500, true, {360, 450}}, {1000, 700, false, {300, 580}}, {1000, 601, true, {400, 540}}};
    for (const auto& c : cases)
        EXPECT_EQ(NewProgramViewController::preferredContentSizeFor(c.windowWidth, c.presentingHeight, c.desktop), c.size) << c.windowWidth;
    EXPECT_EQ(NewProgramViewController::robotRowHeight(), 350);

    open();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(root->presentedViewController(), sheet.data());
    // The fixture's window is 1000 by 700, so the card that is really shown has to agree with the
    // first case above.
    EXPECT_EQ(sheet->size(), QSize(400, 580));
    EXPECT_EQ(sheet->collectionView()->frameForItemAtIndexPath({0, 0}).height(), 110);
    EXPECT_EQ(sheet->collectionView()->frameForItemAtIndexPath({0, 1}).height(), 350);
    EXPECT_TRUE(sheet->programNameField()->text().isEmpty());
    EXPECT_EQ(sheet->programNameField()->placeholderText(), "Program Name");
    ASSERT_TRUE(kinds());
    EXPECT_EQ(kinds()->selectedButton(), kinds()->blockProgramButton()) << "Blocks at first";
    EXPECT_TRUE(kinds()->showsVirtualBot());
    ASSERT_TRUE(robots());
    EXPECT_EQ(robots()->filterTitleLabel()->text(), "Choose Compatible Robots");
}

TEST_F(NewProgramSheet, TheDefaultRobotIsTheLastConnectedModelOrKest) {
    // Types 3 and 10 stand for themselves and 4 is shown as 1, while 0, 11 and 42 fall back to 9,
    // the Kest button of the grid.
    const struct {
        int latest, shown;
    } cases[] = {{0, 9}, {3, 3}, {10, 10}, {4, 1}, {11, 9}, {42, 9}};
    for (const auto& c : cases) EXPECT_EQ(NewProgramViewController::defaultRobotType(c.latest), c.shown) << c.latest;

    open();
    EXPECT_EQ(sheet->selectedRobotKeys(), QList<int>{9});
    EXPECT_TRUE(robotButton(9)->isSelected());
    // The open sheet has already chosen its robot; only a sheet made after the setting changes can
    // start with 3.
    sheet->cancelButtonTapped();
    settle();
    setLatestRobotConnected(3);
    open();
    EXPECT_EQ(sheet->selectedRobotKeys(), QList<int>{3});
    EXPECT_TRUE(robotButton(3)->isSelected());
    EXPECT_FALSE(robotButton(9)->isSelected());
}

TEST_F(NewProgramSheet, CreateStoresTheProgramWithItsCanvasAndRobotsThenHandsItOver) {
    open();
    kinds()->drawProgramButton()->click();
    tapRobot(9);
    EXPECT_EQ(sheet->selectedRobotKeys(), QList<int>{9}) << "the last robot cannot be taken away";
    tapRobot(8);
    tapRobot(1);
    // Tapped as 8 and then 1, but listed as 9, 1, 8: the keys do not follow the order of the taps.
    EXPECT_EQ(sheet->selectedRobotKeys(), (QList<int>{9, 1, 8}));
    const ProgramModelPtr program = create("  Square Dance ");
    ASSERT_TRUE(program);
    EXPECT_EQ(completions.size(), 1);
    EXPECT_FALSE(shownAtCompletion) << "the completion runs after the card has gone";
    EXPECT_FALSE(root->presentedViewController());
    const QList<ProgramModelPtr> programs = stored();
    ASSERT_EQ(programs.size(), 1);
    EXPECT_EQ(programs[0]->title(), "Square Dance");
    EXPECT_EQ(programs[0]->programTypeValue(), 1);
    // Keys are types, and the stored robots carry identifiers, which differ: type 9 has identifier
    // 9, type 1 has 2 and type 8 has 7. The order of the keys is kept.
    EXPECT_EQ(identifiers(*programs[0]), (QList<qint64>{9, 2, 7}));
    EXPECT_FALSE(programs[0]->virtualEnv());
}

// Every Create the store refuses is said, not only the first: the store's alert once, its shorter
// notice each time after; the card stays open with the name, and nothing is handed over as made.
TEST_F(NewProgramSheet, EveryCreateTheStoreRefusesIsSaid) {
    QStringList alerts;
    // The presenter writes into a local list, so it has to be taken out again before the test
    // returns. The checks up to that point are EXPECTs, which do not leave the test early.
    StoreWriteFailures::setPresenter([&](const QString& title, const QString&) { alerts << title; });
    // With query_only set, SQLite refuses writes on this connection but still answers reads, so
    // the test can see that nothing was stored.
    manager->store()->session().connection().exec("PRAGMA query_only = 1");
    open();
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        // Clears the notice of the attempt before; otherwise a notice left on screen would pass
        // for this attempt's own.
        ProgressHud::dismiss();
        settle();
        EXPECT_FALSE(create("Refused"));
        EXPECT_EQ(alerts, QStringList{"Cannot Write"}) << "the alert once";
        if (attempt == 0) {
            EXPECT_FALSE(ProgressHud::isVisible()) << "the alert says it";
        } else {
            EXPECT_TRUE(ProgressHud::isVisible());
            EXPECT_EQ(ProgressHud::display(), HudDisplay::Error);
            EXPECT_EQ(ProgressHud::status(), StoreWriteFailures::notice(StoreWriteFailures::Cause::CannotWrite));
        }
        EXPECT_EQ(root->presentedViewController(), sheet.data()) << "the card stays open";
        EXPECT_EQ(sheet->programNameField()->text(), "Refused");
    }
    EXPECT_TRUE(stored().isEmpty());
    manager->store()->session().connection().exec("PRAGMA query_only = 0");
    StoreWriteFailures::setPresenter({});
    // The same card is still open, so this also shows that the refusals left it able to create.
    EXPECT_TRUE(create("Refused")) << "made once the disk takes writes again";
}

TEST_F(NewProgramSheet, BlankTakenAndLongNamesFollowTheUniqueNameRule) {
    const QStringList names{"   ", "", QString(250, 'x')};
    const QStringList expected{"Untitled Program", "Untitled Program (1)", QString(200, 'x')};
    // Three spaces and an empty text both count as no name, so the second meets the first one's
    // title and gets "(1)"; 250 letters are cut to 200. A successful Create closes the card, hence
    // a new one for each name.
    for (int i = 0; i < names.size(); ++i) {
        open();
        const ProgramModelPtr program = create(names[i]);
        ASSERT_TRUE(program) << i;
        EXPECT_EQ(program->title(), expected[i]) << i;
    }
    EXPECT_EQ(stored().size(), 3);
}

// Identifier 2 is shared by two rows of the table; the one the grid offers toggles.
TEST_F(NewProgramSheet, TheClassicBallRobotCanBeChosenAndLeftAgain) {
    open();
    // Starting from 9 alone, the first tap adds key 1 and the second removes it. That is possible
    // because 9 remains: the last robot cannot be taken away.
    tapRobot(1);
    EXPECT_EQ(sheet->selectedRobotKeys(), (QList<int>{9, 1}));
    tapRobot(1);
    EXPECT_EQ(sheet->selectedRobotKeys(), QList<int>{9});
    EXPECT_FALSE(robotButton(1)->isSelected());
    const ProgramModelPtr program = create("Ball");
    ASSERT_TRUE(program);
    EXPECT_EQ(identifiers(*program), QList<qint64>{9});
}

TEST_F(NewProgramSheet, TheVirtualRobotTakesThePlaceOfEveryChosenRobot) {
    open();
    tapRobot(8);
    kinds()->virtualProgramButton()->click();
    settle();
    EXPECT_TRUE(sheet->virtualEnv());
    // The virtual robot is a choice beside the kind of program: the kind stays at 0, blocks, while
    // virtualEnv turns on.
    EXPECT_EQ(sheet->programType(), 0);
    for (int type : robots()->robotDataSource()->displayOrderTypes()) {
        EXPECT_FALSE(robotButton(type)->isEnabled()) << type;
        EXPECT_FALSE(robotButton(type)->isSelected()) << type;
    }
    const ProgramModelPtr program = create("On screen");
    ASSERT_TRUE(program);
    // Robots 9 and 8 were chosen before; the single identifier 107 shows that the virtual robot
    // replaces them and is not added to them.
    EXPECT_EQ(identifiers(*program), QList<qint64>{107});
    EXPECT_TRUE(program->virtualEnv());
}

// Back from the virtual robot the grid shows the default robot alone, and the program gets
// exactly that: not the robots chosen before, which the grid no longer shows.
TEST_F(NewProgramSheet, LeavingTheVirtualRobotStartsTheRobotsAfresh) {
    open();
    tapRobot(8);
    kinds()->virtualProgramButton()->click();
    settle();
    kinds()->textProgramButton()->click();
    settle();
    EXPECT_FALSE(sheet->virtualEnv());
    EXPECT_EQ(sheet->programType(), 2);
    EXPECT_TRUE(robotButton(9)->isSelected());
    EXPECT_FALSE(robotButton(8)->isSelected());
    // The chosen keys go from 9 and 8 to none while virtual, then to 9 alone. Button states and
    // keys are both checked because the program is made from the keys, whatever the grid shows.
    EXPECT_EQ(sheet->selectedRobotKeys(), QList<int>{9});
    // A style change while virtual makes the row again too.
    kinds()->virtualProgramButton()->click();
    settle();
    // The new style makes the robots' row anew. Had that brought the default robot back, the keys
    // would be 9 and the program would not get 107, the virtual robot's identifier.
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    settle();
    EXPECT_TRUE(sheet->selectedRobotKeys().isEmpty());
    const ProgramModelPtr program = create("Text");
    ASSERT_TRUE(program);
    EXPECT_EQ(identifiers(*program), QList<qint64>{107});
}

TEST_F(NewProgramSheet, CancelHandsNoneAndOtherDismissalsCallNothing) {
    open();
    sheet->cancelButton()->click();
    settle();
    ASSERT_EQ(completions.size(), 1);
    EXPECT_FALSE(completions[0]);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_TRUE(stored().isEmpty());

    open();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes straight to the window, so the test does not depend on which field has the
    // focus.
    QCoreApplication::sendEvent(&window, &escape);
    settle();
    EXPECT_FALSE(root->presentedViewController()) << "the pop-out closes the card";
    EXPECT_EQ(completions.size(), 1) << "and calls nothing";
    EXPECT_TRUE(stored().isEmpty());

    open();
    sheet->programNameField()->setText("Twice");
    sheet->createProgramButton()->click();
    // No settle() between the presses: the second one arrives before the queued work of the first
    // has run. The count of 2 is the null from Cancel above plus a single program from here.
    sheet->createProgramButton()->click();
    settle();
    EXPECT_EQ(completions.size(), 2) << "a second press makes nothing more";
    EXPECT_EQ(stored().size(), 1);
}

TEST_F(NewProgramSheet, AnActivitysSheetOffersNoVirtualRobotAndStoresNothing) {
    open("Program for Maze", false, true);
    EXPECT_EQ(sheet->programNameField()->text(), "Program for Maze");
    // isVisibleTo asks whether the row would show if the sheet did, so the answer is about the
    // row's own hiding and not the window's state.
    EXPECT_FALSE(kinds()->virtualProgramStackView()->isVisibleTo(sheet));
    const ProgramModelPtr program = create(sheet->programNameField()->text());
    ASSERT_TRUE(program);
    EXPECT_EQ(program->title(), "Program for Maze");
    EXPECT_TRUE(stored().isEmpty()) << "the caller owns the program";
}

// The program screen's activity mode reaches the sheet through what the programs library
// installs at start.
TEST_F(NewProgramSheet, TheActivityModeAsksThroughTheSheet) {
    ApplicationCanvasActivities activities;
    QList<ProgramModelPtr> heard;
    activities.showNewProgramSheet(*root, "Program for Maze", [&](const ProgramModelPtr& program) { heard.append(program); });
    settle();
    // This sheet was not made by open(), so the fixture's sheet pointer is null here and the
    // helpers that use it cannot be called; the sheet is taken from the root instead.
    auto* shown = qobject_cast<NewProgramViewController*>(root->presentedViewController());
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->showVirtual());
    EXPECT_TRUE(shown->suppressUpload());
    EXPECT_EQ(shown->programNameField()->text(), "Program for Maze");
    shown->cancelButtonTapped();
    settle();
    EXPECT_EQ(heard.size(), 1);
}

TEST_F(NewProgramSheet, AKeyboardMovesTheCardByTheRules) {
    const QSizeF preferred(400, 580);
    // Card at y 60 of a 700 high screen; keyboard of 300 from y 400: offset 350 - 200 = 150.
    NewProgramKeyboardPlacement::Placement shown =
        NewProgramKeyboardPlacement::whenKeyboardShows({300, 60, 400, 580}, {0, 400, 1000, 300}, preferred, 700);
    // The offset is the card's middle, 60 + 290 = 350, less the middle of the space above the
    // keyboard, 200. Moving up by 150 would put the top at -90, so the offset is cut to 40 and the
    // top lands at 60 - 40 = 20.
    EXPECT_DOUBLE_EQ(shown.keyboardOffset, 150 + (60 - 150) - 20) << "pushed above the top it stops 20 below it";
    // The height shrinks to 365, so the card ends at 385, 15 above the keyboard's top at 400.
    EXPECT_EQ(shown.frame, QRectF(300, 20, 400, 700 - 300 - 15 - 20));
    // A short card low on a tall screen moves up by the offset and keeps its height.
    shown = NewProgramKeyboardPlacement::whenKeyboardShows({300, 700, 400, 200}, {0, 1100, 1000, 300}, {400, 200}, 1400);
    // The card's middle is 700 + 100 = 800 and that of the free space 1100 / 2 = 550, so it rises
    // by 250 to 450.
    EXPECT_DOUBLE_EQ(shown.keyboardOffset, 800 - 550);
    EXPECT_EQ(shown.frame, QRectF(300, 450, 400, 200));
    // Hiding needs the offset that showing returned: 450 + 250 brings back the top of 700, and the
    // preferred size gives the height.
    EXPECT_EQ(NewProgramKeyboardPlacement::whenKeyboardHides(shown.frame, shown.keyboardOffset, {400, 200}), QRectF(300, 700, 400, 200));
}

TEST_F(NewProgramSheet, ScreenshotsLightDarkAndVirtual) {
    open();
    const QColor blue = TrovColor::quevBlue();
    // The screenshots are of the window, so a point inside a view is carried over by way of global
    // coordinates.
    const auto at = [this](QWidget* view, QPoint point) { return window.mapFromGlobal(view->mapToGlobal(point)); };
    const auto probeKest = [this, at](const QImage& shot) {
        // Looked up for each picture, since a style change can replace the button between two of
        // them.
        SelectRobotButton* kest = robotButton(9);
        return pixel(shot, at(kest, QPoint(8, kest->height() / 2)));
    };
    QImage shot = screenshot(window, "new-program-sheet-light");
    EXPECT_TRUE(colorNear(pixel(shot, at(sheet, QPoint(6, sheet->height() / 2))), Qt::white));
    EXPECT_TRUE(colorNear(probeKest(shot), blue));

    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    settle();
    shot = screenshot(window, "new-program-sheet-dark");
    EXPECT_TRUE(colorNear(pixel(shot, at(sheet, QPoint(6, sheet->height() / 2))), QColor("#2C2C2E")));
    EXPECT_TRUE(colorNear(probeKest(shot), blue));

    kinds()->virtualProgramButton()->click();
    settle();
    shot = screenshot(window, "new-program-sheet-virtual");
    // Same spot as in the two pictures before, where it was blue: the selection colour has to go,
    // not only the taps.
    EXPECT_FALSE(colorNear(probeKest(shot), blue)) << "nothing chosen in the disabled grid";
    SelectRobotButton* virtualBot = kinds()->virtualProgramButton();
    EXPECT_TRUE(colorNear(pixel(shot, at(virtualBot, QPoint(virtualBot->width() / 2, 4))), TrovColor::quevPurple()));
}

}  // namespace
}  // namespace kuldar::test
