// The new-program sheet as the programs lists show it: a new program is made with its title and
// canvas and the program screen opens on it in display mode 0.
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
#include "app/platform/UINavigationController.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/SolidButton.h"
#include "tests/app/programs/NoCanvasServices.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace kuldar::test {
namespace {

// Shows the sheet as the lists do (virtual robots offered, uploads not suppressed) and opens the
// program it makes.
class SheetPresenter : public ViewController {
public:
    void newProgramTapped() {
        // The completion can run after this presenter is gone, so it holds a QPointer, which turns
        // null then, instead of a bare this. A cancelled sheet hands over a null program, and the
        // same check then opens nothing.
        QPointer<SheetPresenter> self(this);
        NewProgramViewController::createWithTitle(
            std::nullopt, true,
            [self](const ProgramModelPtr& program) {
                if (self && program) self->openProgram(program);
            },
            false)
            ->showFromViewController(*this);
    }
    void openProgram(const ProgramModelPtr& program) {
        auto* canvas = SceneRegistry::shared().instantiateAs<CanvasContainerViewController>(CanvasContainerViewController::storyboardName,
                                                                                            CanvasContainerViewController::sceneIdentifier);
        // A failed ASSERT leaves only this function: the running test goes on and meets the
        // missing program screen at its own check of the presented controller.
        ASSERT_TRUE(canvas);
        canvas->setupWithProgram(program, 0);
        canvas->setModalPresentationStyle(PresentationStyle::FullWindow);
        present(canvas, true);
    }
};

class NewProgramFlow : public testing::Test {
protected:
    NewProgramFlow() {
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        Animator::setMode(Animator::Mode::Immediate);
        // The program screen's canvas is the registry's placeholder here: this suite opens it only.
        CanvasScenes::registerScenes(SceneRegistry::shared());
        ProgramsScenes::registerScenes(SceneRegistry::shared());
        // The factory points at this fixture's robot and content, so a program screen may be made
        // only while the fixture lives. The constructor registers it again for each test, with the
        // new fixture's members.
        SceneRegistry::shared().registerScene("Program", "CanvasContainerViewController", [this] {
            CanvasContainerServices services;
            services.robot = &robot;
            services.content = &content;
            return new CanvasContainerViewController(services);
        });
        ContentManager::Setup setup;
        setup.dataFolder = folder.filePath("data");
        setup.documentsFolder = folder.filePath("documents");
        setup.legacyProgramsFolder = folder.filePath("legacy");
        setup.accounts = &accounts;
        setup.reachability = &reachability;
        setup.imageManager = &images;
        accounts.online = false;
        accounts.onlineAndAuthorized = false;
        // The setup carries plain pointers to the fixture's accounts, reachability and images, and
        // the shared manager is a plain pointer too: the fixture owns them and must outlast their
        // use. The store is borrowed from the manager.
        manager = std::make_unique<ContentManager>(setup);
        store = manager->store();
        ContentManager::installShared(manager.get());
        list = new SheetPresenter;
        window.resize(900, 600);
        window.setRootViewController(list);
        window.makeKeyAndVisible();
    }
    // The body runs before any member is destroyed, so the controllers go while the robot, content
    // and manager they may refer to still exist. No event loop runs here: objects given to
    // deleteLater are deleted only because their DeferredDelete events are sent by hand.
    ~NewProgramFlow() override {
        ContentManager::installShared(nullptr);
        window.setRootViewController(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    NoCanvasRobot robot;
    NoCanvasContent content;
    QTemporaryDir folder;
    FakeAccountLayer accounts;
    ReachabilityMonitor reachability;
    // Members are made in the order of declaration, and this path is read from the folder, so the
    // folder has to stay declared above.
    ImageManager images{folder.filePath("images")};
    std::unique_ptr<ContentManager> manager;
    ObjectStore* store = nullptr;
    Window window;
    QPointer<SheetPresenter> list;
};

TEST_F(NewProgramFlow, ANewTextProgramIsStoredAndOpensTheProgramScreen) {
    list->newProgramTapped();
    auto* sheet = qobject_cast<NewProgramViewController*>(list->presentedViewController());
    ASSERT_TRUE(sheet);
    sheet->setContentManager(manager.get());
    EXPECT_EQ(sheet->programType(), 0) << "Blocks at first";
    sheet->programNameField()->setText("Square Dance");
    sheet->programTypeSelected("text", false);
    sheet->createButtonTapped();
    // Create, the closing of the sheet and the opening of the program screen follow one another
    // through queued events; several passes let work that queues more work finish before the
    // checks.
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();

    const StoreResults stored = store->objects(programModelClassName);
    ASSERT_EQ(stored.count(), 1);
    auto program = std::dynamic_pointer_cast<ProgramModel>(stored.at(0));
    EXPECT_EQ(program->title(), "Square Dance");
    // The kind named "text" is stored as 2, while the untouched sheet stood at 0, so the choice
    // did reach the program.
    EXPECT_EQ(program->programTypeValue(), 2);
    ASSERT_TRUE(program->programFile());
    // The list's presented controller was the sheet before and must be the program screen now: the
    // cast gives null if the sheet is still up or nothing followed it.
    auto* canvas = qobject_cast<CanvasContainerViewController*>(list->presentedViewController());
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->displayMode(), 0);
    EXPECT_TRUE(canvas->hasProgram());

    canvas->dismissCanvasContainer();
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->presentedViewController()) << "the program screen closes";
}

TEST_F(NewProgramFlow, CancelMakesNothing) {
    list->newProgramTapped();
    auto* sheet = qobject_cast<NewProgramViewController*>(list->presentedViewController());
    ASSERT_TRUE(sheet);
    sheet->cancelButtonTapped();
    QCoreApplication::processEvents();
    // Cancel still runs the completion, with a null program; the presenter ignores it, so neither
    // a stored program nor a program screen may appear.
    EXPECT_EQ(store->objects(programModelClassName).count(), 0);
    EXPECT_FALSE(list->presentedViewController());
}

// The sheet is one of the application's cards: kit pills in the title font, the kit field in the
// text font; no button of the system's look.
TEST_F(NewProgramFlow, TheSheetIsDrawnWithTheKit) {
    list->newProgramTapped();
    auto* sheet = qobject_cast<NewProgramViewController*>(list->presentedViewController());
    ASSERT_TRUE(sheet);
    // findChild searches the whole tree and matches subclasses as well, so a kit button built on
    // QPushButton would fail here too.
    EXPECT_FALSE(sheet->findChild<QPushButton*>());
    EXPECT_FALSE(list->findChild<QPushButton*>());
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
