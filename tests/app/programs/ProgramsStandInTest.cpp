// The stand-in programs list and the new-program sheet: a new program is made with its title
// and canvas and opens the program screen in display mode 0; stored programs are listed and open.
#include "app/content/ContentSchema.h"
#include "tests/app/content/ContentFixture.h"
#include "app/platform/Animator.h"
#include "app/platform/Resources.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Window.h"
#include "app/platform/store/ObjectStore.h"
#include "app/platform/Futures.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/program/canvas/CanvasContent.h"
#include "app/program/canvas/CanvasRobotControl.h"
#include "app/program/canvas/CanvasScenes.h"
#include "app/programs/NewProgramViewController.h"
#include "app/programs/ProgramsScenes.h"
#include "app/programs/ProgramsStandInViewController.h"
#include "app/programs/editing/EditProgramViewController.h"
#include "app/platform/UINavigationController.h"
#include "app/shell/util/ProgramDatabaseStatus.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/SolidButton.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace kuldar::test {
namespace {

// The program screen here needs no robot and no content service.
class NoRobot : public CanvasRobotControl {
public:
    bool isRobotConnected() const override { return false; }
    void disconnectFromRobot() override {}
    RobotProgramDelegate* programDelegate() const override { return delegate; }
    void setProgramDelegate(RobotProgramDelegate* programDelegate) override { delegate = programDelegate; }
    void enableColorDetection(bool) override {}
    void turnOnRobotLights() override {}
    // The one piece of state this robot keeps: whatever delegate was set last, unowned, is what
    // programDelegate() returns.
    RobotProgramDelegate* delegate = nullptr;
};

class NoContent : public CanvasContent {
public:
    bool isTutorialProgram(const ProgramModel&) const override { return false; }
    bool isFirstProgram(const ProgramModel&) const override { return false; }
    QFuture<ProgramFileModelPtr> downloadProgramFileForProgram(const ProgramModelPtr&) override {
        // The future comes back already failed, so a screen that asks for a download is not left
        // waiting for one that cannot finish.
        return Futures::failed<ProgramFileModelPtr>(Error("ContentManager", 0, "none"));
    }
    void resolvePendingUploads() override {}
};

// Puts the programs list in a real window over a real content manager, whose folders lie in a
// temporary directory. The account layer is a fake and offline, so a test starts with an empty
// store. Tests drive the list's own methods and then look at what it presents and what the store
// holds.
class ProgramsStandIn : public testing::Test {
protected:
    ProgramsStandIn() {
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        // Presentations finish without running an animation, so a test can read
        // presentedViewController() straight after a tap.
        Animator::setMode(Animator::Mode::Immediate);
        // The program screen's canvas is the registry's placeholder here: this suite opens it only.
        CanvasScenes::registerScenes(SceneRegistry::shared());
        ProgramsScenes::registerScenes(SceneRegistry::shared());
        // The factory runs when the scene is asked for, not here. It captures this fixture while
        // the registry is shared, so the scene may be created only while the fixture lives; each
        // test's constructor registers it again with its own robot and content.
        SceneRegistry::shared().registerScene("Program", "CanvasContainerViewController", [this] {
            CanvasContainerServices services;
            services.robot = &robot;
            services.content = &content;
            return new CanvasContainerViewController(services);
        });
        // The setup carries plain pointers to members of this fixture, which therefore have to
        // outlive the manager.
        ContentManager::Setup setup;
        setup.dataFolder = folder.filePath("data");
        setup.documentsFolder = folder.filePath("documents");
        setup.legacyProgramsFolder = folder.filePath("legacy");
        setup.accounts = &accounts;
        setup.reachability = &reachability;
        setup.imageManager = &images;
        // Set before the manager is built, so that it sees an offline, unauthorized account from
        // its first moment.
        accounts.online = false;
        accounts.onlineAndAuthorized = false;
        manager = std::make_unique<ContentManager>(setup);
        // Borrowed from the manager, and valid only as long as the manager is.
        store = manager->store();
        // Installed before the list is created and the window shown, so code that reaches for the
        // shared manager finds this one from the start.
        ContentManager::installShared(manager.get());
        list = new ProgramsStandInViewController(store);
        window.resize(900, 600);
        window.setRootViewController(list);
        window.makeKeyAndVisible();
    }
    // Undoes the constructor while the members still exist: the shared pointer is cleared before
    // the manager it names is destroyed, then the window lets go of the list. Objects waiting on
    // deleteLater() are destroyed by the explicit DeferredDelete pass; otherwise they could
    // outlive the store and services they were given.
    ~ProgramsStandIn() override {
        ContentManager::installShared(nullptr);
        window.setRootViewController(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    NoRobot robot;
    NoContent content;
    // Declared ahead of the image manager, whose path is taken from it, and of the content
    // manager. Members are destroyed in reverse order, so the window goes first, then the manager,
    // then what the manager points to, and the folder is removed after them.
    QTemporaryDir folder;
    FakeAccountLayer accounts;
    ReachabilityMonitor reachability;
    ImageManager images{folder.filePath("images")};
    std::unique_ptr<ContentManager> manager;
    ObjectStore* store = nullptr;
    Window window;
    // Becomes null by itself when the controller is destroyed, since the fixture does not delete
    // it.
    QPointer<ProgramsStandInViewController> list;
};

// Follows one program from the sheet through the store to the canvas and back to the list.
// Choosing "text" moves the type value from 0 to 2, and that 2 is read back from the stored
// record, not from the sheet.
TEST_F(ProgramsStandIn, ANewTextProgramIsStoredAndOpensTheProgramScreen) {
    EXPECT_TRUE(list->programs().isEmpty());
    list->newProgramTapped();
    auto* sheet = qobject_cast<NewProgramViewController*>(list->presentedViewController());
    ASSERT_TRUE(sheet);
    sheet->setContentManager(manager.get());
    EXPECT_EQ(sheet->programType(), 0) << "Blocks at first";
    sheet->programNameField()->setText("Square Dance");
    sheet->programTypeSelected("text", false);
    sheet->createButtonTapped();
    // Work queued while one pass runs may need another. After these passes the program must be
    // stored and the sheet replaced by the program screen.
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();

    const StoreResults stored = store->objects(programModelClassName);
    // An assertion that ends the test, because at(0) below needs a record to be there.
    ASSERT_EQ(stored.count(), 1);
    auto program = std::dynamic_pointer_cast<ProgramModel>(stored.at(0));
    EXPECT_EQ(program->title(), "Square Dance");
    EXPECT_EQ(program->programTypeValue(), 2);
    ASSERT_TRUE(program->programFile());
    auto* canvas = qobject_cast<CanvasContainerViewController*>(list->presentedViewController());
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->displayMode(), 0);
    EXPECT_TRUE(canvas->hasProgram());
    // No reload() is called here, so the list must have picked up the new record from the store on
    // its own.
    ASSERT_EQ(list->programs().size(), 1) << "the list follows the store";

    canvas->dismissCanvasContainer();
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->presentedViewController()) << "the program screen comes back to the list";
}

// A signed-in user edits a program's details from its context menu: the editor over a copy, with
// its close item; the saved program comes back here, which closes the editor.
TEST_F(ProgramsStandIn, ASignedInUserEditsAProgramFromItsMenu) {
    const ProgramModelPtr program = ProgramModel::initWithTitle("Lights", 2, false);
    // Records are added inside a write. The reload after it makes sure programs() holds the new
    // entry before first() is called on it.
    store->write([&] { store->addOrUpdate(program); });
    list->reload();
    EXPECT_TRUE(list->menuTitlesForProgram().isEmpty()) << "nobody signed in";
    // Only this flag changes between the two menu checks; the fixture's online flags stay false.
    // The menu entry thus depends on being signed in, not on a connection.
    accounts.loggedIn = true;
    EXPECT_EQ(list->menuTitlesForProgram(), QStringList{"Edit Program"});

    EditProgramViewController* editor = list->editProgram(list->programs().first());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->source(), EditProgramViewController::FromProgramsList);
    // A different object with the same localId: changes in the editor do not touch the caller's
    // program, yet the copy still names the same stored record.
    EXPECT_NE(editor->program(), program);
    EXPECT_EQ(editor->program()->localId(), program->localId());
    EXPECT_EQ(editor->delegate(), list.data());
    ASSERT_TRUE(list->presentedViewController());
    // Calls the delegate method directly in place of a save in the editor, so what is tested is
    // the list's reaction: it closes the editor.
    list->editProgramControllerDidUpdateProgram(editor, program);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->presentedViewController());
}

// Storing nothing and closing the sheet are separate results, so both are checked; a cancelled
// sheet that had already written its program would fail on the count.
TEST_F(ProgramsStandIn, CancelMakesNothing) {
    list->newProgramTapped();
    auto* sheet = qobject_cast<NewProgramViewController*>(list->presentedViewController());
    ASSERT_TRUE(sheet);
    sheet->cancelButtonTapped();
    QCoreApplication::processEvents();
    EXPECT_EQ(store->objects(programModelClassName).count(), 0);
    EXPECT_FALSE(list->presentedViewController());
}

// The sheet is one of the application's cards: kit pills in the title font, the kit field in the
// text font; no button of the system's look.
TEST_F(ProgramsStandIn, TheSheetIsDrawnWithTheKit) {
    list->newProgramTapped();
    auto* sheet = qobject_cast<NewProgramViewController*>(list->presentedViewController());
    ASSERT_TRUE(sheet);
    // findChild() searches all descendants and also matches subclasses, so a single QPushButton
    // anywhere inside the sheet fails this, however deep it sits.
    EXPECT_FALSE(sheet->findChild<QPushButton*>());
    EXPECT_FALSE(list->findChild<QPushButton*>());
    // Only the family is compared, so the size asked for here need not match the size the buttons
    // use.
    const QString titleFamily = TrovFont::boldTitleTrovFontOfSize(17).family();
    for (SolidButton* button : {sheet->cancelButton(), sheet->createProgramButton()}) {
        ASSERT_TRUE(button);
        EXPECT_EQ(button->titleFont().family(), titleFamily) << qPrintable(button->objectName());
    }
    TextField* field = sheet->programNameField();
    EXPECT_EQ(field->font().family(), TrovFont::regularTrovFontOfSize(16).family());
    EXPECT_EQ(field->placeholderText(), "Program Name");
    EXPECT_TRUE(sheet->showVirtual()) << "the list offers the virtual robot";
    EXPECT_FALSE(sheet->suppressUpload());
    test::screenshot(window, "new-program-sheet");
}

}  // namespace
}  // namespace kuldar::test
