/*
 * Builds the programs lists for tests and drives them until their loads are over. SetUp()
 * registers the scenes and the analytics vocabulary; myPrograms() or samples() then makes a screen
 * from its scene, injects its checks and shows it in a navigation controller. Both keep the screen
 * in base, which finishLoads() reads to find the list it waits for, so base has to be set first.
 * The checks are lambdas over fixture members, so a test can change those members while the screen
 * is up. Details open through the scene registry in a drawer holding a recorder, which
 * shownDetails() digs out again.
 */
#pragma once

#include "app/browse/lists/ContentListLayouts.h"
#include "app/browse/lists/ProgramDetailsScreen.h"
#include "app/browse/lists/UserProgramDataSource.h"
#include "app/platform/SceneRegistry.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/programs/ProgramsScenes.h"
#include "app/programs/screens/KuldarProgramsViewController.h"
#include "app/programs/screens/MyProgramsViewController.h"
#include "app/programs/screens/ProgramListScenes.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"
#include "tests/app/programs/editing/EditorFixture.h"

namespace kuldar::test {

// The program details as the lists hand them over.
class RecordedDetails : public ViewController, public ProgramDetailsScreen {
public:
    void setContent(const std::shared_ptr<ContentModel>& shown) override { content = shown; }
    // The field starts as false, so a test that reads false cannot tell a call with false from no
    // call.
    void setIsMyPrograms(bool mine) override { isMyPrograms = mine; }
    std::shared_ptr<ContentModel> content;
    bool isMyPrograms = false;
};

// The programs lists over the application's content manager and store and the fake content
// service (its two pages of the user's and of the sample programs), a signed-in learner, the
// network played by the test; the details drawer and the program screen are recorded.
class ProgramListsFixture : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        Analytics::setShared(listsVocabulary());
        SceneRegistry& registry = SceneRegistry::shared();
        ContentListLayouts::registerAll();
        PopupScenes::registerScenes(registry);
        ProgramsScenes::registerScenes(registry);
        ProgramListScenes::registerScenes(registry);
        // Each run of the factory makes a new recorder inside a real drawer, so what a test reads
        // belongs to the drawer on top and not to an earlier one.
        registry.registerScene(Storyboard::mainName, ContentCollectionViewController::programDetailsScene,
                               [] { return new DrawerNavigationController(new RecordedDetails); });
        // A plain controller is enough here: tests recognise the program screen by its scene
        // identifier and need no canvas behind it.
        registry.registerScene(CanvasContainerViewController::storyboardName, CanvasContainerViewController::sceneIdentifier,
                               [] { return new ViewController; });
    }

    // The program files the loads queued come in before the service goes: a download cut off at
    // teardown would only test the teardown.
    void TearDown() override {
        runUntil([&] { return manager->downloadFileQueue().operationCount() == 0 && manager->contentOperationQueue().operationCount() == 0; });
        EditorFixture::TearDown();
    }

    static std::shared_ptr<const Analytics> listsVocabulary() {
        const QVariantMap pages{{"page", "Page"}, {"viewed", "Viewed"}, {"myPrograms", "My Programs"}, {"kuldarPrograms", "Kuldar Programs"}};
        const QVariantMap events{{"myProgramViewed", "My Program Viewed"},
                                 {"newProgramCreated", "New Program Created"},
                                 {"tutorialProgramNamed", "Tutorial Program Named"},
                                 {"programImported", "Program Imported"}};
        const QVariantMap keys{{"programId", "Program Id"}, {"from", "From"}, {"type", "Type"}};
        // Words left out matter too: the container test expects no QR source because this
        // vocabulary lacks one, so adding entries can change results.
        const QVariantMap values{{"addButton", "Add Button"}, {"virtual", "Virtual"}, {"block", "Block"}, {"draw", "Draw"},
                                 {"text", "Text"}};
        return std::make_shared<const Analytics>(
            Analytics::fromDictionary({{"pageName", pages}, {"eventName", events}, {"propertyKey", keys}, {"propertyValue", values}}));
    }

    // The user's programs from the scene in a window of their own, the loads of appearing ended.
    MyProgramsViewController* myPrograms(InterfaceStyle style = InterfaceStyle::Light, QSize size = {900, 700}) {
        auto* screen = SceneRegistry::shared().instantiateAs<MyProgramsViewController>(Storyboard::programsName,
                                                                                       MyProgramsViewController::sceneIdentifier);
        // EXPECT and not ASSERT, since GoogleTest's ASSERT macros return without a value and do
        // not compile in a function that returns a pointer.
        EXPECT_TRUE(screen);
        // The account manager and the checks go in before show(), because appearing is what starts
        // the loads.
        screen->setAccountManager(&accounts);
        screen->setNetworkCheck([this] { return online; });
        screen->setRobotType([this] { return robotType; });
        screen->setProgramScreenCheck([this] { return programScreenShown; });
        base = screen;
        show(new NavigationController(screen), size, style);
        finishLoads();
        return screen;
    }
    KuldarProgramsViewController* samples() {
        auto* screen = SceneRegistry::shared().instantiateAs<KuldarProgramsViewController>(Storyboard::programsName,
                                                                                          KuldarProgramsViewController::sceneIdentifier);
        EXPECT_TRUE(screen);
        screen->setNetworkCheck([this] { return online; });
        base = screen;
        show(new NavigationController(screen), {900, 700});
        finishLoads();
        return screen;
    }
    // Runs until the content manager's queues are empty and the list has stopped loading.
    void finishLoads() {
        runUntil([&] {
            // When base is no content list, or the list has no source yet, source stays null and
            // the two queues alone decide.
            auto* list = qobject_cast<ContentCollectionViewController*>(base);
            const ContentCollectionDataSource* source = list ? list->contentDataSource() : nullptr;
            return manager->contentOperationQueue().operationCount() == 0 && manager->downloadFileQueue().operationCount() == 0 &&
                   (!source || (!source->isReloading() && !source->showLoadingSection && !source->showLoadingMoreCells));
        });
        settle();
    }
    void signOut() {
        accounts.setCurrentUser(nullptr);
    }
    static QStringList titlesOf(const QList<ProgramModelPtr>& programs) {
        QStringList titles;
        // A program without a title adds an empty string, so positions in the result still match
        // those in the list.
        for (const ProgramModelPtr& program : programs) titles << program->title().value_or(QString());
        return titles;
    }
    static IndexPath row(int at) { return {ContentCollectionDataSource::contentSection, at}; }
    RecordedDetails* shownDetails() {
        // Null if the top screen is no drawer or the drawer holds something else, which lets a
        // test poll this until the details show. The recorder declares no Q_OBJECT, hence
        // dynamic_cast for it.
        auto* drawer = shownAs<DrawerNavigationController>();
        return drawer ? dynamic_cast<RecordedDetails*>(drawer->topViewController()) : nullptr;
    }

    // Read at each call of the screen's check. Left at 0, the tutorial test gets a first program
    // for robot type 1.
    int robotType = 0;
    // Set to true to act as if a program screen were up, which keeps an import from opening the
    // details.
    bool programScreenShown = false;
};

}  // namespace kuldar::test
