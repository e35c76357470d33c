// A student's answer review over the fake content service: the footer for each state of the
// student, the rows built from the steps (numbered by order, steps without an answer definition
// left out, the empty row when there is nothing), approving and cancelling (asked first, sent,
// reported, or the error with the student list not told), the detached copies the program opens
// on, a tapped picture, and a look at every kind of row.
#include "app/activities/media/FullScreenMediaPresenter.h"
#include "app/browse/lists/ContentDetailsSpacerCell.h"
#include "app/browse/lists/EmptyCollectionViewCell.h"
#include "app/classes/assignments/AssignmentAnswerReviewViewController.h"
#include "app/classes/assignments/AssignmentAnswersReviewDataSource.h"
#include "app/classes/assignments/AssignmentDetailsViewDelegate.h"
#include "app/classes/assignments/AssignmentStepReviewCheckboxCollectionViewCell.h"
#include "app/classes/assignments/AssignmentStepReviewCollectionViewCell.h"
#include "app/content/classes/assignment/StudentAssignmentReviewModel.h"
#include "app/content/records/ImageContainerModel.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/Window.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/classes/assignments/CardBackgroundImageView.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/base/TrovFont.h"
#include "tests/app/classes/assignments/AssignmentReviewFixture.h"
#include "tests/support/Screenshot.h"

#include <QLabel>

namespace kuldar::test {
namespace {

// Holds plain lists and can be assigned, which the approve and cancel test uses to empty it in
// place while the screen still holds its address.
class RecordingStudentList : public AssignmentDetailsViewDelegate {
public:
    void approvedAssignmentForStudent(const std::shared_ptr<ClassStudentModel>& student) override { approved << student; }
    void cancelledAssignmentForStudent(const std::shared_ptr<ClassStudentModel>& student) override { cancelled << student; }
    QList<std::shared_ptr<ClassStudentModel>> approved;
    QList<std::shared_ptr<ClassStudentModel>> cancelled;
};

// Records the segues it prepares, with what it hands over.
class RecordingReview : public AssignmentAnswerReviewViewController {
public:
    // The record is made before the base class prepares the segue, and the base call must stay,
    // since it does the real hand-over. A sender that carries no program is recorded as a null
    // pointer.
    void prepareForSegue(Segue& segue, const QVariant& sender) override {
        segues.append({segue.identifier(), sender.value<ProgramModelPtr>()});
        AssignmentAnswerReviewViewController::prepareForSegue(segue, sender);
    }
    QList<QPair<QString, ProgramModelPtr>> segues;
};

class AssignmentAnswerReview : public AssignmentReviewFixture {
protected:
    void SetUp() override {
        AssignmentReviewFixture::SetUp();
        AssignmentAnswerReviewViewController::registerScenes(SceneRegistry::shared());
        // Registered after the real scenes and under the same storyboard and identifier, so the
        // recording subclass is what the registry makes. show() asks for that subclass and relies
        // on this order.
        SceneRegistry::shared().registerScene(Storyboard::activitiesName, AssignmentAnswerReviewViewController::sceneIdentifier,
                                              [] { return new RecordingReview; });
        ContentDetailsSpacerCell::registerNib();
        // A plain stand-in for the program screen: what it is handed is what the segue carried.
        SceneRegistry::shared().registerScene(CanvasContainerViewController::storyboardName, CanvasContainerViewController::sceneIdentifier,
                                              [] { return new ViewController; });
        // The presenter is given a bare pointer to the fixture's image manager. TearDown takes it
        // back before the base fixture is torn down, so the pointer isn't left behind for the next
        // test.
        FullScreenMediaPresenter::setImageManager(images.get());
    }
    // The screens go first and pending work is settled, and only then are the image manager, the
    // scenes and the base fixture taken away, because a screen still in the window could use them.
    void TearDown() override {
        window.setRootViewController(nullptr);
        settleAll();
        FullScreenMediaPresenter::setImageManager(nullptr);
        SceneRegistry::shared().clear();
        AssignmentReviewFixture::TearDown();
    }

    // The review of `shownStudent`'s answers to `steps`, shown in a stack in the window.
    RecordingReview* show(const std::shared_ptr<ClassStudentModel>& shownStudent, const StepList& steps, const ProgramModelPtr& program = nullptr,
                          QSize size = {700, 900}) {
        auto model = std::make_shared<StudentAssignmentReviewModel>();
        model->setStudent(shownStudent);
        model->setSteps(steps);
        model->setProgram(program);
        // This identifier returns in the path of the cancel request,
        // "/api/v1/classes/assignments/as-1/student/st-1/".
        model->setAssignmentId(QStringLiteral("as-1"));
        auto* screen = SceneRegistry::shared().instantiateAs<RecordingReview>(Storyboard::activitiesName,
                                                                             AssignmentAnswerReviewViewController::sceneIdentifier);
        // The model and the student list are handed over before the screen enters the window, so
        // the footer and the rows are built from them when it is shown. The list is passed by
        // address and belongs to the fixture.
        screen->setupWithStudentReviewModel(model, &studentList);
        window.setRootViewController(new NavigationController(screen));
        window.resize(size);
        window.makeKeyAndVisible();
        settleUntil([&] { return screen->isVisible(); });
        settleAll();
        return screen;
    }
    // Every kind of row: a right and a wrong choice, an unanswered question, a step without an
    // answer definition, a marked and an unmarked step, a served picture and no picture.
    StepList everyKind() const {
        // Row numbers in the tests differ from step numbers after the fourth step, which has no
        // answer definition and gets no row. Steps 0 to 2 are rows 0 to 2, step 4 is row 3, step 5
        // row 4, step 6 (the served picture) row 5 and step 7 (no picture) row 6; the spacer
        // follows as row 7.
        return {step(0, definition("M", "Which sensor sees colour?", "Colour sensor", "Colour sensor")),
                step(1, definition("M", "How many wheels drive the robot?", "2", "4")),
                step(2, definition("T", "Describe what your program does.", std::nullopt, std::nullopt)),
                step(3, nullptr),
                step(4, definition("C", "Build the ramp and test it three times.", std::nullopt, "true")),
                step(5, definition("C", "Tidy the robot away.", std::nullopt, std::nullopt)),
                step(6, definition("P", std::nullopt, std::nullopt, pictureUrl(servedPicture))),
                step(7, definition("P", std::nullopt, std::nullopt, std::nullopt))};
    }
    // The program and its file start with the same pair of identifiers, so a test can check that a
    // copy renames both together. The content type decides which view event is sent.
    ProgramModelPtr studentProgram(qint64 contentType) const {
        auto program = std::make_shared<ProgramModel>();
        program->setIdentifier(QStringLiteral("prog-5"));
        program->setLocalId(QStringLiteral("local-5"));
        program->setTitle(QStringLiteral("Square Dance"));
        program->setContentType(contentType);
        auto file = std::make_shared<ProgramFileModel>();
        file->setIdentifier(QStringLiteral("prog-5"));
        file->setLocalId(QStringLiteral("local-5"));
        program->setProgramFile(file);
        return program;
    }
    // Climbs from the screen through its parents, because the sheet may be presented by a
    // controller that contains the screen, such as the navigation controller show() wraps it in.
    // Null means that no sheet is up.
    UIAlertController* presentedSheet(ViewController& screen) {
        for (ViewController* at = &screen; at; at = at->parentViewController())
            if (auto* sheet = qobject_cast<UIAlertController*>(at->presentedViewController())) return sheet;
        return nullptr;
    }
    static QStringList titles(const UIAlertController& sheet) {
        QStringList found;
        for (const UIAlertActionPtr& action : sheet.actions()) found << action->title();
        return found;
    }
    // Runs the action's handler directly instead of clicking a button. The assertion here ends
    // only this helper, so a missing sheet marks the test as failed but the caller carries on. A
    // title that matches no action does nothing.
    void choose(ViewController& screen, const QString& title) {
        UIAlertController* sheet = presentedSheet(screen);
        ASSERT_TRUE(sheet);
        for (const UIAlertActionPtr& action : sheet->actions())
            if (action->title() == title) action->handler()(*action);
        settleAll();
    }
    QStringList eventNames() const {
        QStringList names;
        for (const auto& event : analytics.events) names << event.name;
        return names;
    }

    Window window;
    RecordingStudentList studentList;
};

TEST_F(AssignmentAnswerReview, TheFooterFollowsTheStudentsState) {
    // Approve needs a student who is not approved and has reached 100; cancel needs only one who
    // is not approved; view needs a program. In these cases the footer is 125 high when two or
    // more buttons show and 70 otherwise: started with a program shows cancel and view, so 125,
    // while approved with a program shows view alone, so 70. Approval counts as completed even at
    // 40.
    const struct {
        const char* name;
        bool approved;
        qint64 progress;
        bool program;
        bool approve, cancel, view;
        int footer;
        QString emptyTitle;
    } cases[] = {
        {"approved, with a program", true, 100, true, false, false, true, 70, "Activity Completed"},
        {"approved below 100", true, 40, false, false, false, false, 70, "Activity Completed"},
        {"finished, with a program", false, 100, true, true, true, true, 125, "Activity Completed"},
        {"finished, no program", false, 100, false, true, true, false, 125, "Activity Completed"},
        {"started, with a program", false, 60, true, false, true, true, 125, "Incomplete Activity"},
        {"started, no program", false, 60, false, false, true, false, 70, "Incomplete Activity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReview* screen = show(student(c.approved, c.progress), {}, c.program ? studentProgram(0) : nullptr);
        EXPECT_EQ(screen->approveButton()->isHidden(), !c.approve);
        EXPECT_EQ(screen->cancelAssignmentButton()->isHidden(), !c.cancel);
        EXPECT_EQ(screen->canvasButton()->isHidden(), !c.view);
        EXPECT_EQ(screen->footerHeight(), c.footer);
        EXPECT_EQ(screen->footerContainer()->height(), c.footer);
        EXPECT_EQ(screen->answersDataSource()->footerHeight(), c.footer);
        EXPECT_EQ(screen->answersDataSource()->emptyTitle(), c.emptyTitle);
        EXPECT_EQ(screen->answersDataSource()->emptyMessage(), "There were no quiz, questions, or uploaded files for this activity.");
        EXPECT_EQ(screen->title(), "ana.r");
        EXPECT_EQ(screen->analyticsScreenTitle(), "media_details");
        if (c.view) {
            EXPECT_FALSE(screen->canvasButton()->currentImage().isNull());
        }
        // The shown buttons lie inside the footer.
        for (SolidButton* button : {screen->approveButton(), screen->cancelAssignmentButton(), screen->canvasButton()}) {
            if (button->isHidden()) continue;
            EXPECT_TRUE(screen->footerContainer()->rect().contains(QRect(button->mapTo(screen->footerContainer(), QPoint(0, 0)), button->size())));
            EXPECT_EQ(button->titleFont().family(), TrovFont::boldTrovFontOfSize(16).family()) << "the application's bold face";
        }
        // Cancelling, drawn as an outline, keeps to the leading half, clear of approving.
        const auto inFooter = [&](QWidget* button) { return QRect(button->mapTo(screen->footerContainer(), QPoint(0, 0)), button->size()); };
        if (c.cancel) {
            EXPECT_EQ(screen->cancelAssignmentButton()->fillColor(), QColor(Qt::white));
            EXPECT_LE(inFooter(screen->cancelAssignmentButton()).right(), screen->footerContainer()->width() / 2);
        }
        if (c.approve) {
            EXPECT_GE(inFooter(screen->approveButton()).left(), screen->footerContainer()->width() / 2);
        }
    }
}

TEST_F(AssignmentAnswerReview, RowsFollowTheStepsAnswerDefinitions) {
    const StepList steps = everyKind();
    RecordingReview* screen = show(student(false, 100), steps);
    AssignmentAnswersReviewDataSource* rows = screen->answersDataSource();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->stepAnswers().size(), 7);  // the step without one is left out
    QList<qint64> numbers;
    for (const auto& answer : rows->stepAnswers()) numbers << answer->stepNumber();
    // Numbers come from a step's order and count from zero, and the step left out keeps its
    // number, which makes the gap at 3. Titles add one: row 0 reads "Step 1", and row 3, with
    // number 4, reads "Step 5".
    EXPECT_EQ(numbers, QList<qint64>({0, 1, 2, 4, 5, 6, 7}));
    // Compares pointers: the row holds the step's own definition object, so the number was written
    // to the step's data and not to a copy.
    EXPECT_EQ(rows->stepAnswers().first(), steps.first()->stepAnswer());  // numbered in place
    CollectionView& list = *screen->collectionView();
    // Seven answers and the spacer at the end.
    EXPECT_EQ(rows->numberOfItemsInSection(list, 0), 8);

    const double width = list.width() - 12;
    const QSizeF image = *rows->sizeForItemAtIndexPath(list, {0, 5});
    EXPECT_EQ(image, QSizeF(width, 220));
    // The spacer is as high as the footer, here 125 for a finished student without a program, so
    // the last answer can be scrolled clear of it.
    EXPECT_EQ(*rows->sizeForItemAtIndexPath(list, {0, 7}), QSizeF(width, 125));  // the spacer
    // These heights are measured from text and depend on fonts, so only a lower bound is checked,
    // unlike the fixed 220 of a picture.
    for (int row : {0, 1, 2, 3, 4}) {
        const QSizeF measured = *rows->sizeForItemAtIndexPath(list, {0, row});
        EXPECT_EQ(measured.width(), width) << row;
        EXPECT_GT(measured.height(), 50) << row;
    }

    // Each kind of row, configured from its definition.
    settleUntil([&] { return list.cellForItemAtIndexPath({0, 0}) != nullptr; });
    auto* first = qobject_cast<AssignmentStepReviewCollectionViewCell*>(list.cellForItemAtIndexPath({0, 0}));
    ASSERT_TRUE(first);
    // The first row gets the card's top and a row between others its middle, so the rows join up
    // into one card.
    EXPECT_EQ(first->backgroundName(), "topCardBG");
    EXPECT_EQ(first->titleLabel()->text(), "Step 1 - Multiple Choice Question");
    EXPECT_EQ(first->size(), *rows->sizeForItemAtIndexPath(list, {0, 0}));
    auto* marked = qobject_cast<AssignmentStepReviewCheckboxCollectionViewCell*>(list.cellForItemAtIndexPath({0, 3}));
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->titleLabel()->text(), "Step 5 - Mark as Complete");
    EXPECT_EQ(marked->backgroundName(), "middleCardBG");
    // Cells exist only for rows near the visible part of the list, so the lower rows are scrolled
    // in before their cells are asked for.
    list.scrollToItemAtIndexPath({0, 7}, CollectionView::ScrollPosition::Bottom, false);
    settleUntil([&] { return list.cellForItemAtIndexPath({0, 7}) != nullptr; });
    EXPECT_TRUE(qobject_cast<AssignmentStepReviewImageCollectionViewCell*>(list.cellForItemAtIndexPath({0, 5})));
    EXPECT_TRUE(qobject_cast<ContentDetailsSpacerCell*>(list.cellForItemAtIndexPath({0, 7})));
}

// In the dark style the rows are the dark cards with light text, and the footer's outlined
// button is not a white block on the dark footer.
TEST_F(AssignmentAnswerReview, TheDarkStyleGivesDarkCardsAndLightText) {
    // The style is set before the screen is built, so the cells and the footer are dark from their
    // first configuration.
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    window.makeKeyAndVisible();
    RecordingReview* screen = show(student(false, 100), everyKind());
    CollectionView& list = *screen->collectionView();
    settleUntil([&] { return list.cellForItemAtIndexPath({0, 3}) != nullptr; });
    auto* first = qobject_cast<AssignmentStepReviewCollectionViewCell*>(list.cellForItemAtIndexPath({0, 0}));
    ASSERT_TRUE(first);
    // The rendered pixels are compared with those of the dark bundled picture, so this checks what
    // is drawn, not merely which name was chosen.
    EXPECT_EQ(first->backgroundImageView()->image().rendered(), ImageColor::bundledImageNamed("topCardBGDark").rendered());
    EXPECT_GT(first->questionLabel()->palette().color(QPalette::WindowText).lightness(), 200);
    auto* marked = qobject_cast<AssignmentStepReviewCheckboxCollectionViewCell*>(list.cellForItemAtIndexPath({0, 3}));
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->backgroundImageView()->image().rendered(), ImageColor::bundledImageNamed("middleCardBGDark").rendered());
    ASSERT_TRUE(screen->cancelAssignmentButton()->fillColor());
    // Lightness runs from 0 to 255, so below 80 is clearly dark. The colour is optional, and the
    // assertion above guards the dereference.
    EXPECT_LT(screen->cancelAssignmentButton()->fillColor()->lightness(), 80);
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
}

// Heights are kept per width: a narrower list measures its rows again.
TEST_F(AssignmentAnswerReview, RowsAreMeasuredAgainAtAnotherWidth) {
    const QString longQuestion = QString("Which of the robot's sensors tells it how far it has driven? ").repeated(5);
    // The data source is built on a bare list without any screen, so the width can be changed at
    // will. The question is repeated five times to make it wrap, and to wrap onto more lines at
    // half the width.
    CollectionView list;
    list.resize(700, 800);
    AssignmentAnswersReviewDataSource rows(&list, {step(0, definition("T", longQuestion, std::nullopt, "The wheels")),
                                                   step(1, definition("C", longQuestion, std::nullopt, std::nullopt))},
                                           nullptr, 70, QString(), QString());
    const QSizeF wideText = *rows.sizeForItemAtIndexPath(list, {0, 0});
    const QSizeF wideCheck = *rows.sizeForItemAtIndexPath(list, {0, 1});
    EXPECT_EQ(*rows.sizeForItemAtIndexPath(list, {0, 0}), wideText);
    list.resize(350, 800);
    const QSizeF narrowText = *rows.sizeForItemAtIndexPath(list, {0, 0});
    // The list's width less 12, so 350 gives 338.
    EXPECT_EQ(narrowText.width(), 338);
    EXPECT_GT(narrowText.height(), wideText.height());
    EXPECT_GT(rows.sizeForItemAtIndexPath(list, {0, 1})->height(), wideCheck.height());
    list.resize(700, 800);
    // Back at 700 the first size has to return, so the narrow measurement must not have replaced
    // the answer for the wide one.
    EXPECT_EQ(*rows.sizeForItemAtIndexPath(list, {0, 0}), wideText);
}

TEST_F(AssignmentAnswerReview, NoAnswersShowTheEmptyRowAndTheSpacer) {
    // An empty list of steps and steps that all lack an answer definition must end the same way:
    // no answers, but still two rows, the message and the spacer.
    for (const StepList& steps : {StepList{}, StepList{step(0, nullptr), step(1, nullptr)}}) {
        RecordingReview* screen = show(student(false, 30), steps, nullptr, {600, 800});
        AssignmentAnswersReviewDataSource* rows = screen->answersDataSource();
        CollectionView& list = *screen->collectionView();
        EXPECT_TRUE(rows->stepAnswers().isEmpty());
        ASSERT_EQ(rows->numberOfItemsInSection(list, 0), 2);
        // The message fills the list less the footer's 70 and a further 25, so a list 800 high
        // would give a row of 705. The footer is 70 because cancel is the only button for a
        // student at 30 without a program.
        EXPECT_EQ(*rows->sizeForItemAtIndexPath(list, {0, 0}), QSizeF(list.width() - 12, list.height() - 70 - 25));
        EXPECT_EQ(*rows->sizeForItemAtIndexPath(list, {0, 1}), QSizeF(list.width() - 12, 70));
        settleUntil([&] { return list.cellForItemAtIndexPath({0, 1}) != nullptr; });
        auto* empty = qobject_cast<EmptyCollectionViewCell*>(list.cellForItemAtIndexPath({0, 0}));
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->titleLabel()->text(), "Incomplete Activity");
        EXPECT_EQ(empty->detailLabel()->text(), "There were no quiz, questions, or uploaded files for this activity.");
        EXPECT_TRUE(qobject_cast<ContentDetailsSpacerCell*>(list.cellForItemAtIndexPath({0, 1})));
        // Taken in one pass only, as both would use the same picture name.
        if (steps.isEmpty()) screenshot(window, "assignment-review-empty");
    }
}

// Approving and cancelling: each asks first ("Cancel" sends nothing), then sends its request
// under its HUD, then reports to the student list; a failure shows the service's error and the
// list is not told.
TEST_F(AssignmentAnswerReview, ApproveAndCancelAskSendAndReport) {
    using Tap = void (AssignmentAnswerReviewViewController::*)(QObject*);
    // Both actions run through the same steps, with the tapped method kept as a member pointer.
    // Only approving uses the default style; cancelling is marked destructive and its action is
    // named "Cancel Assignment", which keeps it apart from the sheet's own "Cancel".
    const struct {
        const char* name;
        Tap tap;
        QString message;
        QString action;
        UIAlertAction::Style style;
        QByteArray method;
        QString path;
        QString working;
        QString done;
        QString event;
    } cases[] = {
        {"approve", &AssignmentAnswerReviewViewController::approveButtonTapped, "Are you sure you want to approve this activity?", "Approve",
         UIAlertAction::Style::Default, "POST", "/api/v1/challenges/ch-9/approve/", "Approving...", "Activity Approved!", "assignment_approved"},
        {"cancel", &AssignmentAnswerReviewViewController::cancelButtonTapped, "Are you sure you want to cancel this assignment?",
         "Cancel Assignment", UIAlertAction::Style::Destructive, "DELETE", "/api/v1/classes/assignments/as-1/student/st-1/", "Cancelling...",
         "Assignment Cancelled!", "class_assignment_canceled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shownStudent = student(false, 100);
        RecordingReview* screen = show(shownStudent, everyKind(), studentProgram(0));
        // The records are emptied after the screen is shown, so that whatever opening it sent or
        // reported is not counted. The student list is emptied by assignment because the screen
        // already holds its address.
        studentList = RecordingStudentList();
        analytics.events.clear();
        service.clearRequests();
        service.route(c.method, c.path, [](const RecordedRequest&) { return FakeReply::json(QJsonObject{}); });

        (screen->*c.tap)(screen->approveButton());
        UIAlertController* sheet = presentedSheet(*screen);
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->title().isEmpty());
        EXPECT_EQ(sheet->message(), c.message);
        EXPECT_EQ(titles(*sheet), QStringList({c.action, "Cancel"}));
        EXPECT_EQ(sheet->actions().first()->style(), c.style);
        choose(*screen, "Cancel");
        // Checked before any request has been confirmed, so a count of zero shows that opening and
        // dismissing the question sends nothing.
        EXPECT_EQ(service.count(c.method, c.path), 0);
        EXPECT_FALSE(ProgressHud::isVisible());

        // The service refuses: its error, nothing reported.
        service.script(c.method, c.path, FakeReply::serviceError(500, 12, "The class is locked."));
        (screen->*c.tap)(screen->approveButton());
        choose(*screen, c.action);
        EXPECT_EQ(ProgressHud::status(), c.working);
        // The scripted refusal is answered ahead of the accepting route set earlier. The service's
        // own message takes the place of the working text.
        settleUntil([&] { return ProgressHud::status() == "The class is locked."; });
        EXPECT_EQ(service.count(c.method, c.path), 1);
        EXPECT_TRUE(studentList.approved.isEmpty() && studentList.cancelled.isEmpty());
        EXPECT_TRUE(eventNames().isEmpty());

        // Accepted: the event, the success HUD, the student list told of this student.
        service.clearScripts();
        service.route(c.method, c.path, [](const RecordedRequest&) { return FakeReply::json(QJsonObject{}); });
        (screen->*c.tap)(screen->approveButton());
        choose(*screen, c.action);
        settleUntil([&] { return ProgressHud::status() == c.done; });
        // The requests are not cleared between the two attempts, so the count is the refused one
        // plus the accepted one.
        EXPECT_EQ(service.count(c.method, c.path), 2);
        EXPECT_EQ(eventNames(), QStringList({c.event}));
        // The method tells the cases apart: POST is the approval, DELETE the cancellation. The
        // other list must stay empty.
        const auto& told = c.method == "POST" ? studentList.approved : studentList.cancelled;
        ASSERT_EQ(told.size(), 1);
        // Compares pointers: the list is handed the very student object the review was opened
        // with, so it can find its own entry.
        EXPECT_EQ(told.first(), shownStudent);
        EXPECT_TRUE((c.method == "POST" ? studentList.cancelled : studentList.approved).isEmpty());
        // The success message would otherwise still be up when the next case checks that no HUD is
        // visible.
        ProgressHud::dismiss();
        service.clearScripts();
    }
}

// The teacher opens a new copy each time, never stored, with identifiers of its own and its file
// following them; the view event (by the program's kind) names the student's program.
TEST_F(AssignmentAnswerReview, ViewOpensDetachedCopiesOfTheProgram) {
    // Content types 0, 1 and 2 each have an event of their own. Type 3 has none, yet the program
    // must still open.
    const struct {
        qint64 contentType;
        QString event;
    } cases[] = {{0, "my_program_viewed"}, {1, "kuldar_program_viewed"}, {2, "community_program_viewed"}, {3, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contentType);
        const ProgramModelPtr program = studentProgram(c.contentType);
        RecordingReview* screen = show(student(true, 100), {}, program);
        analytics.events.clear();
        // Two taps on the same screen show that a second opening gets a fresh copy and not the
        // first one again.
        screen->viewButtonTapped(screen->canvasButton());
        screen->viewButtonTapped(screen->canvasButton());
        settleAll();
        ASSERT_EQ(screen->segues.size(), 2);
        QSet<QString> identifiers;
        for (const auto& [segue, copy] : screen->segues) {
            EXPECT_EQ(segue, "Canvas");
            ASSERT_TRUE(copy);
            EXPECT_NE(copy, program);
            EXPECT_FALSE(copy->store());
            EXPECT_EQ(copy->title(), "Square Dance");
            // An unset identifier is entered as an empty string, which would repeat and bring the
            // count below four.
            identifiers << copy->identifier().value_or("") << copy->localId().value_or("");
            ASSERT_TRUE(copy->programFile());
            // The file has to be a new object too. With a shared one, renaming the copy's file
            // would rename the student's file as well, which the checks after this loop would
            // catch.
            EXPECT_NE(copy->programFile(), program->programFile());
            EXPECT_EQ(copy->programFile()->identifier(), copy->identifier());
            EXPECT_EQ(copy->programFile()->localId(), copy->localId());
        }
        // Two copies with an identifier and a local identifier each make four different values,
        // none of them the student's own.
        EXPECT_EQ(identifiers.size(), 4);
        EXPECT_FALSE(identifiers.contains("prog-5") || identifiers.contains("local-5"));
        EXPECT_EQ(program->identifier(), "prog-5");
        EXPECT_EQ(program->programFile()->identifier(), "prog-5");
        if (c.event.isEmpty()) {
            EXPECT_TRUE(analytics.events.empty());
            continue;
        }
        ASSERT_EQ(analytics.events.size(), 2u);
        for (const auto& event : analytics.events) {
            EXPECT_EQ(event.name, c.event);
            // The event carries the identifier of the student's program. The copy's new identifier
            // would match nothing the service knows, since the copy is never stored.
            EXPECT_EQ(event.properties, QVariantMap({{"program_id", "prog-5"}}));
        }
    }
}

TEST_F(AssignmentAnswerReview, AProgramWithoutAFileCopiesWithoutOne) {
    // The file is optional, so copying must cope with null where it would otherwise rename the
    // file, and the copy still gets a new identifier.
    auto program = studentProgram(0);
    program->setProgramFile(nullptr);
    const ProgramModelPtr copy = program->detachedCopy();
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->programFile());
    EXPECT_NE(copy->identifier(), program->identifier());
}

TEST_F(AssignmentAnswerReview, ATappedPictureOpensFullScreen) {
    RecordingReview* screen = show(student(false, 100), everyKind());
    // This local hides the fixture's image manager of the same name for the rest of the test.
    auto images = std::make_shared<ImageContainerModel>();
    auto large = std::make_shared<ImageModel>();
    large->setImageUrl(pictureUrl(servedPicture));
    images->setLarge(large);
    QWidget tapped;
    // Calls the handler directly with a bare widget in place of a picture cell. The presenter must
    // remember both the screen and that widget as where the picture was opened from.
    screen->imageCellDidTapImage(&tapped, images);
    ASSERT_TRUE(screen->mediaPresenter());
    EXPECT_EQ(screen->mediaPresenter()->presentingViewController(), screen);
    EXPECT_EQ(screen->mediaPresenter()->presentingElement(), &tapped);
}

// A student list that has gone is not told.
TEST_F(AssignmentAnswerReview, AStudentListThatWentIsNotTold) {
    // The delegate interface alone gives no notice of its destruction. Deriving from QObject as
    // well lets the screen's reference turn null when the list is deleted, instead of dangling.
    class ListScreen : public QObject, public RecordingStudentList {};
    auto* list = new ListScreen;
    auto model = std::make_shared<StudentAssignmentReviewModel>();
    model->setStudent(student(false, 100));
    AssignmentAnswerReviewViewController screen;
    screen.setupWithStudentReviewModel(model, list);
    EXPECT_EQ(screen.assignmentDelegate(), list);
    delete list;
    EXPECT_EQ(screen.assignmentDelegate(), nullptr);
}

// The picture already in memory shows at once, without its fade.
TEST_F(AssignmentAnswerReview, EveryKindOfRowAsShown) {
    // Loading the picture through the same image manager first puts it in memory, so the row can
    // draw it at once. Were it still fading in, the pixel at its middle would be a blend and not
    // pure blue.
    QFuture<QImage> picture = images->loadImageWithURL(QUrl(pictureUrl(servedPicture)));
    settleUntil([&] { return picture.isFinished(); });
    // The window is tall enough for all the rows to have cells without scrolling, so one picture
    // shows every kind.
    RecordingReview* screen = show(student(false, 100), everyKind(), studentProgram(0), {700, 1400});
    CollectionView& list = *screen->collectionView();
    settleUntil([&] { return list.cellForItemAtIndexPath({0, 6}) != nullptr; });
    auto* photo = qobject_cast<AssignmentStepReviewImageCollectionViewCell*>(list.cellForItemAtIndexPath({0, 5}));
    ASSERT_TRUE(photo);
    ASSERT_FALSE(photo->stepImage()->image().isNull());
    settleAll();
    const QImage shot = screenshot(window, "assignment-review-rows");
    const QPoint middle = photo->stepImage()->mapTo(&window, photo->stepImage()->rect().center());
    // The screenshot is in device pixels and the widget's position is not, so the point is scaled:
    // at a ratio of 2, (350, 600) is read at (700, 1200).
    EXPECT_EQ(shot.pixelColor(middle * shot.devicePixelRatio()), QColor(Qt::blue));
}

}  // namespace
}  // namespace kuldar::test
