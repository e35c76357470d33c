// The program screen over the application's content manager: a stored program whose file is
// still on the content service (the fake, on a loopback port) is fetched, stored and opened.
#include "app/program/canvas/ContentManagerCanvasContent.h"

#include "app/content/ContentManager.h"
#include "app/platform/ImageManager.h"
#include "app/platform/ReachabilityMonitor.h"
#include "app/platform/store/ObjectStore.h"
#include "tests/app/content/ContentFixture.h"
#include "tests/app/content/service/ServiceFixture.h"
#include "tests/app/program/canvas/CanvasTestRig.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace kuldar;
using namespace kuldar::test;

namespace {

// Joins the real content manager, its object store and the canvas content to a scripted content
// service, and follows a program from a stored record without a file to an open canvas. SetUp
// builds the manager, waits for its store and then puts the canvas content on top; TearDown takes
// them apart from the window downwards. Tests first store the program, then script the service's
// answer, and then either ask for the download directly or let the program screen do so. The fake
// canvas, sensor panel and robot write into one shared timeline, which the screen test reads to
// learn how far opening has come.
class ContentManagerCanvasContentTest : public ServiceFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, because the server it holds is handed to the account layer
        // below.
        ServiceFixture::SetUp();
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        ShowcaseOverlayLayout::registerNib();
        Animator::setMode(Animator::Mode::Immediate);
        contentAccounts.server = server.get();
        ContentManager::Setup setup;
        setup.dataFolder = folder.filePath("data");
        setup.documentsFolder = folder.filePath("documents");
        setup.legacyProgramsFolder = folder.filePath("legacy-programs");
        setup.accounts = &contentAccounts;
        setup.reachability = &networkReports;
        setup.imageManager = &images;
        manager = std::make_unique<ContentManager>(setup);
        // The store is not there as soon as the manager is constructed: queued work has to run
        // first. Without this wait, storedWithoutFile() would write through a null store.
        spinUntil([&] {
            queue.runUntilIdle();
            return manager->store() != nullptr;
        });
        content = std::make_unique<ContentManagerCanvasContent>(*manager);
    }
    void TearDown() override {
        // The order matters. The window goes first, then the deletions it left to the event loop
        // are delivered at once, while the content and manager that screens may still use exist.
        // The content was built on the manager and so goes before it, and the default store is
        // cleared before the base fixture ends.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        content.reset();
        manager.reset();
        ObjectStore::setDefaultStore(nullptr);
        ServiceFixture::TearDown();
    }

    // A stored program of a challenge whose file lies at "/files/lights.lab" on the service.
    ProgramModelPtr storedWithoutFile() {
        // The program's file is removed and the address of one on the service set instead, so the
        // data the tests find later can come only from the download.
        ProgramModelPtr program = ProgramModel::initWithTitle(QStringLiteral("Lights"), 2, false);
        program->setProgramFile(nullptr);
        program->setLocalId(QStringLiteral("lights"));
        program->setIdentifier(QStringLiteral("id-lights"));
        program->setChallengeId(QStringLiteral("challenge-7"));
        program->setProgram(at("files/lights.lab"));
        ProgramModelPtr held;
        // Adding happens inside a write transaction. Callers get the object that addOrUpdate()
        // returns, not the one passed in, so their later checks look at the store's own program.
        manager->store()->write([&] { held = std::dynamic_pointer_cast<ProgramModel>(manager->store()->addOrUpdate(program)); });
        return held;
    }
    void serveFile() {
        // The identifier and name differ from the stored program's on purpose: a test can then
        // tell whose names were kept.
        const QJsonObject file{{"identifier", "elsewhere"}, {"name", "Downloaded"}, {"data", "robot.lights();"}};
        service.script("GET", "/files/lights.lab", FakeReply::raw(200, "application/octet-stream", QJsonDocument(file).toJson()));
    }

    FakeAccountLayer contentAccounts;
    ReachabilityMonitor networkReports;
    ImageManager images{folder.filePath("images")};
    std::unique_ptr<ContentManager> manager;
    std::unique_ptr<ContentManagerCanvasContent> content;
    // Declared ahead of the robot, which is constructed with it; members are built in this order
    // and destroyed in reverse.
    QStringList timeline;
    RecordingRobotControl robot{timeline};
    CanvasContainerServices services;
    std::unique_ptr<Window> window;
};

}  // namespace

TEST_F(ContentManagerCanvasContentTest, TheFileOnTheServiceIsStoredWithItsProgram) {
    const ProgramModelPtr program = storedWithoutFile();
    serveFile();
    const ProgramFileModelPtr file = valueOf(content->downloadProgramFileForProgram(program));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->data(), "robot.lights();");
    EXPECT_EQ(file->identifier(), "id-lights") << "the stored program's names win";
    ASSERT_TRUE(program->programFile());
    EXPECT_EQ(program->programFile()->data(), "robot.lights();");
}

TEST_F(ContentManagerCanvasContentTest, AFileTheServiceLacksFailsWithTheServicesAnswer) {
    const ProgramModelPtr program = storedWithoutFile();
    service.script("GET", "/files/lights.lab", FakeReply::raw(404, "text/html", "missing"));
    const std::optional<Error> error = failureOf(content->downloadProgramFileForProgram(program));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "DownloadFileOperation");
    // A failed download leaves the stored program as it was, without a file.
    EXPECT_FALSE(program->programFile());
}

// The screen writes the program's challenge into the stored file in the store's transaction and
// hands the program to its canvas.
TEST_F(ContentManagerCanvasContentTest, TheProgramScreenOpensAProgramWhoseFileIsOnTheService) {
    SceneRegistry& registry = SceneRegistry::shared();
    CanvasScenes::registerScenes(registry);
    registry.registerScene("Program", "EditorViewController", [&] { return new FakeCanvas(timeline); });
    registry.registerScene("Program", "liveSensorController", [&] { return new FakeLiveSensorPanel(timeline); });
    services.robot = &robot;
    services.content = content.get();
    // Reports the ping as sent but does not call the callback.
    services.ping = [](CanvasProtocol&, CanvasContainerServices::PingCallback) { return true; };
    registry.registerScene("Program", "CanvasContainerViewController", [&] { return new CanvasContainerViewController(services); });

    const ProgramModelPtr program = storedWithoutFile();
    serveFile();
    // A QPointer turns null when its object is deleted, so the wait below can still compare it if
    // the screen has been replaced and destroyed.
    QPointer<CanvasContainerViewController> screen =
        registry.instantiateAs<CanvasContainerViewController>("Program", "CanvasContainerViewController");
    screen->setupWithProgram(program, 0);
    window = std::make_unique<Window>();
    window->resize(1000, 700);
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    // Ends on success or when the window shows another screen instead. In the second case the
    // assertion below fails at once and prints the timeline, which says how far opening came.
    spinUntil([&] {
        queue.runUntilIdle();
        return timeline.contains("canvas setProgram") || window->rootViewController() != screen.data();
    });

    ASSERT_TRUE(timeline.contains("canvas setProgram")) << timeline.join(", ").toStdString();
    auto* canvas = dynamic_cast<FakeCanvas*>(screen->canvas());
    ASSERT_TRUE(canvas && canvas->program());
    const ProgramFileModelPtr file = canvas->program()->programFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->data(), "robot.lights();");
    // The served JSON has no challenge, so this value must have been copied from the stored
    // program.
    EXPECT_EQ(file->challengeId(), "challenge-7");
    EXPECT_FALSE(manager->store()->inWriteTransaction());
}
