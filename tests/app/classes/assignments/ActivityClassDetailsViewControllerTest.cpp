// A class's learners in one assignment, opened from the assignments list in a drawer: their order
// and rows, a learner's review loaded before it opens, the withdrawal from the whole class, and
// what the review reports back.
#include "app/classes/assignments/ActivityAssignmentsViewController.h"
#include "app/classes/assignments/ActivityClassDelegate.h"
#include "app/classes/assignments/ActivityClassDetailsViewController.h"
#include "app/classes/assignments/AssignmentClassesViewController.h"
#include "app/classes/assignments/AssignmentReviewScreen.h"
#include "app/classes/assignments/AssignmentScenes.h"
#include "app/classes/assignments/AssignmentStudentCell.h"
#include "app/content/classes/assignment/StudentAssignmentReviewModel.h"
#include "app/browse/progress/ActivityProgressView.h"
#include "app/content/records/ContentRequests.h"
#include "app/content/remote/ServerContentRequests.h"
#include "app/browse/lists/ContentCollectionDataSource.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewTint.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"
#include "tests/support/Screenshot.h"

#include <QAbstractButton>
#include <QLabel>

namespace kuldar::test {
namespace {

// Checks the list of a class's learners from its sorting rules up to the screen in its drawer. The
// plain tests call the static sorting and background functions directly. The fixture opens the
// drawer over an empty screen, answers its requests from the scripted service, and registers a
// recording screen in place of the review, so a case can see what the review was given. Cases then
// act as the user or as the review by calling the controller, and check the learners, the requests
// sent and the delegate's count. The learners built here are shared with the controller, so its
// changes to them show in the case's own pointers.
std::shared_ptr<ClassStudentModel> student(const QString& name, qint64 progress, bool approved = false, const QString& challenge = {},
                                           const std::optional<QString>& program = std::nullopt) {
    auto made = std::make_shared<ClassStudentModel>();
    // Derived from the name, so learners with different names also have different identifiers:
    // "ana" becomes "id-ana".
    made->setIdentifier(QStringLiteral("id-") + name);
    made->setUsername(name);
    made->setProgress(progress);
    made->setApproved(approved);
    // Left unset when empty. A learner without a challenge has no answers to load, and choosing
    // their row opens nothing.
    if (!challenge.isEmpty()) made->setChallengeId(challenge);
    // No value leaves the program unset, whereas a null string is still passed on; the review
    // cases use the latter for a learner without a program.
    if (program) made->setProgramId(*program);
    return made;
}

// A learner without a name appears as "?", so they show up in a comparison instead of dropping out
// of it.
QStringList namesOf(const ClassStudentList& students) {
    QStringList names;
    for (const auto& one : students) names << one->username().value_or("?");
    return names;
}

// The approved flag outranks progress: Carl has 100 but is approved, so he comes after bob with
// 40. Among the unfinished only the name counts, which puts Amy with 99 and bea with 0 side by
// side in name order.
TEST(ClassStudentOrder, WaitingForReviewThenUnfinishedThenApprovedEachByName) {
    const struct {
        ClassStudentList given;
        QStringList listed;
    } cases[] = {
        {{student("Ann", 100), student("bob", 40), student("Carl", 100, true), student("dora", 100)}, {"Ann", "dora", "bob", "Carl"}},
        {{student("zed", 0), student("Amy", 99), student("bea", 0)}, {"Amy", "bea", "zed"}},
        // Among the approved, those at 100 first.
        {{student("al", 50, true), student("Bo", 100, true), student("cy", 100)}, {"cy", "Bo", "al"}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(namesOf(ActivityClassDetailsViewController::sortedStudents(c.given)), c.listed);
}

// The first and last rows take the top and bottom pieces and those between take the middle one. A
// row that is both first and last has no piece at all, which is returned as no value.
TEST(ClassStudentRows, StackedRowsTakeTheirPieceAndALoneRowItsCard) {
    using Names = QList<std::optional<QString>>;
    const struct {
        int count;
        Names backgrounds;
    } cases[] = {
        {1, {std::nullopt}},
        {2, {"topCardBG", "bottomCardBG"}},
        {3, {"topCardBG", "middleCardBG", "bottomCardBG"}},
    };
    for (const auto& c : cases) {
        Names found;
        for (int row = 0; row < c.count; ++row) found << ActivityClassDetailsViewController::backgroundForRow(row, c.count);
        EXPECT_EQ(found, c.backgrounds) << c.count;
    }
}

// Where the review opens: it keeps what it was handed.
class RecordingReview : public ViewController, public AssignmentReviewScreen {
public:
    // Called by the controller with the loaded model and with itself as the delegate. The model is
    // kept alive by the shared pointer; the delegate is a plain pointer and is only compared.
    void setupWithStudentReviewModel(const std::shared_ptr<StudentAssignmentReviewModel>& model, AssignmentDetailsViewDelegate* from) override {
        review = model;
        delegate = from;
    }
    std::shared_ptr<StudentAssignmentReviewModel> review;
    AssignmentDetailsViewDelegate* delegate = nullptr;
};

class RecordingClassDelegate : public ActivityClassDelegate {
public:
    // Counts the calls instead of setting a flag, so a case can tell one notification from two.
    void assignmentCanceledForClass() override { ++cancelled; }
    int cancelled = 0;
};

class ClassDetails : public ActivityListsFixture {
protected:
    // Adds to the lists fixture what the drawer needs: the event and page names, its scenes, and
    // the content requests sent through the fake service.
    void SetUp() override {
        ActivityListsFixture::SetUp();
        const QVariantMap words{
            {QStringLiteral("eventName"), QVariantMap{{"classAssignmentCanceled", "class_assignment_canceled"}}},
            {QStringLiteral("pageName"), QVariantMap{{"studentList", "student_list"}}},
        };
        Analytics::setShared(std::make_shared<const Analytics>(Analytics::fromDictionary(words)));
        AssignmentScenes::registerScenes(SceneRegistry::shared());
        // The controller finds the review by its scene name, so registering this one under that
        // name is enough to have the recorder opened in its place.
        SceneRegistry::shared().registerScene(Storyboard::activitiesName, ActivityClassDetailsViewController::reviewScene, [this] {
            auto* screen = new RecordingReview;
            // The navigation controller takes the screen and may delete it, so the list holds
            // guarded pointers that turn null then.
            reviews << screen;
            return screen;
        });
        requests = std::make_unique<ServerContentRequests>(*server);
        // The controller reaches the requests through this shared place, which does not own them;
        // TearDown clears it before the object goes.
        ContentRequests::install(requests.get());
    }
    void TearDown() override {
        // Removes the screens first, while the requests and scenes they use are still installed.
        window.setRootViewController(nullptr);
        // A condition that already holds: this only gives pending events their turn. The same form
        // is used below wherever there is no result to wait for.
        settleUntil([] { return true; });
        ContentRequests::install(nullptr);
        SceneRegistry::shared().clear();
        ActivityListsFixture::TearDown();
    }
    // The class's learners in their drawer over a plain screen, as the list opens them.
    ActivityClassDetailsViewController* open(const ClassStudentList& students, const QString& classId = "5") {
        // Kept in the fixture as well as given to the controller, so a case can look at the
        // learners after the controller has sorted or removed some.
        assignmentClass = std::make_shared<AssignmentClassModel>();
        assignmentClass->setIdentifier(classId);
        assignmentClass->setClassName(QStringLiteral("Robotics 5B"));
        assignmentClass->setStudents(students);
        // A new root for each call, so cases that open the drawer several times start each time
        // without the previous one on screen.
        base = new ViewController;
        window.setRootViewController(base);
        window.resize(700, 600);
        window.makeKeyAndVisible();
        auto* drawer = SceneRegistry::shared().instantiateAs<DrawerNavigationController>(Storyboard::activitiesName,
                                                                                        ActivityClassDetailsViewController::navigationScene);
        // The scene gives the drawer; the learners' list is the controller on top of it. If either
        // is of another type the result is null, which callers check before going on.
        auto* details = drawer ? qobject_cast<ActivityClassDetailsViewController*>(drawer->topViewController()) : nullptr;
        if (!details) return nullptr;
        // The class, the assignment and the delegate are set before presenting, because the view
        // reads them once it loads.
        details->setAssignmentClass(assignmentClass);
        // Together with the class "5" this makes the path of the withdrawal,
        // "/api/v1/classes/assignments/31/class/5/".
        details->setAssignmentId(QStringLiteral("31"));
        details->setDelegate(&classDelegate);
        base->present(drawer, false);
        // Rows exist only after the collection view is laid out, so the first one is waited for.
        // An empty class never gets a row, hence the second condition.
        settleUntil([&] { return details->collectionView()->cellForItemAtIndexPath({0, 0}) != nullptr || students.isEmpty(); });
        return details;
    }
    // Null while the row has no cell yet, so cases wait for it before they read it.
    AssignmentStudentCell* row(ActivityClassDetailsViewController* details, int index) {
        return qobject_cast<AssignmentStudentCell*>(details->collectionView()->cellForItemAtIndexPath({0, index}));
    }
    // The last presented controller is the topmost one, such as an alert over the drawer.
    ViewController* top() {
        const QList<ViewController*> shown = window.presentations().presentedControllers();
        return shown.isEmpty() ? nullptr : shown.last();
    }
    // Picks an action by its title on the topmost sheet, and fails the case if there is no sheet
    // or no such action.
    void choose(const QString& title) {
        auto* sheet = qobject_cast<UIAlertController*>(top());
        ASSERT_TRUE(sheet);
        for (const UIAlertActionPtr& action : sheet->actions())
            if (action->title() == title) {
                // A sheet's cancel action has no button: a click outside stands for it.
                if (QAbstractButton* button = sheet->buttonForAction(action.get())) button->click();
                else sheet->outsideClicked();
                // Gives the action's handler and the sheet's dismissal a turn before the case goes
                // on.
                settleUntil([] { return true; });
                return;
            }
        FAIL() << "no action " << title.toStdString();
    }

    Window window;
    // Owned by the window once it is the root, so it is not deleted here.
    ViewController* base = nullptr;
    std::shared_ptr<AssignmentClassModel> assignmentClass;
    RecordingClassDelegate classDelegate;
    QList<QPointer<RecordingReview>> reviews;
    std::unique_ptr<ServerContentRequests> requests;
};

TEST_F(ClassDetails, AClassOfTheListOpensItsLearnersSortedWithTheirStates) {
    auto* list = SceneRegistry::shared().instantiateAs<ActivityAssignmentsViewController>(Storyboard::activitiesName, "Assignments");
    ASSERT_TRUE(list);
    // The list and its data source each ask about the network for themselves, so both are told
    // that it is there.
    list->setNetworkCheck([] { return true; });
    window.setRootViewController(list);
    window.resize(900, 600);
    window.makeKeyAndVisible();
    list->loadViewIfNeeded();
    list->contentDataSource()->setNetworkCheck([] { return true; });
    // The request alone is not enough: the rows can be chosen only after the reply has replaced
    // the loading section.
    settleUntil([&] { return service.count("GET", "/api/v1/classes/assignments") > 0 && !list->contentDataSource()->showLoadingSection; });
    list->didSelectItemAtIndexPath({1, 0});
    settleUntil([&] { return qobject_cast<AssignmentClassesViewController*>(list->presentedViewController()) != nullptr; });
    auto* card = qobject_cast<AssignmentClassesViewController*>(list->presentedViewController());
    // Kept to compare by identity later: the drawer must work on this object, not on a copy, for
    // its changes to reach the list.
    const auto held = card->assignment()->classes().first();
    card->assignmentClassSelected(held);
    // The list first presents the card of classes and then the drawer in its place, so the type of
    // the presented controller tells when the change is done.
    settleUntil([&] { return qobject_cast<DrawerNavigationController*>(list->presentedViewController()) != nullptr; });
    auto* drawer = qobject_cast<DrawerNavigationController*>(list->presentedViewController());
    auto* details = qobject_cast<ActivityClassDetailsViewController*>(drawer->topViewController());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->assignmentClass(), held) << "the drawer works on the list's own class";
    EXPECT_EQ(details->assignmentId(), "31");
    EXPECT_EQ(details->delegate(), list);
    EXPECT_EQ(details->analyticsScreenTitle(), "student_list");
    EXPECT_EQ(details->navigationItem()->title(), "Robotics 5B");
    // The order in the class itself has changed, not just that of the rows: the one waiting for
    // review, then the unfinished one, then the approved one.
    EXPECT_EQ(namesOf(held->students()), (QStringList{"ana", "cy", "ben"}));
    settleUntil([&] { return row(details, 2) != nullptr; });

    // ana finished and waits; cy has not started; ben is approved.
    AssignmentStudentCell* ana = row(details, 0);
    EXPECT_EQ(ana->size(), QSize(details->collectionView()->width() - 16, 70));
    EXPECT_EQ(ana->backgroundName(), "topCardBG");
    EXPECT_EQ(ana->studentName()->text(), "ana");
    // A row shows either the progress or the status. ana is finished, so she has the status; cy is
    // not, so the checks below are the reverse.
    EXPECT_FALSE(ana->progressView()->isVisibleTo(ana));
    EXPECT_EQ(ana->statusLabel()->text(), "Ready For Review");
    EXPECT_EQ(ViewTint::of(ana->statusImage()), QColor(TrovColor::quevYellow()));
    EXPECT_FALSE(ana->approvedImaged()->isVisibleTo(ana));
    AssignmentStudentCell* cy = row(details, 1);
    EXPECT_EQ(cy->backgroundName(), "middleCardBG");
    EXPECT_TRUE(cy->progressView()->isVisibleTo(cy));
    EXPECT_FALSE(cy->statusView()->isVisibleTo(cy));
    EXPECT_EQ(cy->progressLabel()->text(), "0%");
    EXPECT_EQ(cy->progressBar()->percentComplete(), 0.0);
    EXPECT_EQ(cy->progressBar()->fillColor(), QColor(TrovColor::quevBlue()));
    // The percentage keeps the status text's room from the card's edge.
    const QLabel* status = ana->statusLabel();
    // Where the status text ends, not its label: the label can be wider than its text, so the
    // text's width is added to the label's left edge.
    const int statusEnd = status->mapTo(ana, QPoint(status->fontMetrics().horizontalAdvance(status->text()), 0)).x();
    const QLabel* percent = cy->progressLabel();
    // The two rows should line up on the right; 6 allows for differences in the fonts' measures.
    EXPECT_NEAR(percent->mapTo(cy, QPoint(percent->width(), 0)).x(), statusEnd, 6);
    AssignmentStudentCell* ben = row(details, 2);
    EXPECT_EQ(ben->backgroundName(), "bottomCardBG");
    EXPECT_EQ(ben->statusLabel()->text(), "Approved");
    EXPECT_EQ(ViewTint::of(ben->statusImage()), QColor(TrovColor::quevGreen()));
    EXPECT_TRUE(ben->approvedImaged()->isVisibleTo(ben));
    // The picture shows through a circle 5 inside its edge.
    const QRect mask = ana->profilePhoto()->mask().boundingRect();
    EXPECT_EQ(mask.width(), ana->profilePhoto()->width() - 10);
    test::screenshot(window, "class-details");

    // In the dark style the drawer, its rows and its footer are dark, the names light.
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    settleUntil([] { return true; });
    const QImage dark = test::screenshot(window, "class-details-dark");
    // Takes a point in a view's own coordinates and returns the colour at that place in the
    // window's picture.
    const auto at = [&](QWidget* view, QPoint point) { return test::pixel(dark, view->mapTo(&window, point)); };
    // Near the bottom left corner, below the three rows, where the list's own ground shows and no
    // card covers it.
    EXPECT_LT(at(details->collectionView(), {2, details->collectionView()->height() - 4}).lightness(), 60) << "the list's ground";
    EXPECT_LT(at(ana, {ana->width() / 2, 4}).lightness(), 60) << "a row's card";
    // The card pieces are pictures, so the dark style needs its own: "middleCardBG" gives way to
    // "middleCardBGDark".
    EXPECT_EQ(cy->cardBG()->image().rendered(), ImageColor::bundledImageNamed("middleCardBGDark").rendered());
    EXPECT_GT(ana->studentName()->palette().color(QPalette::WindowText).lightness(), 200);
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
}

// The lone row hides the stacked piece and shows its single card. Progress is stored out of 100
// while the bar takes a fraction, so 40 appears as "40%" and as 0.4.
TEST_F(ClassDetails, ALoneLearnerHasACardOfTheirOwnAndProgressShowsAsPercent) {
    ActivityClassDetailsViewController* details = open({student("dora", 40)});
    ASSERT_TRUE(details);
    AssignmentStudentCell* dora = row(details, 0);
    ASSERT_TRUE(dora);
    EXPECT_FALSE(dora->backgroundName());
    EXPECT_TRUE(dora->singleCardBGView()->isVisibleTo(dora));
    EXPECT_FALSE(dora->cardBG()->isVisibleTo(dora));
    EXPECT_EQ(dora->progressLabel()->text(), "40%");
    EXPECT_DOUBLE_EQ(dora->progressBar()->percentComplete(), 0.4);
    const QImage placeholder = ImageColor::bundledImageNamed("user_with_background").rendered();
    EXPECT_EQ(dora->profilePhoto()->image().rendered(), placeholder) << "no picture";
}

TEST_F(ClassDetails, APictureThatFailsToLoadLeavesThePlaceholder) {
    auto learner = student("dora", 40);
    learner->setProfilePictureUrl(service.apiRoot() + QStringLiteral("/missing-avatar.png"));
    ActivityClassDetailsViewController* details = open({learner});
    ASSERT_TRUE(details);
    // Makes sure that the picture was really asked for; otherwise the placeholder would prove
    // nothing.
    settleUntil([&] { return service.requests().size() > 0 && service.requests().last().path.endsWith("missing-avatar.png"); });
    // A failed picture changes nothing that could be waited for, so a number of turns gives the
    // reply time to arrive and be handled.
    for (int turn = 0; turn < 20; ++turn) settleUntil([] { return true; });
    EXPECT_EQ(row(details, 0)->profilePhoto()->image().rendered(), ImageColor::bundledImageNamed("user_with_background").rendered());
}

// The answers are loaded first and the program after them. When the answers fail the program is
// not requested, so its count is 0; when the program itself fails the count is 1, but the review
// still doesn't open.
TEST_F(ClassDetails, ALearnersReviewOpensOnceTheirAnswersAndProgramAreIn) {
    const struct {
        const char* what;
        std::shared_ptr<ClassStudentModel> learner;
        QString failing;  // the path that answers 500
        bool opens;
        int programLoads;
    } cases[] = {
        {"not started", student("cy", 0), {}, false, 0},
        {"no program", student("ana", 100, false, "ch-5", QString()), {}, true, 0},
        {"with a program", student("ana", 100, false, "ch-5", QStringLiteral("7")), {}, true, 1},
        {"a failing step", student("ana", 100, false, "ch-5", QStringLiteral("7")), "/api/v1/challenges/ch-5/", false, 0},
        {"a failing program", student("ana", 100, false, "ch-5", QStringLiteral("7")), "/api/v1/remixes/7/", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the failure scripted for the previous case, which would otherwise answer this
        // one too.
        service.clearScripts();
        if (!c.failing.isEmpty()) service.script("GET", c.failing, FakeReply::serviceError(500, 7, "Broken"));
        ActivityClassDetailsViewController* details = open({c.learner});
        ASSERT_TRUE(details);
        // The drawer's own loading is not part of the check, so only the requests after the tap
        // are counted.
        service.clearRequests();
        // The list of reviews grows over the cases, so a new one is recognised by the count and
        // not by the list being non-empty.
        const qsizetype before = reviews.size();
        details->didSelectItemAtIndexPath(*details->collectionView(), {0, 0});
        // Without a challenge the tap must end at once, so the checks need no waiting: no HUD and
        // no request.
        if (!c.learner->challengeId()) {
            EXPECT_FALSE(ProgressHud::isVisible());
            EXPECT_TRUE(service.requests().isEmpty());
            continue;
        }
        EXPECT_EQ(ProgressHud::status(), "Loading...");
        // Ends either with a review opened or with the HUD's text replaced by an error, so a
        // failing case doesn't wait in vain.
        settleUntil([&] { return reviews.size() > before || ProgressHud::status() != "Loading..."; });
        EXPECT_EQ(service.count("GET", "/api/v1/remixes/7/"), c.programLoads);
        if (!c.opens) {
            EXPECT_EQ(reviews.size(), before);
            EXPECT_TRUE(ProgressHud::isVisible()) << "the error shows";
            // Cleared so that the error isn't taken for the state of the next case.
            ProgressHud::dismiss();
            continue;
        }
        ASSERT_EQ(reviews.size(), before + 1);
        RecordingReview* review = reviews.last();
        ASSERT_TRUE(review && review->review);
        EXPECT_EQ(review->delegate, details);
        EXPECT_EQ(review->review->student(), c.learner);
        EXPECT_EQ(review->review->assignmentId(), "31");
        EXPECT_FALSE(review->review->steps().isEmpty());
        // The model holds a program exactly when one was loaded; a learner without a program still
        // gets a review, with a null one.
        EXPECT_EQ(review->review->program() != nullptr, c.programLoads > 0);
        EXPECT_EQ(details->navigationController()->topViewController(), review);
    }
}

// Goes through the same confirmation three times: declined, confirmed with a failing service, and
// confirmed with success. Only the last may tell the delegate and close the drawer.
TEST_F(ClassDetails, WithdrawingFromTheClassAsksThenClosesAndReloadsTheList) {
    ActivityClassDetailsViewController* details = open({student("ana", 100), student("cy", 0)});
    ASSERT_TRUE(details);

    // "Cancel" withdraws nothing.
    details->cancelAssignmentTapped(details->cancelAssignmentButton());
    settleUntil([] { return true; });
    auto* sheet = qobject_cast<UIAlertController*>(top());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->message(), "Are you sure you want to cancel this assignment?");
    QStringList titles;
    for (const UIAlertActionPtr& action : sheet->actions()) titles << action->title();
    EXPECT_EQ(titles, (QStringList{"Cancel Assignment", "Cancel"}));
    choose("Cancel");
    EXPECT_EQ(service.count("DELETE", "/api/v1/classes/assignments/31/class/5/"), 0);

    // A failure leaves everything as it was.
    service.script("DELETE", "/api/v1/classes/assignments/31/class/5/", FakeReply::serviceError(500, 7, "Broken"));
    details->cancelAssignmentTapped(details->cancelAssignmentButton());
    settleUntil([] { return true; });
    choose("Cancel Assignment");
    EXPECT_EQ(ProgressHud::status(), "Cancelling...");
    // The text changes when the reply has been handled, so the checks below see the state after
    // the failure.
    settleUntil([&] { return ProgressHud::status() != "Cancelling..."; });
    EXPECT_EQ(classDelegate.cancelled, 0);
    // The drawer is still presented, so the teacher can try again from the same place.
    EXPECT_TRUE(details->navigationController()->presentingViewController());
    ProgressHud::dismiss();

    service.script("DELETE", "/api/v1/classes/assignments/31/class/5/", FakeReply::raw(204, "", ""));
    // Leaves only what the successful round reports, which must be a single event.
    analytics.events.clear();
    details->cancelAssignmentTapped(details->cancelAssignmentButton());
    settleUntil([] { return true; });
    choose("Cancel Assignment");
    settleUntil([&] { return classDelegate.cancelled > 0; });
    EXPECT_EQ(ProgressHud::status(), "Assignment Cancelled!");
    // Both confirmed rounds count, the failed and the successful one; the declined one sent
    // nothing.
    EXPECT_EQ(service.count("DELETE", "/api/v1/classes/assignments/31/class/5/"), 2);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "class_assignment_canceled");
    // Waited for separately, as the delegate can be told before the drawer has finished closing.
    settleUntil([&] { return base->presentedViewController() == nullptr; });
}

TEST_F(ClassDetails, TheReviewsApprovalAndWithdrawalShowInTheList) {
    const auto ana = student("ana", 100, false, "ch-5");
    const auto cy = student("cy", 100, false, "ch-5");
    ActivityClassDetailsViewController* details = open({ana, cy});
    ASSERT_TRUE(details);
    // Row 1 is cy: both learners wait for review, so the name alone decides and ana comes first.
    details->openStudentAtRow(1);
    settleUntil([&] { return !reviews.isEmpty(); });

    // Approved: the row changes in place and the review goes.
    details->approvedAssignmentForStudent(cy);
    settleUntil([&] { return details->navigationController()->topViewController() == details; });
    EXPECT_TRUE(cy->approved());
    // The order stays the same: cy moves to the approved group, which comes after ana, who still
    // waits.
    EXPECT_EQ(namesOf(assignmentClass->students()), (QStringList{"ana", "cy"}));
    // The row may be built anew after the change, so it is looked up again and not kept from
    // before.
    settleUntil([&] { return row(details, 1) != nullptr; });
    EXPECT_EQ(row(details, 1)->statusLabel()->text(), "Approved");

    // Withdrawn from one: the row goes; from the last: the list reloads and the drawer closes.
    details->openStudentAtRow(0);
    // The first review is still counted, as the list keeps its entry even when the screen has
    // gone, so the second one makes two.
    settleUntil([&] { return reviews.size() == 2; });
    details->cancelledAssignmentForStudent(ana);
    settleUntil([&] { return details->navigationController()->topViewController() == details; });
    EXPECT_EQ(namesOf(assignmentClass->students()), QStringList{"cy"});
    // One learner is left, so the assignment still stands for the class and the delegate must not
    // be told yet.
    EXPECT_EQ(classDelegate.cancelled, 0);
    // Removing the last learner has the same outcome as withdrawing from the whole class: the
    // delegate is told once and the drawer closes.
    details->cancelledAssignmentForStudent(cy);
    EXPECT_EQ(classDelegate.cancelled, 1);
    settleUntil([&] { return base->presentedViewController() == nullptr; });
}

}  // namespace
}  // namespace kuldar::test
