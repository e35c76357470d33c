// The attached program's actions on the activity details screen over the real store and the fake
// content service: the copies of the default program, the learner's own program (private or
// public), reset and removal, replacement and handing a program in through the my-programs popup,
// and the program's details with the watch on the stored program.
#include "app/activities/detail/screen/ActivityDetailViewController.h"
#include "app/activities/upload/UploadMyProgramsViewController.h"
#include "app/content/ContentManager.h"
#include "app/content/records/ContentRequests.h"
#include "app/content/remote/ServerContentRequests.h"
#include "app/platform/Segue.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/Window.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/alerts/TextEntryViewController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/base/PopupViewControllerContainer.h"
#include "app/browse/lists/ContentCollectionViewController.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "tests/app/activities/detail/screen/ActivityDetailFixture.h"

namespace kuldar::test {
namespace {

// Records the segues it prepares, with what it hands over.
class RecordingDetailScreen : public ActivityDetailViewController {
public:
    // The segue and its sender are noted before the base class prepares the destination, so the
    // list holds them in the order they were asked for. The sender is kept as the QVariant it came
    // in, and the tests take the program back out with value<ProgramModelPtr>().
    void prepareForSegue(Segue& segue, const QVariant& sender) override {
        segues.append({segue.identifier(), sender});
        ActivityDetailViewController::prepareForSegue(segue, sender);
    }
    QList<QPair<QString, QVariant>> segues;
};

// Each test starts an activity whose record is "c-1", shows the screen with show(), and then calls
// the screen's cell and popup delegate methods directly instead of clicking. What happened is read
// from the recorded segues, the analytics events, the HUD, the store and the requests the fake
// service received.
class AttachedProgramActionsTest : public ActivityDetailFixture {
protected:
    // The base fixture goes first because the requests below are built on its server. The
    // recording screen is registered after ActivityDetailViewController::registerScenes and under
    // the same storyboard and identifier, so that show() gets the recorder; with the order turned
    // round, the plain screen would take its place.
    void SetUp() override {
        ActivityDetailFixture::SetUp();
        ActivityDetailViewController::registerScenes(SceneRegistry::shared());
        PopupScenes::registerScenes(SceneRegistry::shared());
        SceneRegistry::shared().registerScene(Storyboard::mainName, ActivityDetailViewController::sceneIdentifier,
                                              [] { return new RecordingDetailScreen; });
        // Plain stand-ins for the program screen and the program details drawer: what they are
        // handed is what the segue's preparation got.
        SceneRegistry::shared().registerScene(CanvasContainerViewController::storyboardName, CanvasContainerViewController::sceneIdentifier,
                                              [] { return new ViewController; });
        SceneRegistry::shared().registerScene(Storyboard::mainName, ContentCollectionViewController::programDetailsScene,
                                              [] { return new ViewController; });
        // Event names are looked up by key, so the tests see the values on the right: a report
        // made under "activityProgramReset" arrives as "program_reset". A key left out here would
        // leave its event without the name the tests compare with.
        const QVariantMap words{
            {QStringLiteral("eventName"), QVariantMap{{"activityProgramReset", "program_reset"},
                                                      {"activityProgramRemoved", "program_removed"},
                                                      {"activityProgramReplaced", "program_replaced"},
                                                      {"workUploaded", "work_uploaded"}}},
            {QStringLiteral("propertyKey"), QVariantMap{{"type", "type"}}},
            {QStringLiteral("propertyValue"), QVariantMap{{"program", "program"}}},
        };
        Analytics::setShared(std::make_shared<const Analytics>(Analytics::fromDictionary(words)));
        // The popup's network check is answered with yes, so the tests do not depend on the
        // connection of the machine they run on. It is static, which is why TearDown has to put it
        // back.
        UploadMyProgramsViewController::setNetworkCheck([] { return true; });
        // The installed pointer is a plain one and this fixture keeps the object, so TearDown must
        // uninstall it before the fixture is destroyed.
        requests = std::make_unique<ServerContentRequests>(*server);
        ContentRequests::install(requests.get());
    }
    // The order matters: the screen leaves the window first, then the loads it started run out
    // while the requests are still installed, and only then are the requests and the base fixture
    // taken away. Uninstalling earlier would leave a running load without its requests.
    void TearDown() override {
        UploadMyProgramsViewController::setNetworkCheck({});
        window.setRootViewController(nullptr);
        // The content manager goes with the fixture: no load the popup started may outlive it.
        settleUntil([&] { return ContentManager::sharedInstance().contentOperationQueue().operationCount() == 0; });
        // An empty queue only says that the operations are done. Their results may still be
        // waiting in the event loop and may post further work, hence several rounds instead of
        // one.
        for (int turn = 0; turn < 5; ++turn) settleAll();
        ContentRequests::install(nullptr);
        ActivityDetailFixture::TearDown();
    }
    // Shows the screen inside a navigation controller, as its only page, and returns once it is
    // ready for a tap. The caller does not delete the result, and should not use it after the
    // window's root has been replaced.
    RecordingDetailScreen* show(const std::shared_ptr<ChallengeModel>& challenge) {
        auto* screen = SceneRegistry::shared().instantiateAs<RecordingDetailScreen>(Storyboard::mainName,
                                                                                 ActivityDetailViewController::sceneIdentifier);
        screen->setChallenge(challenge);
        window.setRootViewController(new NavigationController(screen));
        window.resize(700, 900);
        window.makeKeyAndVisible();
        settleUntil([&] { return screen->isVisible(); });
        // Waiting for the HUD to go means that a status read after an action belongs to that
        // action and not to the loading of the screen.
        settleUntil([&] { return !ProgressHud::isVisible(); });
        return screen;
    }
    // Looks at the screen and then at each parent in turn, because the sheet may be held by the
    // navigation controller around the screen. Something presented that is not an alert is passed
    // over, and null means that no alert is up at any level.
    UIAlertController* presentedSheet(ViewController& screen) {
        for (ViewController* at = &screen; at; at = at->parentViewController())
            if (auto* sheet = qobject_cast<UIAlertController*>(at->presentedViewController())) return sheet;
        return nullptr;
    }
    // The titles keep the order of the buttons, so comparing the list also checks their order.
    static QStringList titles(const UIAlertController& sheet) {
        QStringList found;
        for (const UIAlertActionPtr& action : sheet.actions()) found << action->title();
        return found;
    }
    // Runs the action's handler without closing the sheet. A title that no button has does nothing
    // at all, so a misspelt title shows up only in the checks that follow.
    static void choose(UIAlertController& sheet, const QString& title) {
        for (const UIAlertActionPtr& action : sheet.actions())
            if (action->title() == title) action->handler()(*action);
    }
    // Makes a stored program of the learner's own. The fixture's program() creates it, and the
    // fields that make it the learner's are then set inside a store write, because it is a stored
    // record by that time. Without a status the field stays null, which is not the same as an
    // empty text.
    ProgramModelPtr own(const QString& identifier, const std::optional<QString>& status = std::nullopt, bool isPublic = false) {
        ProgramModelPtr made = program(identifier, 0);
        store().write([&] {
            made->setContentType(ProgramModel::ContentTypeUser);
            made->setIsPublic(isPublic);
            made->setStatus(status);
        });
        return made;
    }
    // The index counts all recorded segues, not only those to the canvas: if a details segue came
    // first, index 0 gives null and the canvas is at 1. Null also stands for an index past the
    // end, so a test can fail on its ASSERT instead of reading outside the list.
    ProgramModelPtr canvasProgram(const RecordingDetailScreen& screen, int index) const {
        if (index >= screen.segues.size() || screen.segues[index].first != ActivityDetailViewController::canvasSegue) return nullptr;
        return screen.segues[index].second.value<ProgramModelPtr>();
    }
    // Closes the nearest presented controller, searching upwards as presentedSheet does, and stops
    // after that one. Settling afterwards lets the dismissal finish, so that the screen can
    // present again.
    void dismissPresented(ViewController& screen) {
        for (ViewController* at = &screen; at; at = at->parentViewController())
            if (ViewController* up = at->presentedViewController()) {
                up->dismiss(false);
                settleAll();
                return;
            }
    }
    QStringList eventNames() const {
        QStringList names;
        for (const auto& event : analytics.events) names << event.name;
        return names;
    }

    Window window;
    std::unique_ptr<ServerContentRequests> requests;
};

// The activity's default program opens as a new copy each time: new identifiers for it and its
// file, tied to the started activity; the default program itself is left as it was.
TEST_F(AttachedProgramActionsTest, DefaultProgramOpensAsANewCopyEachTime) {
    const ActivityModelPtr shown = activity();
    auto* screen = show(started(shown, true, false));
    // The program gets an identifier, a local identifier and file contents that are easy to
    // recognise, so anything carried over to a copy, or changed in the original, shows in the
    // comparisons below.
    ProgramModelPtr starter = ProgramModel::initWithTitle(QStringLiteral("Starter"), 2, false);
    starter->setIdentifier(QStringLiteral("d-1"));
    starter->setLocalId(QStringLiteral("d-1-local"));
    starter->programFile()->setIdentifier(QStringLiteral("d-1"));
    starter->programFile()->setData("start();");
    // Two taps on the same program give two segues, at index 0 and index 1, which are compared
    // with each other as well as with the original.
    screen->attachedProgramCellViewProgramButtonTapped(screen->collectionView(), starter);
    screen->attachedProgramCellViewProgramButtonTapped(screen->collectionView(), starter);
    const ProgramModelPtr first = canvasProgram(*screen, 0);
    const ProgramModelPtr second = canvasProgram(*screen, 1);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_NE(first->identifier(), second->identifier());
    EXPECT_NE(first->localId(), second->localId());
    for (const ProgramModelPtr& copy : {first, second}) {
        EXPECT_NE(copy->identifier(), "d-1");
        // A copy has two separate identifiers, and its file must repeat both of them, each in its
        // own field.
        EXPECT_NE(copy->localId(), copy->identifier());
        EXPECT_EQ(copy->challengeId(), "c-1");
        EXPECT_EQ(copy->title(), "Starter");
        ASSERT_TRUE(copy->programFile());
        // The copy needs a file object of its own: with a shared one, giving the copy new
        // identifiers would also rename the default program's file.
        EXPECT_NE(copy->programFile(), starter->programFile());
        EXPECT_EQ(copy->programFile()->identifier(), copy->identifier());
        EXPECT_EQ(copy->programFile()->localId(), copy->localId());
        EXPECT_EQ(copy->programFile()->data(), "start();");
    }
    // The original is checked after both copies were made, since a change to it by the first tap
    // would also spoil the second.
    EXPECT_EQ(starter->identifier(), "d-1");
    EXPECT_EQ(starter->programFile()->identifier(), "d-1");
    EXPECT_FALSE(starter->challengeId());
}

// The learner's own private program opens at once, tied to the started activity; a public one
// asks first: "Continue" opens it, "Make a Copy" asks for the copy's name.
TEST_F(AttachedProgramActionsTest, OwnProgramPrivateOrPublic) {
    const ActivityModelPtr shown = activity();
    const ProgramModelPtr mine = own(QStringLiteral("p-1"));
    auto* screen = show(started(shown, true, false, QStringLiteral("p-1")));
    screen->attachedProgramCellViewProgramButtonTapped(screen->collectionView(), mine);
    // This compares the pointers: the stored program itself is handed over, not a copy. Nothing is
    // settled before the check, so the segue has to be prepared within the tap.
    EXPECT_EQ(canvasProgram(*screen, 0), mine);
    EXPECT_EQ(mine->challengeId(), "c-1") << "written to the store";
    EXPECT_FALSE(presentedSheet(*screen));
    // What the segue presented has to go first, or it would stand in the way of the sheet that the
    // next tap presents.
    dismissPresented(*screen);

    // The public flag and the status are changed in one write, so that no observer sees a program
    // that is public by one and private by the other.
    store().write([&] {
        mine->setIsPublic(true);
        mine->setStatus(QStringLiteral("public"));
    });
    screen->segues.clear();
    screen->attachedProgramCellViewProgramButtonTapped(screen->collectionView(), mine);
    settleAll();
    UIAlertController* sheet = presentedSheet(*screen);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->title().isEmpty());
    EXPECT_EQ(sheet->message(), "This program is public. You can view and run it, but if you edit anything it will be changed back to private.");
    EXPECT_EQ(titles(*sheet), QStringList({"Continue", "Make a Copy", "Cancel"}));
    EXPECT_TRUE(screen->segues.isEmpty()) << "nothing opens before the answer";
    // The action is taken out of the sheet before the sheet is dismissed, because the sheet may be
    // gone afterwards. The shared pointer keeps the action alive, and its handler then runs with
    // nothing presented, leaving room for what it opens.
    const UIAlertActionPtr proceed = sheet->actions()[0];
    dismissPresented(*screen);
    proceed->handler()(*proceed);
    EXPECT_EQ(canvasProgram(*screen, 0), mine);
    EXPECT_TRUE(mine->isPublic()) << "opened unchanged";
    dismissPresented(*screen);

    screen->attachedProgramCellViewProgramButtonTapped(screen->collectionView(), mine);
    settleAll();
    sheet = presentedSheet(*screen);
    ASSERT_TRUE(sheet);
    // Index 1 is "Make a Copy", as the list of titles checked above shows.
    const UIAlertActionPtr copy = sheet->actions()[1];
    dismissPresented(*screen);
    copy->handler()(*copy);
    settleAll();
    TextEntryViewController* naming = nullptr;
    // The same upward search as in presentedSheet, this time for the text entry. It ends at the
    // first one found, or with null when the naming never opened.
    for (ViewController* at = screen; at && !naming; at = at->parentViewController())
        naming = qobject_cast<TextEntryViewController*>(at->presentedViewController());
    ASSERT_TRUE(naming);
    EXPECT_EQ(naming->configuration().title, "Name Your Program");
    // The suggested name is "Copy of " before the program's title, here "Maze p-1". It is
    // confirmed unchanged below, so it must come back as the title of the copy.
    EXPECT_EQ(naming->configuration().text, "Copy of Maze p-1");
    EXPECT_EQ(naming->configuration().limit, 200);
    screen->segues.clear();
    naming->confirmTapped();
    // The wait ends on an error as well as on the segue. A failed copy then stops at the assertion
    // below, which prints the HUD's text, instead of running into the time limit.
    settleUntil([&] { return !screen->segues.isEmpty() || ProgressHud::display() == HudDisplay::Error; });
    const ProgramModelPtr named = canvasProgram(*screen, 0);
    ASSERT_TRUE(named) << ProgressHud::status().toStdString();
    EXPECT_EQ(named->title(), "Copy of Maze p-1");
    EXPECT_NE(named->identifier(), mine->identifier());
}

// Reset with a default program, removal without: the warning, the HUD and the report; the program
// is detached on the service and here. A refused reset shows its error and detaches nothing.
TEST_F(AttachedProgramActionsTest, ResetOrRemove) {
    // Four passes: with and without a default program, each accepted and refused by the service.
    // The trace prints both flags, so a failure can be matched to its pass.
    for (const bool hasDefault : {true, false}) {
        for (const bool refused : {false, true}) {
            SCOPED_TRACE(testing::Message() << hasDefault << refused);
            const ActivityModelPtr shown =
                hasDefault ? activity({{"default_program", QJsonObject{{"id", "d-1"}, {"title", "Starter"}}}}) : activity();
            own(QStringLiteral("p-1"));
            const std::shared_ptr<ChallengeModel> challenge = started(shown, true, false, QStringLiteral("p-1"));
            // Reset and removal send the same DELETE for the old program. Only the wording and the
            // reported event differ, so one scripted path serves all the passes.
            service.script("DELETE", "/api/v1/challenges/c-1/add_program/p-1/",
                           refused ? FakeReply::serviceError(500, 0, "Nope") : FakeReply::json(QJsonObject{}));
            auto* screen = show(challenge);
            screen->attachedProgramCellResetProgramButtonTapped(screen->collectionView());
            settleAll();
            UIAlertController* sheet = presentedSheet(*screen);
            ASSERT_TRUE(sheet);
            EXPECT_EQ(sheet->message(), hasDefault ? "Are you sure you want to reset back to the default program?"
                                                   : "Are you sure you want to remove this program from the activity? It will "
                                                     "still be available in the My Programs section.");
            const QString action = hasDefault ? "Reset Program" : "Remove Program";
            EXPECT_EQ(titles(*sheet), QStringList({action, "Cancel"}));
            EXPECT_EQ(sheet->actions()[0]->style(), UIAlertAction::Style::Destructive);
            // Events reported while the screen opened are dropped, so the wait below ends on the
            // action's own report and the list of names holds nothing else.
            analytics.events.clear();
            choose(*sheet, action);
            // Read straight after the handler, with no settling in between: the status has to be
            // up before the service answers.
            EXPECT_EQ(ProgressHud::status(), hasDefault ? "Resetting Program..." : "Removing Program...");
            // A refused pass reports nothing, so waiting for the event alone would never end
            // there; the error text is its sign that the answer has arrived.
            settleUntil([&] { return !analytics.events.empty() || ProgressHud::status() == "Nope"; });
            settleAll();
            if (refused) {
                EXPECT_TRUE(ProgressHud::isVisible()) << "the error is told";
                EXPECT_EQ(challenge->programIdentifier(), "p-1");
                EXPECT_TRUE(analytics.events.empty());
            } else {
                // A link that is null and one that is an empty text both count as detached here.
                EXPECT_FALSE(challenge->programIdentifier().value_or(QString()).size());
                EXPECT_EQ(eventNames(), QStringList({hasDefault ? "program_reset" : "program_removed"}));
            }
            ProgressHud::dismiss();
            // The screen is taken down before the record is deleted, so that it does not react to
            // the deletion. The record has to go because the next pass starts an activity under
            // the same "c-1", and a script left behind could answer that pass's request.
            window.setRootViewController(nullptr);
            settleAll();
            service.clearScripts();
            store().write([&] { store().deleteObject(challengeWithId("c-1")); });
        }
    }
}

// A started activity made on this device that never recorded its program first records the
// program attached to it locally, so that the removal detaches it.
TEST_F(AttachedProgramActionsTest, LocalStartedActivityRecordsItsProgramBeforeRemoval) {
    const ActivityModelPtr shown = activity();
    // The third argument makes this the activity started on the device, and no program identifier
    // is given. Its only tie to a program is the one set on the program's side below.
    const std::shared_ptr<ChallengeModel> challenge = started(shown, true, true);
    const ProgramModelPtr mine = own(QStringLiteral("p-1"));
    store().write([&] { mine->setChallengeId(QStringLiteral("c-1")); });
    auto* screen = show(challenge);
    // The activity finds its program through the program's challengeId, although it has recorded
    // no identifier itself. Without this starting point the checks after the removal would prove
    // nothing.
    ASSERT_EQ(challenge->challengeProgram(), mine);
    screen->attachedProgramCellResetProgramButtonTapped(screen->collectionView());
    settleAll();
    UIAlertController* sheet = presentedSheet(*screen);
    ASSERT_TRUE(sheet);
    choose(*sheet, "Remove Program");
    settleAll();
    EXPECT_FALSE(challenge->challengeProgram());
    // Both ends of the link are checked, since the activity finds its program through this field:
    // an identifier left here would bring the program back.
    EXPECT_FALSE(mine->challengeId().value_or(QString()).size());
    EXPECT_TRUE(sent().isEmpty() || !sent().join(",").contains("add_program")) << "nothing asked of the service";
    // The lookup uses the local identifier as the primary key. Removal clears the link and does
    // not delete the learner's work.
    EXPECT_TRUE(store().objectForPrimaryKey<ProgramModel>(*mine->localId())) << "the program itself stays";
}

// Replace opens the my-programs popup for the linked program; the chosen program is attached in
// place of the old one, "Success!" shows, the popup goes and the replacement is reported.
TEST_F(AttachedProgramActionsTest, ReplaceThroughThePopup) {
    const ActivityModelPtr shown = activity();
    own(QStringLiteral("p-1"));
    const ProgramModelPtr other = own(QStringLiteral("p-2"));
    // With false as the second argument the activity is a teacher's and not self-assigned, which
    // the picker is asked about below.
    const std::shared_ptr<ChallengeModel> challenge = started(shown, false, false, QStringLiteral("p-1"));
    // A replacement takes two requests, one to detach "p-1" and one to attach "p-2", so both need
    // an answer.
    service.script("DELETE", "/api/v1/challenges/c-1/add_program/p-1/", FakeReply::json(QJsonObject{}));
    service.script("POST", "/api/v1/challenges/c-1/add_program/p-2/", FakeReply::json(QJsonObject{}));
    auto* screen = show(challenge);
    screen->attachedProgramCellReplaceProgramButtonTapped(screen->collectionView());
    settleAll();
    // A QPointer turns null when the popup is destroyed, so it can be checked at the end without
    // touching a deleted object.
    QPointer<PopupViewControllerContainer> popup = screen->uploadPopup();
    ASSERT_TRUE(popup);
    auto* picker = popup->findChild<UploadMyProgramsViewController*>();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isLinkedProgram());
    EXPECT_FALSE(picker->isSelfAssigned()) << "a teacher's activity";
    EXPECT_EQ(picker->delegate(), screen);
    analytics.events.clear();
    // The delegate call is made directly, as the picker would make it for a chosen program. True
    // marks a linked program to be replaced; the next test passes false for a program handed in as
    // work.
    screen->uploadProgramControllerDidChooseProgram(other, true);
    EXPECT_EQ(ProgressHud::status(), "Replacing Program...");
    // The success text and the report are waited for one after the other, so the test does not
    // depend on both arriving in the same turn. The settling after them gives the popup time to be
    // destroyed.
    settleUntil([&] { return ProgressHud::status() == "Success!"; });
    settleUntil([&] { return !analytics.events.empty(); });
    settleAll();
    EXPECT_FALSE(popup) << "gone once dismissed";
    EXPECT_EQ(challenge->programIdentifier(), "p-2");
    EXPECT_EQ(eventNames(), QStringList({"program_replaced"}));
    const QStringList asked = sent();
    // The old program has to be detached before the new one is attached. The positions in the list
    // of sent requests show that order.
    EXPECT_LT(asked.indexOf("DELETE /api/v1/challenges/c-1/add_program/p-1/"), asked.indexOf("POST /api/v1/challenges/c-1/add_program/p-2/"));
}

// A program handed in as work is assigned to the activity on the service, the popup goes and the
// upload is reported; a refused assignment shows its error and leaves the popup up.
TEST_F(AttachedProgramActionsTest, ProgramHandedInAsWork) {
    const ActivityModelPtr shown = activity();
    const ProgramModelPtr work = own(QStringLiteral("p-2"), QStringLiteral("public"), true);
    auto* screen = show(started(shown, true, false));
    // The refused pass comes first and the accepted one follows on the same screen with the same
    // program, which also shows that a failure leaves nothing behind that blocks another try.
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        service.script("PATCH", "/api/v1/remixes/my/p-2/assign/",
                       refused ? FakeReply::serviceError(500, 0, "Refused") : FakeReply::json(QJsonObject{}));
        screen->showUploadProgramPopup();
        settleAll();
        QPointer<PopupViewControllerContainer> popup = screen->uploadPopup();
        ASSERT_TRUE(popup);
        // Cleared after the popup has opened, so that the one event expected below can only come
        // from handing the program in.
        analytics.events.clear();
        screen->uploadProgramControllerDidChooseProgram(work, false);
        EXPECT_EQ(ProgressHud::status(), "Uploading Program...");
        settleUntil([&] { return ProgressHud::status() == "Refused" || !analytics.events.empty(); });
        settleAll();
        if (refused) {
            EXPECT_EQ(ProgressHud::status(), "Refused");
            EXPECT_TRUE(popup) << "the popup stays for another try";
            EXPECT_TRUE(analytics.events.empty());
            // The popup stays up after a refusal, so the error and the popup are both closed by
            // hand before the next pass opens a new one.
            ProgressHud::dismiss();
            popup->dismissViewAnimated(false);
            settleAll();
        } else {
            EXPECT_FALSE(popup);
            ASSERT_EQ(analytics.events.size(), 1u);
            EXPECT_EQ(analytics.events[0].name, "work_uploaded");
            EXPECT_EQ(analytics.events[0].properties.value("type"), "program");
        }
    }
}

// A stored program's details open as one of the learner's own, through a copy, and a deletion of
// it elsewhere clears the started activity's link; a program not stored is fetched first.
TEST_F(AttachedProgramActionsTest, ProgramDetailsAndTheWatch) {
    const ActivityModelPtr shown = activity();
    const ProgramModelPtr mine = own(QStringLiteral("p-1"));
    const std::shared_ptr<ChallengeModel> challenge = started(shown, true, false, QStringLiteral("p-1"));
    auto* screen = show(challenge);
    screen->attachedProgramCellDidTapProgram(mine);
    ASSERT_EQ(screen->segues.size(), 1);
    EXPECT_EQ(screen->segues[0].first, "myProgramDetailsSegue");
    const ProgramModelPtr handed = screen->segues[0].second.value<ProgramModelPtr>();
    ASSERT_TRUE(handed);
    // Another object with the same identifier. It goes on existing when the stored record is
    // deleted further down, and changes made to it do not reach the store by themselves.
    EXPECT_NE(handed, mine) << "a copy";
    EXPECT_EQ(handed->identifier(), "p-1");
    dismissPresented(*screen);

    // The deletion goes through the store and not through the screen, so only the screen's watch
    // on the program can clear the link. Settling lets the change reach that watch.
    store().write([&] { store().deleteObject(mine); });
    settleAll();
    EXPECT_FALSE(challenge->programIdentifier()) << "the link goes with the program";

    screen->segues.clear();
    // The title appears only in this reply. Finding it on the program handed over shows that the
    // fetched record was passed on, and not the bare one from the tap.
    service.script("GET", "/api/v1/remixes/r-9/",
                   FakeReply::json(QJsonObject{{"id", "r-9"}, {"title", "Shared maze"}, {"program", "https://example.org/p/r-9/"}}));
    // This program has an identifier and nothing else, and it is never written to the store, so
    // the screen has to ask the service for it.
    auto remote = std::make_shared<ProgramModel>();
    remote->setIdentifier(QStringLiteral("r-9"));
    screen->attachedProgramCellDidTapProgram(remote);
    EXPECT_EQ(ProgressHud::status(), "Loading...");
    settleUntil([&] { return !screen->segues.isEmpty(); });
    // Another segue than the one for the learner's own stored program above, which was
    // "myProgramDetailsSegue".
    EXPECT_EQ(screen->segues[0].first, "programDetailsSegue");
    const ProgramModelPtr fetched = screen->segues[0].second.value<ProgramModelPtr>();
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->title(), "Shared maze");
}

}  // namespace
}  // namespace kuldar::test
