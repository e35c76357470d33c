#include "tests/app/ui/alerts/UiFixture.h"

#include "app/platform/Futures.h"
#include "app/ui/alerts/ApplicationToast.h"
#include "app/ui/alerts/TextEntryViewController.h"
#include "app/content/ui/ViewControllerProgramFlows.h"
#include "app/ui/kit/toast/Toast.h"
#include "app/ui/kit/toast/ToastView.h"

#include <QLabel>

using namespace kuldar;
using namespace kuldar::test;

namespace {

// A content manager that answers copies as the test says, noting what it was asked and whether
// the HUD was up then.
class CopyingContentManager : public ContentManager {
public:
    // Notes the request first and then answers with a future that has already finished or failed,
    // so a test needs only settle() to see the outcome. A missing name and an empty one are both
    // noted as an empty string.
    QFuture<ProgramModelPtr> duplicateProgram(const ProgramModelPtr& program, const std::optional<QString>& name) override {
        asked.append(name.value_or(QString()));
        original = program;
        // Read during the call, because the HUD may have changed or gone by the time the test
        // looks. An empty string means that it was not visible when the copy was asked for.
        hudUp = ProgressHud::isVisible() ? ProgressHud::status() : QString();
        if (failure) return Futures::failed<ProgramModelPtr>(*failure);
        return Futures::ready(copy);
    }
    QStringList asked;
    ProgramModelPtr original;
    ProgramModelPtr copy;
    // When set, this wins over `copy`; a test can change it between two copies to get a different
    // failure.
    std::optional<Error> failure;
    QString hudUp;
};

class ProgramFlowsTest : public UiFixture {
protected:
    // Takes the screen presented last. The result is null both when nothing is presented and when
    // that screen is not a text entry dialog, so callers check it before use where a missing
    // dialog is a likely failure.
    TextEntryViewController* dialog() const {
        const QList<ViewController*> shown = presented();
        return shown.isEmpty() ? nullptr : qobject_cast<TextEntryViewController*>(shown.last());
    }
    // Names the copy in the dialog and lets the copy's outcome arrive.
    void save(const QString& name) {
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with the failure recorded.
        ASSERT_NE(dialog(), nullptr);
        dialog()->textField()->setText(name);
        dialog()->confirmButton()->click();
        settle();
    }

    // Derives the identifier from the title, so programs with different titles can be told apart
    // in reports: "Copy" gives "p-Copy".
    static ProgramModelPtr program(const QString& title, int canvas) {
        ProgramModelPtr made = ProgramModel::initWithTitle(title, canvas, false);
        made->setIdentifier(QStringLiteral("p-") + title);
        return made;
    }
};

TEST_F(ProgramFlowsTest, TheRenameDialogAsksForAProgramNameAndReportsAfterItHasGone) {
    QStringList names;
    bool dialogGoneFirst = false;
    // The empty title asks for the default one, which is checked below. The callback looks at the
    // presented screens at the moment it runs, which is how the test learns that the dialog had
    // closed before the name was reported.
    showRenameDialogWithTitle(*root, QString(), "Maze Runner", [&](const QString& name) {
        dialogGoneFirst = presented().isEmpty();
        names.append(name);
    });
    settle();
    TextEntryViewController* asked = dialog();
    ASSERT_NE(asked, nullptr);
    const TextEntryConfiguration& configuration = asked->configuration();
    EXPECT_EQ(configuration.title, "Name Your Program");
    EXPECT_EQ(configuration.limit, 200);
    EXPECT_TRUE(asked->usesTextField());
    EXPECT_EQ(asked->textField()->text(), "Maze Runner");
    EXPECT_EQ(asked->cancelButton()->currentTitle(), "Cancel");
    EXPECT_EQ(asked->confirmButton()->currentTitle(), "Save");
    const auto* requests = &Animator::requests();
    // Counted just before saving, so that only a request made while closing the dialog could raise
    // it.
    const qsizetype before = requests->size();

    save(QString());
    EXPECT_EQ(names, QStringList{QString()}) << "an empty name is passed on";
    EXPECT_TRUE(dialogGoneFirst);
    EXPECT_EQ(Animator::requests().size(), before) << "closed without animation";

    bool cancelled = false;
    // The second dialog has a title of its own and a cancel callback. Its name callback adds to
    // the same list, so a list still holding one name proves that cancelling reports no name.
    showRenameDialogWithTitle(*root, "Rename Drawing", "Sun", [&](const QString& name) { names.append(name); },
                              [&] { cancelled = presented().isEmpty(); });
    settle();
    EXPECT_EQ(dialog()->titleLabel()->text(), "Rename Drawing");
    dialog()->cancelButton()->click();
    settle();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(names.size(), 1);
}

TEST_F(ProgramFlowsTest, ACopyIsNamedSavedUnderTheHudReportedAndToasted) {
    CopyingContentManager manager;
    // The copy has another title and canvas than the original, so the two cannot be mistaken for
    // each other in the checks.
    manager.copy = program("Copy", 1);
    ContentManager::installShared(&manager);
    const ProgramModelPtr maze = program("Maze", 0);
    shouldCopyProgram(*root, maze, root->button);
    settle();
    ASSERT_NE(dialog(), nullptr);
    // The suggestion is built from the original's title, "Maze" giving "Copy of Maze". save() then
    // replaces it with the typed name.
    EXPECT_EQ(dialog()->textField()->text(), "Copy of Maze");
    EXPECT_EQ(dialog()->titleLabel()->text(), "Name Your Program");
    EXPECT_EQ(dialog()->configuration().limit, 200);

    save("Maze 2");
    // Comparing the whole list also shows that the copy was asked for just once.
    EXPECT_EQ(manager.asked, QStringList{"Maze 2"});
    EXPECT_EQ(manager.original, maze);
    EXPECT_EQ(manager.hudUp, "Copying Program...");
    const auto events = takeEvents();
    // An ASSERT rather than an EXPECT, since the lines below index the first event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "program duplicated");
    EXPECT_EQ(events[0].properties.value("from"), "program details");
    // The id belongs to the new copy and not to the original, whose identifier is "p-Maze". It was
    // set as "p-Copy" and is expected in lower case.
    EXPECT_EQ(events[0].properties.value("program id"), "p-copy");
    // Goes slightly past the end of the fade, so the HUD has gone when its visibility is checked.
    advance(ProgressHud::fadeDuration + 0.01);
    settle();
    EXPECT_FALSE(ProgressHud::isVisible());
    ToastView* toast = Toast::activeToast(window.get());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->message(), "Copied to My Programs");
}

TEST_F(ProgramFlowsTest, AFailedCopyShowsTheErrorAndAnExpiredSignInOnlyClosesTheHud) {
    CopyingContentManager manager;
    // An ordinary failure: the error's own message is expected as the HUD's text, with no event
    // and no toast.
    manager.failure = Error(QStringLiteral("ContentManager"), 2, QStringLiteral("This program could not be copied."));
    ContentManager::installShared(&manager);
    shouldCopyProgram(*root, program("Maze", 2), nullptr);
    settle();
    save("Maze 2");
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Error);
    EXPECT_EQ(ProgressHud::status(), "This program could not be copied.");
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(Toast::activeToast(window.get()), nullptr);
    // Clears the error HUD of the first half. Left up, it would still show an error when the
    // second half checks that there is none.
    ProgressHud::dismiss();
    advance(1);
    settle();

    // With code 401 the flow is expected to close the HUD without putting up the message, so the
    // same steps as above lead to a different end.
    manager.failure = Error(QStringLiteral("ServerManager"), 401, QStringLiteral("Your session has expired."));
    shouldCopyProgram(*root, program("Maze", 2), nullptr);
    settle();
    save("Maze 3");
    EXPECT_NE(ProgressHud::display(), HudDisplay::Error);
    advance(ProgressHud::fadeDuration + 0.01);
    settle();
    EXPECT_FALSE(ProgressHud::isVisible());
}

// The canvas's save of a program the user does not own, through the application's content
// manager and its toasts as the application installs them.
TEST_F(ProgramFlowsTest, SavingASampleProgramOnTheCanvasSaysItWasCopied) {
    // The presenter is held by the content manager class and not by the test, so it is taken out
    // again at the end to keep it from later tests.
    ContentManager::installToastPresenter([](const QString& message, const QImage& image) { ApplicationToast::showToast(message, image); });
    auto file = ProgramFileModel::initWithType(0);
    file->setIdentifier(QStringLiteral("sample-31"));
    file->setName(QStringLiteral("Maze"));
    file->setData(QStringLiteral("{}"));
    // The answer is false for this sample file, and the user learns of the copy through the same
    // toast text as in the copy flow.
    EXPECT_FALSE(ContentManager::sharedInstance().canvasDidUpdateProgramFile(file));
    settle();
    ToastView* toast = Toast::activeToast(window.get());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->message(), "Copied to My Programs");
    ContentManager::installToastPresenter(nullptr);
}

// The manager has neither a copy nor a failure to give, as no request should reach it. An empty
// `asked` is the proof, because duplicateProgram() notes a name before anything else.
TEST_F(ProgramFlowsTest, CancellingTheCopyDialogDoesNothingElse) {
    CopyingContentManager manager;
    ContentManager::installShared(&manager);
    shouldCopyProgram(*root, program("Maze", 0), nullptr);
    settle();
    dialog()->cancelButton()->click();
    settle();
    EXPECT_TRUE(presented().isEmpty());
    EXPECT_TRUE(manager.asked.isEmpty());
    EXPECT_FALSE(ProgressHud::isVisible());
}

}  // namespace
