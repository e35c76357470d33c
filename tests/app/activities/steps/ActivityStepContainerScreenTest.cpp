// The steps screen inside the program screen in activity mode, over a real content store with
// stored challenges and their answers, on virtual time.
#include "tests/app/activities/steps/StepsScreenFixture.h"

#include "app/ui/alerts/GenericAlertViewController.h"

#include <QProgressBar>
#include <QScrollBar>
#include <QWheelEvent>

namespace kuldar::test {
namespace {

TEST_F(StepsScreen, AnActivityWithoutStepsShowsAnEmptyListAndTheStartBar) {
    ActivityStepContainerScreen& steps = openActivity();
    // The list has one section for each step, so without steps there is none.
    EXPECT_EQ(steps.collectionView()->numberOfSections(), 0);
    ASSERT_TRUE(steps.footerView()->isVisible());
    EXPECT_EQ(steps.footerView()->actionButton()->titleForState(Button::Normal), "Start Activity");
    EXPECT_TRUE(steps.hasGradientLayer());
    // No step is waiting for an upload; -1 cannot be mistaken for the first step, which is 0.
    EXPECT_EQ(steps.uploadMediaStepIndex(), -1);
}

TEST_F(StepsScreen, StoredAnswersFoldTheDoneStepsAndTheLastAnswerOfAnOrderWins) {
    threeSteps();
    // Step 1 has two answers, first an empty one and later "on". The later one counts, so the step
    // is done and folds; taking the first match would leave it open. Step 2 holds the wrong choice
    // "left", step 3 has no answer.
    storedChallenge({answer("x1", 1, ""), answer("x2", 2, "left"), answer("x3", 1, "on")});
    ActivityStepContainerScreen& steps = openActivity("c1");
    EXPECT_FALSE(steps.footerView()->isVisible()) << "a started activity has no start bar";
    EXPECT_EQ(steps.collapsedState(), (QList<bool>{true, false, false})) << "a wrong choice leaves its step open";
    // A folded step keeps just its header, hence 1. The open second step has 4 rows: header,
    // question and two choices.
    EXPECT_EQ(items(steps, 0), 1);
    EXPECT_EQ(items(steps, 1), 4);
    EXPECT_EQ(items(steps, 2), 3) << "no hints for a guest";
    const auto header = qobject_cast<StepHeaderCell*>(steps.collectionView()->cellForItemAtIndexPath({0, 0}));
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->completed());
    EXPECT_EQ(header->arrowRotation(), StepHeaderCell::collapsedArrowAngle);

    // A tap on the header unfolds the card, turning the arrow in 0.3 s.
    Animator::clearRequests();
    steps.didSelectItemAtIndexPath(*steps.collectionView(), {0, 0});
    settle();
    // The fold is undone and the step shows its 3 rows again: header, text and check box.
    EXPECT_FALSE(steps.collapsedState().at(0));
    EXPECT_EQ(items(steps, 0), 3);
    ASSERT_FALSE(Animator::requests().isEmpty());
    EXPECT_EQ(Animator::requests().first().duration, 0.3);
    // The cell is asked for again after the fold changed, since the list may have made a new one
    // for the same place.
    const auto reopened = qobject_cast<StepHeaderCell*>(steps.collectionView()->cellForItemAtIndexPath({0, 0}));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->arrowRotation(), 0);
    // Row 1 is the step's text, not its header, so this tap must not change the fold.
    steps.didSelectItemAtIndexPath(*steps.collectionView(), {0, 1});
    EXPECT_FALSE(steps.collapsedState().at(0)) << "only the header folds";
}

TEST_F(StepsScreen, AChallengeNotFoundClearsEveryAnswer) {
    threeSteps();
    const auto stored = storedChallenge({answer("x1", 1, "on")});
    ActivityStepContainerScreen& steps = openActivity("c1");
    // Checked first, because clearing answers proves nothing unless one was bound before.
    ASSERT_TRUE(activity->steps().first()->stepAnswer()->challengeAnswer());
    // This challenge has an identifier but was not put into the store, so the lookup by that
    // identifier finds nothing.
    auto missing = std::make_shared<ChallengeModel>();
    missing->setIdentifier(QStringLiteral("gone"));
    steps.updateChallenge(missing);
    settle();
    for (const auto& step : activity->steps()) EXPECT_FALSE(step->stepAnswer()->challengeAnswer());
    EXPECT_EQ(steps.collapsedState(), (QList<bool>{false, false, false}));
    // The identifier is taken over even though no challenge was found for it.
    EXPECT_EQ(steps.challengeId(), "gone");
}

TEST_F(StepsScreen, TheStartBarStartsTheActivityThroughTheHostAndGoesForGood) {
    threeSteps();
    // The challenge the host gives back when asked to start. Left unset, as in the test of the
    // failed start, the start brings nothing.
    opener.start = std::make_shared<ChallengeModel>();
    opener.start->setIdentifier(QStringLiteral("c9"));
    ActivityStepContainerScreen& steps = openActivity();
    ASSERT_TRUE(steps.footerView()->isVisible());
    // The room for the floating card is part of the same inset. It is put aside so that the bar's
    // share can be measured alone, then put back.
    const int cardRoom = steps.bottomContentInset();
    steps.setBottomContentInset(0);  // the bar's room alone; the card's has its own test
    // Section 2 is the last of the three steps, the one that leaves room for the start bar: its
    // height plus 8. Once the bar has gone, the same section keeps just 4 below.
    const double roomBelow = steps.insetForSectionAtIndex(*steps.collectionView(), 2)->bottom;
    EXPECT_EQ(roomBelow, StepsBottomBar::barHeight + 8);
    steps.setBottomContentInset(cardRoom);
    // The first section has a top margin of 8, the one after it 4.
    EXPECT_EQ(steps.insetForSectionAtIndex(*steps.collectionView(), 0)->top, 8);
    EXPECT_EQ(steps.insetForSectionAtIndex(*steps.collectionView(), 1)->top, 4);
    steps.footerView()->actionButton()->click();
    settle();
    EXPECT_GE(opener.starts, 1);
    EXPECT_EQ(steps.challengeId(), "c9");
    EXPECT_FALSE(steps.footerView()->isVisible());
    steps.setBottomContentInset(0);
    EXPECT_EQ(steps.insetForSectionAtIndex(*steps.collectionView(), 2)->bottom, 4);
    // A start made through the bar leaves this flag up; a stored challenge that was merely taken
    // over does not raise it.
    EXPECT_TRUE(steps.startedNewChallenge());
    // An empty string is a set value, not a missing one, so testing whether an identifier exists
    // would not be enough to bring the bar back.
    steps.setChallengeId(QString());
    EXPECT_TRUE(steps.footerView()->isVisible()) << "an empty identifier is no challenge";
}

TEST_F(StepsScreen, AChallengeOfTheActivityIsTakenWithoutAStartAndTheBarGoes) {
    threeSteps();
    // Set before the screen opens, so that pressing start can find the stored challenge of this
    // activity instead of asking the host for a new one.
    activity->setLatestPublicId(QStringLiteral("a1"));
    storedChallenge({answer("x1", 1, "on")});
    ActivityStepContainerScreen& steps = openActivity();
    ASSERT_TRUE(steps.footerView()->isVisible());
    steps.footerView()->actionButton()->click();
    settle();
    EXPECT_EQ(opener.starts, 0) << "the stored challenge is used";
    EXPECT_EQ(steps.challengeId(), "c1");
    EXPECT_FALSE(steps.footerView()->isVisible());
    EXPECT_FALSE(steps.startedNewChallenge());
    // Taking the challenge over also binds its stored answer: step 1 is done and folds without
    // another tap.
    EXPECT_EQ(steps.collapsedState(), (QList<bool>{true, false, false})) << "its answers are bound";
}

TEST_F(StepsScreen, AFailedStartLeavesTheBar) {
    threeSteps();
    ActivityStepContainerScreen& steps = openActivity();
    // The host has no challenge to give in this test, so it is asked once and the start fails.
    steps.footerView()->actionButton()->click();
    settle();
    EXPECT_EQ(opener.starts, 1);
    // A missing identifier and an empty one both pass here, as both mean that no challenge is set.
    EXPECT_FALSE(steps.challengeId().value_or(QString()).size());
    EXPECT_TRUE(steps.footerView()->isVisible());
    EXPECT_FALSE(steps.startedNewChallenge());
}

TEST_F(StepsScreen, TheFirstMarkStartsTheActivityAndTheSecondUnticksWithoutAsking) {
    threeSteps();
    // The host has this challenge ready, but the screen opens without one. The mark itself has to
    // cause the start.
    opener.start = deviceChallenge(QStringLiteral("c9"), false);
    ActivityStepContainerScreen& steps = openActivity();
    // The check box is the last row of its step: with 3 rows it is row 2.
    const int checkRow = items(steps, 0) - 1;
    steps.didSelectItemAtIndexPath(*steps.collectionView(), {0, checkRow});
    settle();
    EXPECT_EQ(opener.starts, 1);
    EXPECT_EQ(steps.challengeId(), "c9");
    EXPECT_FALSE(steps.footerView()->isVisible());
    // The mark made before there was a challenge is not lost: it is stored in the one that the
    // start brought.
    EXPECT_EQ(storedAnswer("c9", 1), "on");
    EXPECT_TRUE(steps.collapsedState().at(0)) << "a done step folds";
    EXPECT_EQ(opener.finished, 1);
    ToastView* toast = Toast::activeToast(window.get());
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->message(), "Activity Started");

    // The done step has folded, so its check box is not in the list. The header is tapped first,
    // and the row is counted again afterwards.
    steps.didSelectItemAtIndexPath(*steps.collectionView(), {0, 0});
    settle();
    steps.didSelectItemAtIndexPath(*steps.collectionView(), {0, items(steps, 0) - 1});
    settle();
    EXPECT_FALSE(presentedSheet(*screen)) << "a mark is cleared without asking";
    // Clearing stores an empty answer; it does not remove the answer from the challenge.
    EXPECT_EQ(storedAnswer("c9", 1), "");
    EXPECT_EQ(opener.starts, 1) << "one start";
    EXPECT_FALSE(steps.startedNewChallenge());
    // Marking and clearing each count as one finished answer.
    EXPECT_EQ(opener.finished, 2);
}

TEST_F(StepsScreen, AWrongChoiceShowsItsResultAndItsRemovalAsksFirst) {
    threeSteps();
    deviceChallenge(QStringLiteral("c1"));
    ActivityStepContainerScreen& steps = openActivity("c1");
    // With 4 rows this is 4 - 2 = 2, after the header (0) and the question (1); "right" is row 3.
    const int first = items(steps, 1) - 2;  // "left", then "right"
    steps.didSelectItemAtIndexPath(*steps.collectionView(), {1, first});
    settle();
    // A QPointer, because the popup may be destroyed once OK is pressed.
    QPointer<PopupViewControllerAnimation> popup = steps.resultPopup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(shows(*popup, "Oops, that wasn't the right answer. Try again!"));
    // The answer counts as finished when the user closes the result, not when the choice is
    // tapped.
    EXPECT_EQ(opener.finished, 0) << "not before OK";
    pressOk(*popup);
    settle();
    EXPECT_EQ(opener.finished, 1);
    EXPECT_FALSE(steps.collapsedState().at(1)) << "a wrong choice leaves the step open";

    // The wrong choice is the current one: picking it again asks before removing it.
    steps.didSelectItemAtIndexPath(*steps.collectionView(), {1, first});
    settle();
    UIAlertController* sheet = presentedSheet(*screen);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->message(), "Are you sure you want to remove your answer?");
    choose(*sheet, "Cancel");
    settle();
    // Cancelling keeps the answer and reports nothing, so the count stays at 1. The same tap can
    // then ask again.
    EXPECT_EQ(opener.finished, 1);
    steps.didSelectItemAtIndexPath(*steps.collectionView(), {1, first});
    settle();
    sheet = presentedSheet(*screen);
    ASSERT_TRUE(sheet);
    choose(*sheet, "Continue");
    settle();
    EXPECT_EQ(storedAnswer("c1", 2), "");
    EXPECT_EQ(opener.finished, 2) << "an emptied choice finishes at once, with no popup";

    // The right one: after OK the step folds.
    steps.didSelectItemAtIndexPath(*steps.collectionView(), {1, first + 1});
    settle();
    ASSERT_TRUE(steps.resultPopup());
    EXPECT_TRUE(shows(*steps.resultPopup(), "Correct answer! Program on!"));
    EXPECT_EQ(storedAnswer("c1", 2), "right");
    pressOk(*steps.resultPopup());
    settle();
    EXPECT_TRUE(steps.collapsedState().at(1));
    // The three are the wrong choice, its removal and the right choice; the cancelled removal
    // added none.
    EXPECT_EQ(opener.finished, 3);
}

// A challenge can hold fewer answers than the activity has steps (the service lists only the
// answered ones; an activity may gain steps): its first answer is one step of three, not all.
TEST_F(StepsScreen, TheFirstAnswerCountsAgainstEveryStepOfTheActivity) {
    threeSteps();
    const auto challenge = deviceChallenge(QStringLiteral("c1"), false);
    // The challenge now holds one answer while the activity has three steps. Saved before the
    // screen opens, so that this is what the screen loads.
    challenge->setAnswers({challenge->answers().first()});  // the activity gained two steps since
    challenge->save();
    ActivityStepContainerScreen& steps = openActivity("c1");
    steps.didSelectItemAtIndexPath(*steps.collectionView(), {0, items(steps, 0) - 1});
    settle();
    EXPECT_EQ(storedAnswer("c1", 1), "on");
    // One step of three is 100 / 3, shown as 33. Counted against the challenge's own single answer
    // it would be 100, and the activity would look finished.
    EXPECT_EQ(store->objectForPrimaryKey<ChallengeModel>(QStringLiteral("c1"))->progression(), 33);
    const QList<QProgressBar*> bars = screen->findChildren<QProgressBar*>();
    // The single bar is part of the surrounding program screen, so this also shows that the new
    // progression got out of the steps list.
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.first()->value(), 33);
    // The alert belongs to a finished activity, so a wrong count would also show up here.
    EXPECT_FALSE(screen->genericAlert()) << "no \"Well done\" after one step of three";
}

// The floating "Create a Program for this Activity" card covers the bottom of the list: scrolled
// to its end, the last step's last row lies above the card, not under it.
TEST_F(StepsScreen, TheLastRowScrollsClearOfTheCreateProgramCard) {
    StepList many;
    // Eight steps with text make the list higher than the window. The check on the scroll bar's
    // maximum guards this, since a short list would pass without testing anything.
    for (int order = 1; order <= 8; ++order)
        many << stepFrom({{"title", QString("Step %1").arg(order)}, {"order", order}, {"description", "<p>Drive the robot around the square.</p>"}});
    activity->setSteps(many);
    ActivityStepContainerScreen& steps = openActivity();
    QWidget* card = screen->activityMode()->createProgramView();
    ASSERT_TRUE(card && card->isVisible());
    QScrollBar* bar = steps.collectionView()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the list is longer than the screen";
    // The end of the scroll range is the one place where the bottom inset decides what can be
    // seen; further up the last row is simply out of view.
    bar->setValue(bar->maximum());
    settle();
    const int lastSection = int(many.size()) - 1;
    QWidget* last = steps.collectionView()->cellForItemAtIndexPath({lastSection, items(steps, lastSection) - 1});
    ASSERT_TRUE(last);
    // The cell and the card have different parents, so both edges are turned into window
    // coordinates before they are compared.
    const int lastBottom = last->mapTo(window.get(), QPoint(0, last->height())).y();
    const int cardTop = card->mapTo(window.get(), QPoint(0, 0)).y();
    // Y grows downwards, so a smaller or equal value means that the row ends above the card's top
    // edge.
    EXPECT_LE(lastBottom, cardTop);
    const int listBottom = steps.mapTo(window.get(), QPoint(0, steps.height())).y();
    // The inset is exactly the height the card takes from the list. With the list ending at 700
    // and the card beginning at 620, it would have to be 80.
    EXPECT_EQ(steps.bottomContentInset(), listBottom - cardTop) << "from the card's top to the list's bottom";
    screenshot(*window, QStringLiteral("steps-end-above-create-program-card"));
}

TEST_F(StepsScreen, RemovingAPhotoAnswerAsksAndEndsWithTheUploadToast) {
    activity->setSteps({stepFrom({{"title", "Show it"}, {"order", 1}, {"answer", answerJson("P")}})});
    const auto challenge = deviceChallenge(QStringLiteral("c1"), false);
    // An answer that holds the path of a picture makes the step a done one. It is saved before the
    // screen opens, because the screen reads it from the store.
    challenge->answers().first()->setAnswer(folder.filePath("photo.jpg"));
    challenge->save();
    ActivityStepContainerScreen& steps = openActivity("c1");
    steps.didSelectItemAtIndexPath(*steps.collectionView(), {0, 0});  // a done step opens folded
    settle();
    // With the step unfolded, the uploaded picture is its last row.
    auto* uploaded = qobject_cast<StepAnswerImageUploadedCell*>(steps.collectionView()->cellForItemAtIndexPath({0, items(steps, 0) - 1}));
    ASSERT_TRUE(uploaded);
    steps.stepAnswerCellDidTapDeleteImage(uploaded);
    // The question is there at once, so nothing has to settle between the tap and this line.
    UIAlertController* sheet = presentedSheet(*screen);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->message(), "Are you sure you want to remove your answer?");
    choose(*sheet, "Continue");
    settle();
    EXPECT_EQ(storedAnswer("c1", 1), "");
    ToastView* toast = Toast::activeToast(window.get());
    ASSERT_TRUE(toast);
    // A removal is stored as an empty answer and ends with the same toast as a new upload.
    EXPECT_EQ(toast->message(), "Upload successful");
    EXPECT_EQ(opener.finished, 1);
}

TEST_F(StepsScreen, AnAnswerThatCannotBeSentShowsTheStoredOneAgain) {
    threeSteps();
    ActivityStepContainerScreen& steps = openActivity();
    // There is no challenge yet, so the mark asks the host for a start, and the host has none to
    // give.
    steps.didSelectItemAtIndexPath(*steps.collectionView(), {0, items(steps, 0) - 1});
    settle();
    EXPECT_EQ(opener.starts, 1) << "the start fails";
    EXPECT_EQ(opener.finished, 0);
    // The mark did not stay: the step is open as before, the bar is still there and nothing was
    // reported as finished.
    EXPECT_FALSE(steps.collapsedState().at(0));
    EXPECT_TRUE(steps.footerView()->isVisible());
}

TEST_F(StepsScreen, AnEducatorSeesTheHintTitledAndALearnerDoesNot) {
    threeSteps();
    // The profile made with true gets 3 rows for the third step, the one made with false gets 4.
    // The extra row is the tip.
    AccountManager::sharedInstance().setCurrentUser(std::make_shared<TestProfile>(true));
    ActivityStepContainerScreen& steps = openActivity();
    EXPECT_EQ(items(steps, 2), 3);
    AccountManager::sharedInstance().setCurrentUser(std::make_shared<TestProfile>(false));
    // The user was changed behind the open list, so the list is told to count its rows again.
    steps.collectionView()->reloadData();
    settle();
    ASSERT_EQ(items(steps, 2), 4);
    // Row 1 lies right under the header. It is scrolled into view first, because a row out of
    // sight may have no cell to ask for.
    steps.collectionView()->scrollToItemAtIndexPath({2, 1}, CollectionView::ScrollPosition::Top, false);
    settle();
    const auto tip = qobject_cast<StepDetailTextCell*>(steps.collectionView()->cellForItemAtIndexPath({2, 1}));
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->titleLabel()->text(), "Educator Tip:");
}

// The tip's title sits above its text and both show whole, in the larger text of the steps alone
// as beside the editor, at either width of the window.
TEST_F(StepsScreen, TheEducatorTipShowsWholeUnderItsTitleInEveryMode) {
    // The hint is long enough to wrap over several lines, so a height computed for the wrong width
    // or font would cut it.
    activity->setSteps({stepFrom({{"title", "Explain"}, {"order", 1},
                                  {"hint", "<p>Ask the class why the robot slows down on the carpet and what friction has to "
                                           "do with it, then let them try the tiles and the rug again.</p>"},
                                  {"answer", answerJson("T")}})});
    AccountManager::sharedInstance().setCurrentUser(std::make_shared<TestProfile>(false));
    ActivityStepContainerScreen& steps = openActivity();
    struct Case {
        const char* name;
        CanvasActivityDisplayMode mode;
        int windowWidth;
    };
    const Case cases[] = {
        {"beside the editor, narrow", CanvasActivityDisplayMode::Split, 1024},
        {"beside the editor, wide", CanvasActivityDisplayMode::Split, 1440},
        {"steps alone, narrow", CanvasActivityDisplayMode::StepsOnly, 1024},
        {"steps alone, wide", CanvasActivityDisplayMode::StepsOnly, 1440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The width and the mode both change how the text wraps, so both are set before the layout
        // is renewed and before a cell is measured.
        window->resize(c.windowWidth, 700);
        if (c.mode == CanvasActivityDisplayMode::Split) steps.useSplitDisplayMode();
        else steps.useActivityStepsDisplayMode();
        steps.invalidateLayout();
        settle();
        steps.collectionView()->scrollToItemAtIndexPath({0, 1}, CollectionView::ScrollPosition::Top, false);
        settle();
        // Fetched anew in each round, as a change of mode may replace the cells.
        const auto tip = qobject_cast<StepDetailTextCell*>(steps.collectionView()->cellForItemAtIndexPath({0, 1}));
        ASSERT_TRUE(tip);
        const QLabel* title = tip->titleLabel();
        const QWidget* body = tip->bodyLabel();
        ASSERT_EQ(title->text(), "Educator Tip:");
        // A title without height would also end above the text, so the check of their order needs
        // this one.
        EXPECT_GT(title->height(), 0);
        // Measured by the font: the label's own measure never goes below the height it was given.
        const int titleText = title->fontMetrics().boundingRect(QRect(0, 0, title->width(), 10000), Qt::TextWordWrap, title->text()).height();
        // The measure uses the title's present width and a height of 10000, which leaves room for
        // as many lines as the wrapping needs.
        EXPECT_GE(title->height(), titleText) << "the title is not cut";
        EXPECT_LE(title->geometry().bottom(), body->geometry().top()) << "the title is above the text";
        // heightForWidth tells how much the text needs at its present width; a body lower than
        // that would lose its last lines.
        EXPECT_GE(body->height(), body->heightForWidth(body->width())) << "every line of the tip shows";
        EXPECT_LE(body->geometry().bottom(), tip->backgroundCardView()->height()) << "inside the card";
    }
}

TEST_F(StepsScreen, DisplayModesReachTheCellsOnTheNextTurn) {
    threeSteps();
    ActivityStepContainerScreen& steps = openActivity();
    steps.useSplitDisplayMode();
    EXPECT_EQ(steps.currentDisplayMode(), CanvasActivityDisplayMode::Split);
    // The two priorities trade places with the mode: 750 for the width in force, 250 for the
    // other. Were they equal, neither width would clearly win.
    EXPECT_EQ(steps.splitscreenWidthPriority(), 750);
    EXPECT_EQ(steps.fullscreenWidthPriority(), 250);
    steps.invalidateLayout();
    settle();
    const auto split = qobject_cast<StepHeaderCell*>(steps.collectionView()->cellForItemAtIndexPath({0, 0}));
    ASSERT_TRUE(split);
    // The size is kept as a number, since the cell itself may not survive the change of mode.
    const double size = split->stepTitleLabel()->font().pointSizeF();

    steps.useActivityStepsDisplayMode();
    EXPECT_EQ(steps.currentDisplayMode(), CanvasActivityDisplayMode::StepsOnly);
    EXPECT_EQ(steps.fullscreenWidthPriority(), 750);
    EXPECT_EQ(steps.splitscreenWidthPriority(), 250);
    // This second change is followed by no explicit invalidation: settling alone must bring the
    // new fonts to the cells.
    settle();
    const auto alone = qobject_cast<StepHeaderCell*>(steps.collectionView()->cellForItemAtIndexPath({0, 0}));
    ASSERT_TRUE(alone);
    EXPECT_GT(alone->stepTitleLabel()->font().pointSizeF(), size) << "the larger fonts of the steps-only mode";
    // An item fills the visible width less the inset on both sides.
    EXPECT_DOUBLE_EQ(steps.itemWidth(), steps.collectionView()->viewport()->width() - 2 * ActivityStepContainerScreen::listSideInset);
}

TEST_F(StepsScreen, LinksOpenOnlyInTheApplicationOrTheBrowser) {
    InstalledUrlOpener browser;
    QList<QUrl> inApplication;
    // The handler accepts whatever it is given. The list of links it received therefore shows what
    // the screen chose to hand over, not what the handler picked.
    ApplicationLinks::install([&](const QUrl& url) {
        inApplication.append(url);
        return true;
    });
    ActivityStepContainerScreen& steps = openActivity();
    // Six links, three fates: the application's own scheme stays inside, http and https go to the
    // browser, and the file, javascript and ftp links go nowhere. Both lists are compared whole,
    // so a link that reached a second place would fail the test.
    for (const char* link : {"kuldar-quev://activities/7", "https://kuldar.invalid/page", "http://kuldar.invalid/a",
                             "file:///etc/passwd", "javascript:alert(1)", "ftp://files.invalid/x"})
        steps.linkTapped(QUrl(link));
    EXPECT_EQ(inApplication, QList<QUrl>{QUrl("kuldar-quev://activities/7")});
    EXPECT_EQ(browser.opened, (QList<QUrl>{QUrl("https://kuldar.invalid/page"), QUrl("http://kuldar.invalid/a")}));
}

TEST_F(StepsScreen, TheWheelTellsTheHostAndTheDarkStyleDropsTheFade) {
    threeSteps();
    ActivityStepContainerScreen& steps = openActivity(std::nullopt, InterfaceStyle::Dark);
    EXPECT_FALSE(steps.hasGradientLayer());
    // The style is changed on the window while the screen stays open, so the fade has to come back
    // without the list being opened again.
    window->setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    settle();
    EXPECT_TRUE(steps.hasGradientLayer());

    // The host in activity mode is the program screen: it passes nothing on but ends editing.
    Opener host;
    // The usual host keeps no record of the wheel, so a counting one takes its place for the rest
    // of the test.
    steps.setDelegate(&host);
    // The angle of -120 is one notch of a common wheel, turned to scroll down. It goes to the
    // viewport, which is where a scroll area gets its wheel events.
    QWheelEvent wheel(QPointF(10, 10), steps.collectionView()->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(steps.collectionView()->viewport(), &wheel);
    EXPECT_EQ(host.drags, 1);
    // The counting host lives on this function's stack and the screen lives on after it, so the
    // pointer has to be taken back first.
    steps.setDelegate(nullptr);
}

// Keeps the copied texts in a list instead of touching the clipboard of the machine that runs the
// test.
class TestClipboard : public ShareClipboard {
public:
    void setText(const QString& text) override { texts.append(text); }
    QStringList texts;
};

TEST_F(StepsScreen, CopyingASnippetPutsItOnTheClipboardWithAToast) {
    TestClipboard clipboard;
    ShareClipboard::install(&clipboard);
    ActivityStepContainerScreen& steps = openActivity();
    steps.codeSnippetCellDidTapCopyForCodeSnippet(QStringLiteral("when started { drive(10) }"));
    // The installed pointer is global and points to a local object, so it is taken out before that
    // object ends. The texts can still be read below.
    ShareClipboard::install(nullptr);
    EXPECT_EQ(clipboard.texts, QStringList{"when started { drive(10) }"});
    ToastView* toast = Toast::activeToast(window.get());
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->message(), "Code Copied!");
    EXPECT_FALSE(ImageColor::bundledImageNamed(QStringLiteral("canvas_toast_copy_paste")).pixels().isNull()) << "the toast's image";
}

// Pixels of the shot inside `view` that stand out from the card behind it.
int standingOut(const QImage& shot, QWidget& view, const QColor& card) {
    // Cut to the picture, because a label can reach past its edge and a pixel out there has no
    // colour to read.
    const QRect area = QRect(view.mapTo(view.window(), QPoint(0, 0)), view.size()).intersected(shot.rect());
    int count = 0;
    // Lightness runs from 0 to 255, and a pixel counts when it is more than 100 away from the card
    // in either direction. On a card of 255, black text differs by 255 and counts, while a pale
    // grey of 200 differs by 55 and does not. The same rule works for light text on a dark card.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (std::abs(shot.pixelColor(x, y).lightness() - card.lightness()) > 100) ++count;
    return count;
}

TEST_F(StepsScreen, ScreenshotsInBothModesAndStyles) {
    threeSteps();
    storedChallenge({answer("x1", 1, "on")});
    for (const InterfaceStyle style : {InterfaceStyle::Light, InterfaceStyle::Dark}) {
        for (const bool stepsOnly : {false, true}) {
            // Light: the done first step folded and no bar; dark: every step open above the bar.
            const bool dark = style == InterfaceStyle::Dark;
            // Style and mode are both part of the name, as in "activity-steps-dark-mode2", so the
            // four shots do not overwrite each other.
            const QString name = QStringLiteral("activity-steps-%1-mode%2").arg(dark ? "dark" : "light").arg(stepsOnly ? 2 : 1);
            // The light rounds open the stored challenge, the dark ones none. That is why the
            // first step is folded in one style and open in the other.
            ActivityStepContainerScreen& steps = openActivity(dark ? std::nullopt : std::optional<QString>("c1"), style);
            if (stepsOnly) steps.useActivityStepsDisplayMode(); else steps.useSplitDisplayMode();
            steps.invalidateLayout();
            settle();
            const QImage shot = screenshot(*window, name);
            // The second step is used for the circle, because it is not done in either style and
            // so has the colour of an open step.
            const auto header = qobject_cast<StepHeaderCell*>(steps.collectionView()->cellForItemAtIndexPath({1, 0}));
            ASSERT_TRUE(header);
            const QPoint circle = header->stepIndexLabel()->mapTo(window.get(), header->stepIndexLabel()->rect().center());
            // Taken 9 pixels to the left of the centre, to read the circle's fill rather than the
            // number in the middle.
            const QColor fill = pixel(shot, circle + QPoint(-9, 0));
            EXPECT_TRUE(colorNear(fill, StepHeaderCell::openColor, 40)) << fill.name().toStdString();

            // The done step, unfolded, shows its text and check box; every text reads on its card.
            QImage look = shot;
            if (!dark) {
                // In the light rounds step 1 is folded and has just its header, so the rows read
                // below would not exist without this tap.
                steps.didSelectItemAtIndexPath(*steps.collectionView(), {0, 0});
                settle();
                look = screenshot(*window, name + QStringLiteral("-unfolded"));
            }
            const auto text = qobject_cast<StepDetailTextCell*>(steps.collectionView()->cellForItemAtIndexPath({0, 1}));
            const auto check = qobject_cast<StepAnswerCheckBoxCell*>(steps.collectionView()->cellForItemAtIndexPath({0, 2}));
            const auto question = qobject_cast<StepAnswerHeaderCell*>(steps.collectionView()->cellForItemAtIndexPath({1, 1}));
            const auto choice = qobject_cast<StepAnswerQuizCell*>(steps.collectionView()->cellForItemAtIndexPath({1, 2}));
            ASSERT_TRUE(text && check && question && choice);
            EXPECT_EQ(text->bodyLabel()->text(), "Charge the robot.");
            // The background is read from the picture, close to the corner of the question's card
            // where no text lies. This one colour serves as the reference for all five labels.
            const QColor card = pixel(look, question->backgroundCardView()->mapTo(window.get(), QPoint(2, 2)));
            const QList<std::pair<const char*, QWidget*>> texts = {{"step text", text->bodyLabel()},
                                                                    {"check box", check->checkboxLabel()},
                                                                    {"question", question->headerLabel()},
                                                                    {"sub-heading", question->subHeaderLabel()},
                                                                    {"choice", choice->answerLabel()}};
            // Text in nearly the colour of its card would give a count near 0. More than 20 pixels
            // must stand out, so a few stray ones do not pass for readable text.
            for (const auto& [what, label] : texts) EXPECT_GT(standingOut(look, *label, card), 20) << what << " on " << card.name().toStdString();
        }
    }
}

}  // namespace
}  // namespace kuldar::test
