/*
 * Sets up what the steps screen needs, opens it in a window and gives tests the means to act on it
 * and read the results. The StepsScreen constructor fills process-wide places (resources,
 * analytics, the default store, the scene registry), and its destructor takes the window down
 * before it clears the store, user and links. A test gives the activity its steps, stores a
 * challenge if it wants one, calls openActivity and then settles after each action. Opener stands
 * in for the screen that launched the activity: it counts the callbacks and supplies the challenge
 * when a start is asked for.
 */
#pragma once

// The steps screen inside the program screen in activity mode, over a real content store with
// stored challenges and their answers, on virtual time.
#include "app/activities/steps/ActivityStepContainerScreen.h"
#include "app/activities/steps/ActivityStepScenes.h"
#include "app/activities/steps/StepAnswerCheckBoxCell.h"
#include "app/activities/steps/StepAnswerHeaderCell.h"
#include "app/activities/steps/StepAnswerImageUploadedCell.h"
#include "app/activities/steps/StepAnswerQuizCell.h"
#include "app/activities/steps/StepDetailTextCell.h"
#include "app/activities/steps/StepHeaderCell.h"
#include "app/activities/steps/StepsBottomBar.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsResource.h"
#include "app/content/ActivityModel.h"
#include "app/content/ContentManager.h"
#include "app/content/ContentSchema.h"
#include "app/content/records/ChallengeAnswerModel.h"
#include "app/platform/Resources.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/platform/store/ObjectStore.h"
#include "app/program/canvas/ApplicationCanvasActivities.h"
#include "app/program/canvas/CanvasContainerActivityMode.h"
#include "app/foundation/util/ApplicationLinks.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/inputs/AdjustableFontAttributedLabel.h"
#include "app/ui/kit/inputs/AdjustableFontLabel.h"
#include "app/ui/kit/inputs/AdjustableFontSolidButton.h"
#include "app/ui/kit/toast/Toast.h"
#include "app/ui/kit/toast/ToastView.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/popups/special/ShareClipboard.h"
#include "tests/app/activities/steps/StepTestSteps.h"
#include "tests/app/program/canvas/CanvasTestRig.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/Screenshot.h"

#include <QTemporaryDir>
#include <QTextEdit>
#include <QWheelEvent>

namespace kuldar::test {

// The activity detail screen that opened the program screen.
class Opener : public ActivityStepContainerViewControllerDelegate {
public:
    // The outcome depends on what the test put in start: null gives a failed future with code 500,
    // otherwise the challenge is saved first and handed over in a finished future. The attempt is
    // counted in both cases.
    QFuture<std::shared_ptr<ChallengeModel>> activityStepContainerStartChallenge() override {
        ++starts;
        if (!start) return Futures::failed<std::shared_ptr<ChallengeModel>>(Error("ActivityModel", 500, "The activity could not be started."));
        start->save();
        return Futures::ready(start);
    }
    void activityStepContainerDidFinishStep() override { ++finished; }
    void activityStepContainerDidBeginDragging() override { ++drags; }
    int starts = 0;
    int drags = 0;
    int finished = 0;
    std::shared_ptr<ChallengeModel> start;
};

class StepsScreen : public CanvasFixture {
protected:
    StepsScreen() {
        // The shipped bundle: its analytics vocabulary names the page.
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        // Read here, not when first asked for: a suite before this one in the process may have
        // put a vocabulary of its own in place.
        Analytics::setShared(std::make_shared<const Analytics>(
            Analytics::fromDictionary(AnalyticsResource::load(AnalyticsResource::path()).value_or(QVariantMap()))));
        // Saving an answer reaches the content manager, whose start makes its own store the
        // default: it starts first, and the test's store takes over.
        ContentManager::sharedInstance();
        // The database lies in the fixture's temporary folder, so each test begins with an empty
        // store.
        store = ObjectStore::open(ContentSchema::configuration(folder.filePath("trov.sqlite")));
        ObjectStore::setDefaultStore(store.get());
        SceneRegistry& registry = SceneRegistry::shared();
        // The shared registry keeps this function, which refers to the fixture, so the scene may
        // be made only while the fixture lives. Each screen gets fresh services that share the
        // fixture's activities.
        registry.registerScene("Program", "CanvasContainerViewController", [this] {
            CanvasContainerServices made = services();
            made.activities = &activities;
            return new CanvasContainerViewController(made);
        });
        ActivityStepScenes::registerScenes(registry);
        PopupScenes::registerScenes(registry);
        // The challenges made below carry the same "a1" as their activity identifier; change one
        // and the other must follow.
        activity->setIdentifier(QStringLiteral("a1"));
        activity->setName(QStringLiteral("Square Dance"));
    }
    ~StepsScreen() override {
        // The screens use the store, the opener and the activities, so the window goes first and
        // the deferred deletions are sent next. Only then is the default store unset, ahead of the
        // members' own destruction.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ObjectStore::setDefaultStore(nullptr);
        AccountManager::sharedInstance().setCurrentUser(nullptr);
        ApplicationLinks::install({});
    }

    // Steps and stored challenges belong in place before this call, since the window is shown and
    // settled here. The screen gets its activity and delegate before it becomes the window's root.
    ActivityStepContainerScreen& openActivity(const std::optional<QString>& challengeId = std::nullopt,
                                              InterfaceStyle style = InterfaceStyle::Light) {
        screen = SceneRegistry::shared().instantiateAs<CanvasContainerViewController>("Program", "CanvasContainerViewController");
        screen->setupWithActivity(activity, &opener, challengeId);
        window = std::make_unique<Window>();
        window->setOverrideUserInterfaceStyle(style);
        window->resize(1000, 700);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        settle();
        EXPECT_TRUE(screen->activityMode());
        auto* steps = dynamic_cast<ActivityStepContainerScreen*>(screen->activityMode()->activityStepsScreen());
        EXPECT_TRUE(steps) << "the registered steps screen";
        return *steps;
    }
    // Events can queue tasks and tasks can post events, so the two are drained in turn, five times
    // over. This does not wait for real time to pass: a network reply needs a loop around it.
    void settle() {
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::processEvents();
            queue.runUntilIdle();
        }
    }
    // Three steps: mark as complete (order 1), a multiple choice (order 2), a text question with a
    // hint (order 3).
    void threeSteps() {
        // Orders 1 to 3 match those of the answers deviceChallenge makes, so each step has an
        // empty answer to go with it.
        activity->setSteps({stepFrom({{"title", "Get ready"}, {"order", 1}, {"description", "<p>Charge the robot.</p>"},
                                      {"answer", answerJson("C")}}),
                            stepFrom({{"title", "Choose"}, {"order", 2}, {"answer", answerJson("M", {"left", "right"}, "right")}}),
                            stepFrom({{"title", "Explain"}, {"order", 3}, {"hint", "<p>Ask about friction.</p>"},
                                      {"answer", answerJson("T")}})});
    }
    std::shared_ptr<ChallengeAnswerModel> answer(const QString& id, qint64 order, const QString& text) {
        auto made = std::make_shared<ChallengeAnswerModel>();
        made->setIdentifier(id);
        // Fixed to "c1", the identifier storedChallenge uses; deviceChallenge replaces it with its
        // own.
        made->setChallengeIdentifier(QStringLiteral("c1"));
        made->setOrder(order);
        made->setAnswer(text);
        return made;
    }
    // Sets no local identifier, unlike deviceChallenge.
    std::shared_ptr<ChallengeModel> storedChallenge(const ChallengeAnswerList& answers) {
        auto challenge = std::make_shared<ChallengeModel>();
        challenge->setIdentifier(QStringLiteral("c1"));
        challenge->setActivityIdentifier(QStringLiteral("a1"));
        challenge->setAnswers(answers);
        challenge->save();
        return challenge;
    }
    // A challenge known only on this device, made with an empty answer per step: answers go to
    // the store alone.
    std::shared_ptr<ChallengeModel> deviceChallenge(const QString& id, bool stored = true) {
        auto challenge = std::make_shared<ChallengeModel>();
        // For the id "c1" the answers become "c1-1", "c1-2" and "c1-3", with orders 1, 2 and 3.
        ChallengeAnswerList answers = {answer(id + "-1", 1, ""), answer(id + "-2", 2, ""), answer(id + "-3", 3, "")};
        for (const auto& made : answers) made->setChallengeIdentifier(id);
        challenge->setAnswers(answers);
        challenge->setIdentifier(id);
        challenge->setLocalId(id);
        challenge->setActivityIdentifier(QStringLiteral("a1"));
        // Left unsaved, the challenge can be given to the opener as its start, which saves it when
        // the activity is started.
        if (stored) challenge->save();
        return challenge;
    }
    // Reads from the store and not from an object the test holds, so it shows what was really
    // saved. The two bracketed texts tell a missing challenge from a missing answer; an empty
    // result means an answer without text. Should two answers share an order, the last one counts.
    QString storedAnswer(const QString& challengeId, qint64 order) {
        const auto challenge = store->objectForPrimaryKey<ChallengeModel>(challengeId);
        if (!challenge) return QStringLiteral("<no challenge>");
        QString found = QStringLiteral("<none>");
        for (const auto& answer : challenge->answers())
            if (answer->order() == order) found = answer->answer().value_or(QString());
        return found;
    }
    // The sheet may be presented by a parent of the given screen, so the search climbs the parents
    // and stops at the first one presenting an alert. Other presented screens are passed over.
    UIAlertController* presentedSheet(ViewController& from) {
        for (ViewController* at = &from; at; at = at->parentViewController())
            if (auto* sheet = qobject_cast<UIAlertController*>(at->presentedViewController())) return sheet;
        return nullptr;
    }
    // Runs the action's handler directly, without a click. A title that no action carries does
    // nothing, so the test has to check the effect.
    static void choose(UIAlertController& sheet, const QString& title) {
        for (const UIAlertActionPtr& action : sheet.actions())
            if (action->title() == title) action->handler()(*action);
    }
    static bool shows(PopupViewControllerAnimation& popup, const QString& text) {
        return popup.animationDetailTextView() && popup.animationDetailTextView()->toPlainText().contains(text);
    }
    // Clicks the first button that reads exactly "OK" and stops there; finding none fails the
    // test.
    static void pressOk(QWidget& popup) {
        for (QAbstractButton* button : popup.findChildren<QAbstractButton*>())
            if (button->text() == "OK") return button->click();
        ADD_FAILURE() << "no OK button";
    }
    int items(ActivityStepContainerScreen& steps, int section) { return steps.collectionView()->numberOfItemsInSection(section); }

    // Members are destroyed in reverse order, so the store closes before the folder holding its
    // file is removed.
    QTemporaryDir folder;
    std::unique_ptr<ObjectStore> store;
    ApplicationCanvasActivities activities;
    Opener opener;
    ActivityModelPtr activity = std::make_shared<ActivityModel>();
};

}  // namespace kuldar::test
