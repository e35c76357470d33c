// The program screen in activity mode over a recording canvas, steps list, opener and activities,
// with a real content store (which raises the change notifications of the live query).
#include "app/account/AccountManager.h"
#include "app/content/ContentSchema.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/store/ObjectStore.h"
#include "app/program/canvas/ApplicationCanvasActivities.h"
#include "app/program/canvas/CanvasContainerActivityMode.h"
#include "app/program/canvas/CanvasContainerViewControllerDelegate.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "tests/app/program/canvas/CanvasTestRig.h"

#include <QLabel>
#include "tests/support/Screenshot.h"

#include <QLabel>
#include <QPromise>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace kuldar::test {
namespace {

// Opens the program screen in activity mode with recording doubles around it and a real object
// store in a temporary folder. The doubles append a line for the calls they record to one shared
// timeline, so a test can check what was called and in which order by filtering it through
// calls(). A test normally stores its challenge and program first, because the screen picks its
// program and opening mode while openActivity runs. Results that come from futures or store
// notices need settle() before they are asserted. Answers from outside the screen, such as a
// started challenge or a chosen program, are set on the doubles by the test.
class FakeStepsList : public ViewController, public ActivityStepContainerViewController {
public:
    explicit FakeStepsList(QStringList& timeline) : timeline(timeline) {}
    void note(const QString& call) { timeline.append("steps " + call); }
    void setActivity(const ActivityModelPtr& activity) override { note("setActivity " + activity->name().value_or(QString())); }
    void setChallengeId(const std::optional<QString>& id) override { note("setChallengeId " + id.value_or("none")); }
    // A null delegate is kept but leaves no line, so detaching does not disturb tests that compare
    // the recorded calls exactly.
    void setDelegate(ActivityStepContainerViewControllerDelegate* delegate) override {
        this->delegate = delegate;
        if (delegate) note("setDelegate");
    }
    void pauseCurrentSynthesizer() override { note("pauseCurrentSynthesizer"); }
    void useSplitDisplayMode() override { note("useSplitDisplayMode"); }
    void useActivityStepsDisplayMode() override { note("useActivityStepsDisplayMode"); }
    void invalidateLayout() override {}
    // Kept in a field and not in the timeline: the opening test compares the "steps set" lines as
    // an exact list, and a layout pass would add to it.
    void setBottomContentInset(int height) override { bottomInset = height; }
    int bottomBarHeight() const override { return barHeight; }
    void setActivityStepsNeedDisplay() override {}
    void pauseVideoPlayer() override { note("pauseVideoPlayer"); }
    void dismissVideoMediaPresenter() override { note("dismissVideoMediaPresenter"); }
    void startedChallengeWithId(const QString& id) override { note("startedChallengeWithId " + id); }
    void updateChallenge(const std::shared_ptr<ChallengeModel>& challenge) override {
        note("updateChallenge " + (challenge ? challenge->identifier().value_or(QString()) : QStringLiteral("none")));
    }
    std::optional<QString> analyticsScreenTitle() const override { return QStringLiteral("activitySteps"); }

    QStringList& timeline;
    ActivityStepContainerViewControllerDelegate* delegate = nullptr;
    // Starts at -1 so that an inset never given can be told from an inset of 0, which the
    // split-view test expects.
    int bottomInset = -1;
    // Stands for a start bar at the bottom of the list. Changing it notifies nobody, so a test
    // must cause a new layout before the screen reads it.
    int barHeight = 0;
};

// The activity detail screen: starts the activity when asked, with the answer the test gives.
class FakeOpener : public ActivityStepContainerViewControllerDelegate, public CanvasContainerViewControllerDelegate {
public:
    explicit FakeOpener(QStringList& timeline) : timeline(timeline) {}
    // With start unset the future fails with code 500; otherwise the challenge is saved before the
    // ready future is returned, so code that continues from it can already find the challenge in
    // the store.
    QFuture<std::shared_ptr<ChallengeModel>> activityStepContainerStartChallenge() override {
        timeline.append("opener startChallenge");
        if (!start) return Futures::failed<std::shared_ptr<ChallengeModel>>(Error("ActivityModel", 500, "The activity could not be started."));
        start->save();
        return Futures::ready(start);
    }
    void activityStepContainerDidFinishStep() override { timeline.append("opener didFinishStep"); }
    void didCreateProgram() override { timeline.append("opener didCreateProgram"); }

    QStringList& timeline;
    // Must be set before the button under test is tapped; left null, it makes the start fail.
    std::shared_ptr<ChallengeModel> start;
};

// Plays the application's side of activity mode: loading details, naming the user, hearing of
// updated program files and offering the new-program sheet. Its fields are the answers, and a test
// may change them between calls.
class FakeActivities : public ApplicationCanvasActivities {
public:
    explicit FakeActivities(QStringList& timeline) : timeline(timeline) {}
    // An empty details field gives a failed future with code 404, which is how the sign-in test
    // gets its failed reload; a filled one is copied into a ready future.
    QFuture<Details> loadActivityDetailsForId(const QString& id) override {
        timeline.append("activities loadActivityDetailsForId " + id);
        if (!details) return Futures::failed<Details>(Error("ActivityManager", 404, "This activity is not public."));
        return Futures::ready(*details);
    }
    std::optional<QString> currentUserGreetingName() const override { return displayName; }
    void canvasDidUpdateProgramFile(const ProgramFileModelPtr& file) override {
        timeline.append("activities canvasDidUpdateProgramFile " + file->identifier().value_or(QString()));
    }
    // No sheet appears. The completion is kept so that the test can act as the user:
    // sheet(program) is a choice, sheet(nullptr) a cancel. A later request replaces the earlier
    // completion.
    void showNewProgramSheet(ViewController&, const QString& title, NewProgramCompletion completion) override {
        timeline.append("activities newProgramSheet " + title);
        sheet = std::move(completion);
    }

    QStringList& timeline;
    std::optional<Details> details;
    std::optional<QString> displayName;
    NewProgramCompletion sheet;
};

// Joins the canvas rig to a store, the two scenes and the doubles. Nothing is on screen after
// construction; screen, window and mode() are usable once openActivity has run.
class CanvasActivityMode : public CanvasFixture {
protected:
    // The store becomes the default before anything is saved, because models call save() without
    // naming a store and the tests then look for them in this one.
    CanvasActivityMode() {
        store = ObjectStore::open(ContentSchema::configuration(folder.filePath("trov.sqlite")));
        ObjectStore::setDefaultStore(store.get());
        SceneRegistry& registry = SceneRegistry::shared();
        // The factory captures this fixture, so each test's constructor registers it anew. It runs
        // when openActivity instantiates the scene and puts the fake activities into the services
        // of the rig.
        registry.registerScene("Program", "CanvasContainerViewController", [this] {
            CanvasContainerServices made = services();
            made.activities = &activities;
            return new CanvasContainerViewController(made);
        });
        registry.registerScene("Activities", "activityStepContainer", [this] { return new FakeStepsList(timeline); });
        activity->setIdentifier(QStringLiteral("a1"));
        activity->setName(QStringLiteral("Square Dance"));
        // The HUD is reached through static calls and outlives a test, so one left showing earlier
        // would upset the visibility checks here.
        ProgressHud::dismiss();
    }
    // The screen was given pointers to the doubles, which are members destroyed after this body,
    // so the window has to go first.
    ~CanvasActivityMode() override {
        window.reset();
        // Objects released with deleteLater wait for an event loop that no longer turns here;
        // sending the deferred deletes now ends them while the store and doubles still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgressHud::dismiss();
        // The default store is a raw pointer to the object that the store member owns, so it is
        // cleared before that member is destroyed.
        ObjectStore::setDefaultStore(nullptr);
    }

    // Delegate and activity are handed over before the screen becomes the window's root, so they
    // are in place when it is shown. The opener fills both roles, screen delegate and steps
    // delegate. The window is 1000 wide, which the editor-width checks rely on: 660 in split view,
    // 1000 for the full canvas.
    CanvasContainerViewController& openActivity(const std::optional<QString>& challengeId = std::nullopt) {
        screen = SceneRegistry::shared().instantiateAs<CanvasContainerViewController>("Program", "CanvasContainerViewController");
        screen->setDelegate(&opener);
        screen->setupWithActivity(activity, &opener, challengeId);
        window = std::make_unique<Window>();
        window->resize(1000, 700);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        settle();
        return *screen;
    }
    // Promise continuations and the store's notices run after the current event.
    void settle() {
        // Work in one queue can schedule work in the other: a continuation run by the manual queue
        // may post a Qt event, which needs the next round. The count is fixed, so a chain that
        // needs more than five rounds would still be unfinished on return.
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::processEvents();
            queue.runUntilIdle();
        }
    }
    CanvasContainerActivityMode& mode() { return *screen->activityMode(); }
    // Valid while the registered steps scene is a FakeStepsList. With another controller the cast
    // or the accessor gives null, and this dereferences it.
    FakeStepsList& stepsList() { return *dynamic_cast<FakeStepsList*>(mode().activityStepsViewController()); }
    std::shared_ptr<ChallengeModel> storedChallenge(const QString& id, qint64 progression = 0, bool localOnly = false) {
        auto challenge = std::make_shared<ChallengeModel>();
        challenge->setIdentifier(id);
        if (localOnly) challenge->setLocalId(id);
        challenge->setProgression(progression);
        // The completion test expects the wording that does not mention an instructor's review.
        challenge->setSelfAssignedChallenge(true);
        challenge->save();
        return challenge;
    }
    // The program is tied to a started activity by challengeId alone, so it is set before the
    // write that stores it. Passing an identifier the store already holds updates that record.
    ProgramModelPtr storedProgram(const QString& identifier, const std::optional<QString>& challengeId) {
        ProgramModelPtr program = programOfType(0, false, identifier);
        program->setChallengeId(challengeId);
        store->write([&] { store->addOrUpdate(program); });
        return program;
    }
    // Counts in the store and not on the screen, so a duplicate copy that the canvas does not show
    // would still be noticed.
    qsizetype storedProgramsOf(const QString& challengeId) const {
        return store->objects("ProgramModel", "challengeId == %@", {challengeId}).count();
    }

    // Declared before the store, so it is destroyed after it: the database file's folder is still
    // there while the store closes.
    QTemporaryDir folder;
    std::unique_ptr<ObjectStore> store;
    FakeActivities activities{timeline};
    FakeOpener opener{timeline};
    ActivityModelPtr activity = std::make_shared<ActivityModel>();
};

TEST_F(CanvasActivityMode, AnActivityWithoutAProgramOpensOnItsStepsWithThePlaceholder) {
    openActivity();
    EXPECT_EQ(screen->displayMode(), 2);
    EXPECT_FALSE(screen->hasProgram());
    EXPECT_FALSE(mode().displayModeSlider()->takesInput());
    EXPECT_EQ(mode().displayModeSlider()->trackImageName(), "steps_bg_disabled");
    EXPECT_EQ(mode().displayModeSlider()->thumbImageName(), "handle_full_activity_disabled");
    EXPECT_TRUE(mode().createProgramView()->isVisible());
    const QWidget* card = mode().createProgramView();
    const QWidget* list = mode().activityStepsScreen();
    // Both edges are mapped to window coordinates because card and list have different parents.
    // With the card's top at 600 and the list's bottom at 700, the inset must be 100, enough to
    // scroll the last step clear of the card.
    EXPECT_EQ(stepsList().bottomInset, list->mapTo(window.get(), QPoint(0, list->height())).y() - card->mapTo(window.get(), QPoint()).y())
        << "from the card's top to the list's bottom";
    // Over a list that keeps its start bar at the bottom, the card stays above the bar.
    stepsList().barHeight = 60;
    // One pixel less is enough to cause a new layout, in which the screen asks for the bar's
    // height again.
    screen->resize(screen->width() - 1, screen->height());
    settle();
    EXPECT_LE(card->mapTo(window.get(), QPoint(0, card->height())).y(), list->mapTo(window.get(), QPoint(0, list->height() - 60)).y());
    EXPECT_TRUE(mode().canvasOverlayView()->isVisible());
    EXPECT_EQ(mode().editorWidth(), 0);
    // Compares the order too: the activity comes first, then the delegate, then the challenge id,
    // here "none" because nothing has been started.
    EXPECT_EQ(calls("steps set"), (QStringList{"steps setActivity Square Dance", "steps setDelegate", "steps setChallengeId none"}));
    EXPECT_EQ(screen->analyticsScreenTitle(), "activitySteps");
}

TEST_F(CanvasActivityMode, AStartedActivityWithItsProgramOpensSplitAndIsFollowed) {
    storedChallenge("c1", 40);
    ProgramModelPtr attached = storedProgram("P-ATTACHED", "c1");
    openActivity("c1");
    EXPECT_EQ(screen->displayMode(), 1);
    ASSERT_TRUE(canvas().program());
    EXPECT_EQ(canvas().program()->identifier(), "P-ATTACHED");
    EXPECT_TRUE(mode().hasChallengeProgramToken());
    EXPECT_EQ(mode().activityProgressLabel()->text(), "40%");
    EXPECT_EQ(mode().activityProgressView()->value(), 40);
    EXPECT_GE(mode().activityProgressLabel()->x(), mode().activityProgressView()->geometry().right() + 6) << "apart from its bar";
    EXPECT_GE(mode().activityProgressLabel()->width(), mode().activityProgressLabel()->fontMetrics().horizontalAdvance("100%"))
        << "room for every percentage, whenever the toolbar was laid out";
    // Split view gives the editor 0.66 of the window's 1000, so 660; the tolerance of 1 allows for
    // rounding to whole pixels.
    EXPECT_NEAR(mode().editorWidth(), 0.66 * 1000, 1);
    EXPECT_FALSE(mode().createProgramView()->isVisible());
    EXPECT_EQ(stepsList().bottomInset, 0) << "no card, nothing covered";
    EXPECT_FALSE(screen->programNameLabel()->isVisible()) << "the steps name the activity";

    // Stands for the editor reporting a successful load; an error in place of nullopt reports a
    // failed one. No real editor runs here, so the test must send this itself.
    screen->canvasLoaded(std::nullopt);
    EXPECT_TRUE(mode().displayModeSlider()->takesInput()) << "a loaded program of a started activity";
}

TEST_F(CanvasActivityMode, TheControlSettlesOnAModeAndChangesOnlyOnANewOne) {
    storedChallenge("c1");
    storedProgram("P-ATTACHED", "c1");
    openActivity("c1");
    screen->canvasLoaded(std::nullopt);
    // Drops the calls made while opening, so the checks below see just what the control causes.
    timeline.clear();

    // The screen is in split mode, 1, and 1.4 settles on 1 as well, so no mode change is
    // announced.
    mode().setDisplayModeSliderValue(1.4);
    EXPECT_TRUE(timeline.isEmpty()) << "within the current mode nothing changes";
    // 0.3 settles on 0, the full canvas. The steps are then out of sight, so their speech is
    // paused and their media presenter dismissed.
    mode().setDisplayModeSliderValue(0.3);
    EXPECT_EQ(screen->displayMode(), 0);
    EXPECT_EQ(mode().editorWidth(), 1000);
    EXPECT_EQ(calls("steps "), (QStringList{"steps pauseCurrentSynthesizer", "steps dismissVideoMediaPresenter"}));
    // 2.6 rounds to 3 and is held at the upper limit of 2; the control itself must then read 2 and
    // not the value it was dragged to.
    mode().setDisplayModeSliderValue(2.6);
    EXPECT_EQ(screen->displayMode(), 2);
    EXPECT_EQ(mode().displayModeSlider()->value(), 2);
    EXPECT_EQ(mode().displayModeSlider()->thumbImageName(), "handle_full_activity");
    EXPECT_TRUE(calls("steps useActivityStepsDisplayMode").size() >= 1);
}

TEST_F(CanvasActivityMode, TheUsersCopyOfTheDefaultProgramHasItsOwnIdentifiers) {
    ProgramModelPtr original = programOfType(1, false, "DEFAULT");
    original->setLocalId(QStringLiteral("DEFAULT-LOCAL"));
    // Makes the original differ from what is expected of the copy, so the later isPublic check
    // shows that the flag was reset and not merely carried over.
    original->setIsPublic(true);
    activity->setDefaultProgram(original);
    storedChallenge("c1");
    openActivity("c1");
    ProgramModelPtr copy = mode().programShallowCopy(*original);
    ASSERT_TRUE(copy && copy->programFile());
    // Missing identifiers become empty strings, which the loop rejects; the comparison after this
    // catches one new identifier used for both fields.
    const QStringList identifiers{copy->identifier().value_or(""), copy->localId().value_or("")};
    EXPECT_NE(identifiers[0], identifiers[1]);
    for (const QString& id : identifiers) {
        EXPECT_FALSE(id.isEmpty());
        EXPECT_NE(id, "DEFAULT");
        EXPECT_NE(id, "DEFAULT-LOCAL");
    }
    EXPECT_FALSE(copy->isPublic());
    EXPECT_EQ(copy->challengeId(), "c1");
    EXPECT_EQ(copy->programFile()->challengeId(), "c1") << "its first save makes it the activity's program, not a copy in My Programs";
    EXPECT_EQ(copy->programFile()->identifier(), copy->identifier());
    EXPECT_EQ(copy->programFile()->localId(), copy->localId());
    EXPECT_EQ(original->identifier(), "DEFAULT") << "the default program is left as it was";
    EXPECT_EQ(original->programFile()->identifier(), "DEFAULT");
}

// Walks down the order of choice by removing one source at a time: the stored program of the
// started activity, then the canvas's own program after a failed load, and finally the sheet.
TEST_F(CanvasActivityMode, TheProgramChoiceOrder) {
    activity->setDefaultProgram(programOfType(0, false, "DEFAULT"));
    storedChallenge("c1");
    storedProgram("P-ATTACHED", "c1");
    openActivity("c1");
    // Makes a fresh request on every call. It gives null while the future is pending, as when the
    // sheet waits for the user, and also when the future ended without a result.
    const auto chosen = [this] {
        QFuture<ProgramModelPtr> future = mode().programForActivity();
        settle();
        return future.isFinished() && future.resultCount() ? future.result() : nullptr;
    };
    EXPECT_EQ(chosen()->identifier(), "P-ATTACHED") << "the started activity's program first";

    // After this failure the attached and default programs are no longer offered, since choosing
    // them again would repeat the load. P-ATTACHED still comes back, but now because the canvas
    // holds it.
    screen->canvasLoaded(Error("Editor", 1, "unreadable"));
    ProgramModelPtr afterFailure = chosen();
    ASSERT_TRUE(afterFailure);
    EXPECT_EQ(afterFailure->identifier(), "P-ATTACHED") << "a failed load skips both and takes the canvas's program";

    canvas().setProgram(nullptr);
    EXPECT_FALSE(chosen()) << "nothing left: the user is asked";
    EXPECT_EQ(calls("activities newProgramSheet"), QStringList{"activities newProgramSheet Program for Square Dance"});
}

TEST_F(CanvasActivityMode, CreatingAProgramStartsTheActivityFirstAndStoresItUnderIt) {
    openActivity();
    opener.start = std::make_shared<ChallengeModel>();
    // The same value in both fields marks a challenge known only on this device; the check on
    // programIdentifier further down depends on that.
    opener.start->setIdentifier(QStringLiteral("LOCAL-1"));
    opener.start->setLocalId(QStringLiteral("LOCAL-1"));
    ASSERT_TRUE(mode().createProgramView()->isVisible());
    mode().createActivityProgramButtonTapped();
    settle();
    EXPECT_EQ(calls("steps startedChallengeWithId"), QStringList{"steps startedChallengeWithId LOCAL-1"});
    ASSERT_TRUE(activities.sheet) << "no program anywhere: the sheet is shown";
    ProgramModelPtr made = programOfType(2, false, "NEW");
    // Answers the sheet as the user would. The program is stored under the challenge that was
    // started a step earlier, so the start has to finish before the sheet is asked for.
    activities.sheet(made);
    settle();
    EXPECT_EQ(storedProgramsOf("LOCAL-1"), 1);
    EXPECT_EQ(made->programFile()->challengeId(), "LOCAL-1");
    EXPECT_EQ(store->objectForPrimaryKey<ChallengeModel>("LOCAL-1")->programIdentifier(), "NEW")
        << "a started activity known only here records its program";
    EXPECT_EQ(canvas().program(), made);
    EXPECT_EQ(screen->displayMode(), 1);
    EXPECT_EQ(calls("opener didCreateProgram").size(), 1);
    // A HUD with a closing message may still be showing; what must be gone is the endless spinner.
    EXPECT_FALSE(ProgressHud::isVisible() && ProgressHud::display() == HudDisplay::Indefinite);
}

TEST_F(CanvasActivityMode, CancellingTheSheetChangesNothing) {
    storedChallenge("c1");
    openActivity("c1");
    QFuture<ProgramModelPtr> future = mode().programForActivity();
    ASSERT_TRUE(activities.sheet);
    activities.sheet(nullptr);
    settle();
    ASSERT_TRUE(future.isFinished());
    try {
        // QFuture keeps the exception and throws it again here, so a rejected request arrives in
        // the catch below. Reaching FAIL means that the cancel was taken as an answer.
        future.waitForFinished();
        FAIL() << "a cancelled sheet rejects";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "CanvasContainerViewController");
        EXPECT_EQ(error.code(), -1);
    }
    EXPECT_EQ(screen->displayMode(), 2);
    EXPECT_FALSE(screen->hasProgram());
    EXPECT_EQ(storedProgramsOf("c1"), 0);
}

// The split view the screen opens in is the tablet's: on the phone's idiom a started activity
// with its program opens on its steps.
TEST_F(CanvasActivityMode, OnThePhoneIdiomAStartedActivityOpensOnItsSteps) {
    Device::setIdiomForTesting(InterfaceIdiom::Phone);
    // Runs on every way out, including the early return of a failed ASSERT, so later tests do not
    // inherit the phone idiom.
    const auto tablet = qScopeGuard([] { Device::setIdiomForTesting(InterfaceIdiom::Pad); });
    storedChallenge("c1", 40);
    storedProgram("P-ATTACHED", "c1");
    openActivity("c1");
    ASSERT_TRUE(canvas().program());
    EXPECT_EQ(screen->displayMode(), 2);
}

// Mended: the start and the button that started it both set the program up; only one copy of
// the default program is stored.
TEST_F(CanvasActivityMode, StartingFromTheButtonSetsTheDefaultProgramUpOnce) {
    activity->setDefaultProgram(programOfType(0, false, "DEFAULT"));
    openActivity();
    opener.start = std::make_shared<ChallengeModel>();
    opener.start->setIdentifier(QStringLiteral("c9"));
    mode().activityStepsCanvasButtonTapped();
    settle();
    EXPECT_EQ(calls("opener startChallenge").size(), 1);
    // One updated program file means one stored copy; a second setup of the default program would
    // add a second line.
    EXPECT_EQ(calls("activities canvasDidUpdateProgramFile").size(), 1);
    ASSERT_TRUE(canvas().program());
    EXPECT_EQ(canvas().program()->challengeId(), "c9");
    EXPECT_EQ(screen->displayMode(), 1);
}

// Mended: a failed start takes the "Starting Activity..." HUD away and says why.
TEST_F(CanvasActivityMode, AFailedStartDoesNotLeaveTheHudSpinning) {
    // The opener's start is left null, so the tap below gets the failed future.
    openActivity();
    mode().activityStepsCanvasButtonTapped();
    settle();
    EXPECT_EQ(calls("opener startChallenge").size(), 1);
    EXPECT_FALSE(ProgressHud::isVisible() && ProgressHud::display() == HudDisplay::Indefinite);
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Error);
    EXPECT_FALSE(mode().challenge());
    EXPECT_EQ(screen->displayMode(), 2);
}

TEST_F(CanvasActivityMode, CompletionIsOnlyAtExactlyOneHundred) {
    auto challenge = storedChallenge("c1", 99);
    storedProgram("P-ATTACHED", "c1");
    openActivity("c1");
    screen->canvasLoaded(std::nullopt);
    // At 99 the step is still passed on to the opener, but no message appears.
    mode().activityStepContainerDidFinishStep();
    EXPECT_FALSE(screen->genericAlert());
    EXPECT_EQ(calls("opener didFinishStep").size(), 1);

    // An empty name must be treated like a missing one; otherwise the title would read "Well done,
    // !".
    for (const std::optional<QString>& name : {std::optional<QString>("Ada"), std::optional<QString>(""), std::optional<QString>()}) {
        // The challenge belongs to the store, so it is changed inside a write, which also raises
        // the notice that the progress label follows.
        store->write([&] { mode().challenge()->setProgression(100); });
        activities.displayName = name;
        mode().activityStepContainerDidFinishStep();
        ASSERT_TRUE(screen->genericAlert());
        EXPECT_EQ(screen->genericAlert()->headerText(), name && !name->isEmpty() ? "Well done, Ada!" : "Well done!");
        EXPECT_EQ(screen->genericAlert()->bodyText(), "You've completed this activity.");
    }
    EXPECT_EQ(mode().activityProgressLabel()->text(), "100%");
}

// Mended: closing from the completion message leaves as the close button does.
TEST_F(CanvasActivityMode, TheCompletionMessageClosesThroughExitCanvas) {
    storedChallenge("c1", 100);
    storedProgram("P-ATTACHED", "c1");
    openActivity("c1");
    screen->canvasLoaded(std::nullopt);
    // Shows that the timer was running, without which the check after closing would prove nothing.
    ASSERT_TRUE(screen->hasReloadTimer());
    mode().checkForCompletion();
    ASSERT_TRUE(screen->genericAlert());
    screen->genericAlert()->primaryButtonTapped();
    settle();
    EXPECT_EQ(calls("canvas exitCanvas").size(), 1);
    // Leaving can destroy the screen during settle(), and its timer with it, so the timer is
    // checked just when the screen is still there.
    if (screen) {
        EXPECT_FALSE(screen->hasReloadTimer());
    }
}

TEST_F(CanvasActivityMode, ASignInChangeReloadsOrLeavesTheScreenUsable) {
    openActivity();
    // The first change of sign-in finds no details and fails to load; the second, after details
    // are set, succeeds on the same screen, which shows that the failure left it usable.
    NotificationCenter::defaultCenter().post(LoginChangedNotification);
    settle();
    EXPECT_EQ(calls("activities load"), QStringList{"activities loadActivityDetailsForId a1"});
    EXPECT_FALSE(ProgressHud::isVisible()) << "a failed load hides the HUD";

    auto started = storedChallenge("c2", 60);
    started->setActivity(activity);
    // The activity was opened without a challenge, so c2 and its 60% can have come from these
    // details alone.
    activities.details = CanvasActivities::Details{started, nullptr};
    NotificationCenter::defaultCenter().post(LoginChangedNotification);
    settle();
    EXPECT_EQ(mode().challengeId(), "c2");
    EXPECT_EQ(mode().activityProgressLabel()->text(), "60%");
    EXPECT_EQ(calls("steps updateChallenge"), QStringList{"steps updateChallenge c2"});
    EXPECT_FALSE(ProgressHud::isVisible());
}

TEST_F(CanvasActivityMode, AsTheUserSeesIt) {
    openActivity();
    EXPECT_TRUE(screen->closeButton()->isVisible());
    EXPECT_TRUE(mode().displayModeSlider()->isVisible());
    const QImage steps = screenshot(*window, "activity-mode-steps");
    // The card's geometry is relative to its parent, so the parent's offset in the window is added
    // before it is used to read pixels of the window's screenshot.
    const QRect placeholder = mode().createProgramView()->geometry().translated(mode().createProgramView()->parentWidget()->mapTo(window.get(), QPoint()));
    EXPECT_NE(steps.pixelColor(placeholder.center()), steps.pixelColor(QPoint(10, steps.height() - 10))) << "the placeholder stands out";
    const QLabel* title = mode().createProgramView()->findChild<QLabel*>();
    ASSERT_TRUE(title);
    // Taken a little inside the card's corner to get its fill colour; the title's text must differ
    // from it by more than 60 on the 0 to 255 lightness scale.
    const QColor card = steps.pixelColor(placeholder.topLeft() + QPoint(6, 6));
    EXPECT_GT(std::abs(title->palette().color(QPalette::WindowText).lightness() - card.lightness()), 60) << "its title reads on it";

    storedChallenge("c1", 40);
    storedProgram("P-ATTACHED", "c1");
    // Takes the first screen down before openActivity builds the second, so the two do not exist
    // side by side.
    window.reset();
    openActivity("c1");
    screen->canvasLoaded(std::nullopt);
    settle();
    const QImage split = screenshot(*window, "activity-mode-split");
    EXPECT_FALSE(split.isNull());
}

TEST_F(CanvasActivityMode, WithoutAStepsListTheScreenStillOpens) {
    // Replaces the factory registered by the fixture. A plain ViewController lacks the steps
    // interface, so activity mode reports no steps controller, and stepsList() must not be called
    // in this test.
    SceneRegistry::shared().registerScene("Activities", "activityStepContainer", [] { return new ViewController; });
    openActivity();
    EXPECT_FALSE(mode().activityStepsViewController());
    EXPECT_EQ(screen->displayMode(), 2);
    EXPECT_TRUE(mode().createProgramView()->isVisible());
}

}  // namespace
}  // namespace kuldar::test
