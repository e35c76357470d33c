/*
 * Covers the popup that shows an animation, a title, a detail text, a row of buttons and a link,
 * along with the button and animation name types it is fed with. A configure call sets texts,
 * closures and layout constants at once, but a requested animation starts only on a later turn of
 * the main queue, and an appearance starts it again. Many tests therefore configure, show and
 * settle in that order, then read the constants or end the fake player by hand. The order matters
 * most for closures: it decides which play may run which completion.
 */
#include "tests/app/ui/popups/base/PopupFixture.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/popups/base/AnimationName.h"
#include "app/ui/popups/base/AnimationTitleTopScene.h"
#include "app/ui/popups/base/LayoutConstraint.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>

using namespace kuldar;
using test::FakeAnimationView;

namespace {

TEST(ButtonInfoTest, FillIsItsOwnColourElseTheStudentLightBlue) {
    int runs = 0;
    ButtonInfo plain("OK", [&] { ++runs; });
    // The colour stays empty when none was given, so a default fill can still be told from a
    // chosen one; only fillColor falls back.
    EXPECT_EQ(plain.backgroundColor(), std::nullopt);
    EXPECT_EQ(plain.fillColor(), QColor(0, 178, 227));
    ButtonInfo red("Delete", [&] { runs += 10; }, QColor(TrovColor::quevRed()));
    EXPECT_EQ(red.fillColor(), QColor(TrovColor::quevRed()));
    plain.buttonPressed();
    red.buttonPressed();
    // The two actions add different amounts, so 1 + 10 = 11 shows that each ran exactly once.
    EXPECT_EQ(runs, 11);
    EXPECT_FALSE(std::is_default_constructible_v<ButtonInfo>);
}

TEST(AnimationNameTest, OnlyTheDarkStyleGetsTheDarkFile) {
    struct Case {
        AnimationName name;
        InterfaceStyle style;
        const char* resource;
    };
    // Only Dark appends the suffix; Unspecified counts as light, so connectionFailed keeps its
    // plain name there.
    for (const Case& c : {Case{AnimationName::connecting, InterfaceStyle::Light, "animation_connecting"},
                          Case{AnimationName::connecting, InterfaceStyle::Dark, "animation_connecting_dark"},
                          Case{AnimationName::connectionFailed, InterfaceStyle::Unspecified, "animation_connection_failed"},
                          Case{AnimationName::connectionSucceeded, InterfaceStyle::Dark,
                               "animation_connection_succeeded_dark"}}) {
        EXPECT_EQ(resourceName(c.name, c.style), QString::fromLatin1(c.resource));
        // The raw value carries no style, so it leads back to the same enumerator even where the
        // resource name is a dark one.
        EXPECT_EQ(animationNameFromRawValue(rawValue(c.name)), c.name);
    }
    // A name outside the enumeration gives no value, and neither does a dark resource name, since
    // its suffix is not part of the raw value.
    EXPECT_EQ(animationNameFromRawValue("animation_message"), std::nullopt);
    EXPECT_EQ(animationNameFromRawValue("animation_connecting_dark"), std::nullopt);
}

// The popup is made here but neither configured nor shown, so that each test can choose the order
// of the two.
class AnimationPopupTest : public test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        popup = makePopup<PopupViewControllerAnimation>();
    }

    // Reads the buttons from the row's layout, in layout order. An item that is not a Button would
    // come back as null.
    QList<Button*> rowButtons() const {
        QList<Button*> buttons;
        QLayout* row = popup->buttonContainerView()->layout();
        for (int i = 0; i < row->count(); ++i) buttons.append(qobject_cast<Button*>(row->itemAt(i)->widget()));
        return buttons;
    }
    // Makes one button for each title, all sharing one counter. Only the pointer is captured, so
    // the counter must outlive the clicks; with null the actions do nothing.
    static ButtonInfoList buttonsTitled(const QStringList& titles, int* taps = nullptr) {
        ButtonInfoList list;
        for (const QString& title : titles)
            list.append(std::make_shared<ButtonInfo>(title, [taps] {
                if (taps) ++*taps;
            }));
        return list;
    }
    // Leaves out detail, buttons and link, so that only the animation flags and the two closures
    // vary. The flags come as loop, then start.
    void configure(const QString& animation, bool loop, bool start, ViewController::Completion completion = {},
                   ViewController::Completion dismiss = {}) {
        popup->configureWithAnimationName(animation, loop, start, "Title", {}, {}, {}, {}, std::move(completion),
                                          std::move(dismiss));
    }
    // The show call leaves work on the queue, such as the start of the animation, which has run
    // only after settling.
    void showAndSettle() {
        popup->showFromWindowAnimated();
        settle();
    }
    static double constant(const LayoutConstraint* constraint) { return constraint->constant(); }

    PopupViewControllerAnimation* popup = nullptr;
};

TEST_F(AnimationPopupTest, SceneConnectsEveryOutletBeforeAnyConfiguration) {
    EXPECT_TRUE(popup->animationContainerView() && popup->animationTitleLabel() && popup->animationDetailTextView() &&
                popup->buttonContainerView() && popup->urlButton());
    EXPECT_EQ(popup->urlButton()->titleForState(Button::Normal), "") << "no title of the scene is seen";
    // The cap for the detail text comes from the scene and is in force before any text is set.
    EXPECT_DOUBLE_EQ(popup->maxDetailHeight(), AnimationTitleTopScene::detailHeight);
    EXPECT_TRUE(popup->animationName().isEmpty());
    EXPECT_FALSE(popup->loopAnimation());
    EXPECT_TRUE(popup->preferredContentSize().isValid());
}

TEST_F(AnimationPopupTest, ConfigureLaysOutTitleDetailButtonsAndLinkAndSizesTheCard) {
    popup->configureWithAnimationName("animation_message", false, false, "Low Battery",
                                      "Charge your robot before attempting to connect again.",
                                      {std::make_shared<ButtonInfo>("Close", [] {}),
                                       std::make_shared<ButtonInfo>("Delete", [] {}, QColor(TrovColor::quevRed()))},
                                      "Need Help?", QUrl("https://support.example.org/connection"), {}, {});
    // The label wraps within the card's 450 less the inset on both sides. Its height must be asked
    // for at this very width, since another width could wrap into another number of lines.
    const double textWidth = 450 - 2 * AnimationTitleTopScene::titleInset;
    EXPECT_DOUBLE_EQ(constant(popup->titleHeightConstraint()),
                     popup->animationTitleLabel()->heightForWidth(static_cast<int>(textWidth)));
    EXPECT_GT(constant(popup->titleHeightConstraint()), 20);
    EXPECT_GT(constant(popup->detailHeightConstraint()), 20);
    // Staying strictly below the cap shows that the height was measured from the short text.
    EXPECT_LT(constant(popup->detailHeightConstraint()), popup->maxDetailHeight());
    EXPECT_DOUBLE_EQ(constant(popup->buttonViewHeightConstraint()), 44);
    EXPECT_DOUBLE_EQ(constant(popup->urlButtonHeightConstraint()), 30);
    EXPECT_EQ(popup->urlButton()->titleForState(Button::Normal), "Need Help?");

    const QList<Button*> buttons = rowButtons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->titleForState(Button::Normal), "Close");
    EXPECT_EQ(buttons[1]->titleForState(Button::Normal), "Delete");
    EXPECT_EQ(ViewQuadrilateral::backgroundColor(buttons[0]), QColor(TrovColor::quevStudentLightBlue()));
    EXPECT_EQ(ViewQuadrilateral::backgroundColor(buttons[1]), QColor(TrovColor::quevRed()));
    for (Button* button : buttons) {
        EXPECT_EQ(button->titleColorForState(Button::Normal), QColor(Qt::white));
        EXPECT_DOUBLE_EQ(button->titleFont().pointSizeF(), 20);
        EXPECT_EQ(button->titleFont().weight(), QFont::Bold);
        EXPECT_TRUE(button->adjustsFontSizeToFitWidth());
        EXPECT_EQ(button->baselineAdjustment(), Button::BaselineAdjustment::AlignCenters);
    }
    // Nothing was shown or settled yet, so the configure call itself has resized the card.
    EXPECT_EQ(popup->size(), popup->preferredContentSize());
    EXPECT_EQ(popup->buttons().size(), 2);
    EXPECT_EQ(popup->url(), QUrl("https://support.example.org/connection"));
}

TEST_F(AnimationPopupTest, MissingPiecesTakeNoHeight) {
    struct Case {
        const char* what;
        QString urlString;
        QUrl url;
        ButtonInfoList buttons;
    };
    // A link needs both its title and its URL. With either one alone the button would lead nowhere
    // or could not be read, so its row collapses as if neither were given.
    for (const Case& c : {Case{"nothing", {}, {}, {}}, Case{"a link title without URL", "Learn More", {}, {}},
                          Case{"a URL without link title", {}, QUrl("https://example.org"), {}}}) {
        SCOPED_TRACE(c.what);
        popup->configureWithAnimationName({}, false, false, {}, {}, c.buttons, c.urlString, c.url, {}, {});
        EXPECT_DOUBLE_EQ(constant(popup->titleHeightConstraint()), 0);
        EXPECT_DOUBLE_EQ(constant(popup->detailHeightConstraint()), 0);
        EXPECT_DOUBLE_EQ(constant(popup->buttonViewHeightConstraint()), 0);
        EXPECT_DOUBLE_EQ(constant(popup->urlButtonHeightConstraint()), 0);
        EXPECT_TRUE(rowButtons().isEmpty());
    }
}

TEST_F(AnimationPopupTest, ConfigureWhileShownReplacesTheButtonsAndKeepsTheCardCentred) {
    showAndSettle();
    popup->configureWithAnimationName({}, false, false, "One", {}, buttonsTitled({"A", "B", "C"}), {}, {}, {}, {});
    const int threeButtonHeight = popup->height();
    popup->configureWithAnimationName({}, false, false, "Two", "A detail now", buttonsTitled({"D", "E"}), {}, {}, {},
                                      {});
    settle();
    const QList<Button*> buttons = rowButtons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->titleForState(Button::Normal), "D");
    // Searches the children and not the layout, because a button taken out of the layout could
    // still be alive and visible in the container.
    EXPECT_EQ(popup->buttonContainerView()->findChildren<Button*>().size(), 2) << "the old ones are gone";
    EXPECT_GT(popup->height(), threeButtonHeight) << "the detail added to the card";
    EXPECT_EQ(popup->geometry().center(), window.rect().center());
}

TEST_F(AnimationPopupTest, ButtonTapRunsItsActionOnceAndThePopupStays) {
    int taps = 0;
    popup->configureWithAnimationName({}, false, false, "Title", {}, buttonsTitled({"Go"}, &taps), {}, {}, {}, {});
    showAndSettle();
    rowButtons().first()->click();
    EXPECT_EQ(taps, 1);
    // A tap runs the action and nothing more; an action that wants the popup closed has to dismiss
    // it itself.
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(dimmingViews().size(), 1);
}

TEST_F(AnimationPopupTest, AnActionMayReconfigureThePopupFromItsOwnButton) {
    ButtonInfoList retry;
    // This action replaces the button row while the clicked button is still inside its own click.
    // The button must not be destroyed before that click returns, or Qt would go on working in a
    // deleted object.
    retry.append(std::make_shared<ButtonInfo>("Try Again", [this] {
        popup->configureWithAnimationName("animation_connecting", true, true, "Connecting to Kest...", {}, {}, {}, {}, {},
                                          {});
    }));
    popup->configureWithAnimationName("animation_connection_failed", false, false, "Failed", {}, retry, {}, {}, {}, {});
    showAndSettle();
    rowButtons().first()->click();
    settle();
    EXPECT_TRUE(rowButtons().isEmpty());
    EXPECT_EQ(popup->animationTitleLabel()->text(), "Connecting to Kest...");
}

TEST_F(AnimationPopupTest, LongDetailIsCappedAndShownFromItsTop) {
    QStringList lines;
    // Joined into one paragraph, the sixty sentences need far more height than the scene allows
    // the detail.
    for (int i = 0; i < 60; ++i) lines.append(QString("Line %1 of a long announcement.").arg(i));
    popup->configureWithAnimationName({}, false, false, "News", lines.join(' '), {}, {}, {}, {}, {});
    EXPECT_DOUBLE_EQ(constant(popup->detailHeightConstraint()), popup->maxDetailHeight());
    QScrollBar* scroll = popup->animationDetailTextView()->verticalScrollBar();
    showAndSettle();
    // The thumb is the darker part of the bar, at its top while the text shows its top: the
    // desktop style's light thumb on a grey groove read as moving the wrong way.
    const QImage card = popup->grab().toImage();
    const QRect bar(scroll->mapTo(popup, QPoint(0, 0)), scroll->size());
    // Samples the middle of the bar at a height in the popup's coordinates, which are those of the
    // grabbed image.
    const auto lightness = [&](int y) { return card.pixelColor(bar.center().x(), y).lightness(); };
    // The sample 12 pixels from the top has to be darker than the one 12 pixels from the bottom by
    // more than 40 of 255 steps.
    EXPECT_LT(lightness(bar.top() + 12), lightness(bar.bottom() - 12) - 40);
    // Leaves the text at its end before the dismissal, so that a position kept over to the next
    // showing would be noticed.
    scroll->setValue(scroll->maximum());
    // Without this the last check would pass for a text too short to scroll.
    ASSERT_GT(scroll->value(), 0) << "the text scrolls";
    popup->dismissViewAnimated();
    settle();
    popup->configureWithAnimationName({}, false, false, "News", lines.join(' '), {}, {}, {}, {}, {});
    showAndSettle();
    EXPECT_EQ(scroll->value(), 0);
}

TEST_F(AnimationPopupTest, LinkOpensOnlyWebPagesAndThePopupStays) {
    struct Case {
        const char* url;
        bool opened;
    };
    showAndSettle();
    // Only http and https get through. QUrl lowercases the scheme, so HTTPS counts as https, while
    // files, scripts, mail addresses and app links are ignored.
    for (const Case& c : {Case{"https://example.org/news", true}, Case{"http://example.org/news", true},
                          Case{"HTTPS://example.org/upper", true}, Case{"file:///etc/passwd", false},
                          Case{"javascript:alert(1)", false}, Case{"mailto:someone@example.org", false},
                          Case{"kuldar-quev://open", false}}) {
        SCOPED_TRACE(c.url);
        opener.opened.clear();
        // The same popup is configured again in each round. If every configure call added another
        // click connection, the second web page would be opened twice and the third three times.
        popup->configureWithAnimationName({}, false, false, "News", {}, {}, "Learn More", QUrl(c.url), {}, {});
        popup->urlButton()->click();
        EXPECT_EQ(opener.opened.size(), c.opened ? 1 : 0) << "once, however often configured";
        EXPECT_TRUE(popup->isVisible());
    }
}

TEST_F(AnimationPopupTest, DarkStyleResolvesOnlyTheConnectionAnimations) {
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    configure("animation_connecting", true, false);
    EXPECT_EQ(popup->animationName(), "animation_connecting_dark");
    // This name is not one of AnimationName, so it is passed on unchanged even in the dark style.
    configure("animation_message", false, false);
    EXPECT_EQ(popup->animationName(), "animation_message");
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    configure("animation_connecting", true, true);
    EXPECT_EQ(popup->animationName(), "animation_connecting");
    // The player is made on a later turn, so the queue has to run before there is one to look at.
    queue.runUntilIdle();
    ASSERT_NE(FakeAnimationView::last(), nullptr);
    EXPECT_TRUE(FakeAnimationView::last()->filePath().endsWith("/animations/animation_connecting.json"));
}

TEST_F(AnimationPopupTest, StartImmediatelyPlaysOnTheNextTurnAndEveryAppearanceStartsAgain) {
    int completions = 0;
    configure("animation_connecting", true, true, [&] { ++completions; });
    EXPECT_TRUE(FakeAnimationView::made().isEmpty()) << "not inside the configure call";
    queue.runUntilIdle();
    ASSERT_EQ(FakeAnimationView::made().size(), 1);
    // Becomes null once the player is destroyed, which is how the replacement by the appearance is
    // noticed below.
    const QPointer<FakeAnimationView> first = FakeAnimationView::last();
    EXPECT_EQ(first->loopMode(), AnimationView::LoopMode::Loop);
    EXPECT_EQ(first->backgroundBehavior(), AnimationView::BackgroundBehavior::PauseAndRestore);
    EXPECT_TRUE(first->isAnimationPlaying());
    EXPECT_EQ(first->parentWidget(), popup->animationContainerView());

    showAndSettle();
    // One player comes from the start requested while configuring, the second from the appearance.
    ASSERT_EQ(FakeAnimationView::made().size(), 2) << "the appearance restarts it";
    EXPECT_TRUE(first.isNull()) << "the earlier player went";
    EXPECT_EQ(popup->animationView(), FakeAnimationView::last());
    EXPECT_EQ(popup->animationView()->geometry(), popup->animationContainerView()->rect());
    EXPECT_EQ(completions, 0) << "the restart stopped the first play, which ended nothing";
}

TEST_F(AnimationPopupTest, WithoutAnimationTheAreaCollapsesOnAppearanceAndNothingCompletes) {
    int completions = 0;
    configure({}, false, false, [&] { ++completions; });
    // Taken between configuring and showing, when the size still counts the animation area; the
    // area collapses only as the popup appears.
    const int before = popup->preferredContentSize().height();
    showAndSettle();
    EXPECT_DOUBLE_EQ(constant(popup->animationViewHeightConstraint()), 0);
    EXPECT_EQ(popup->height(), before - static_cast<int>(AnimationTitleTopScene::animationHeight) - 14);
    EXPECT_EQ(popup->geometry().center(), window.rect().center());
    EXPECT_TRUE(FakeAnimationView::made().isEmpty());
    // A minute passes so that a completion left on a timer would have fired by now.
    advance(60);
    EXPECT_EQ(completions, 0);

    configure("animation_message", false, true);
    settle();
    EXPECT_DOUBLE_EQ(constant(popup->animationViewHeightConstraint()), AnimationTitleTopScene::animationHeight)
        << "an animation gets its area back";
}

TEST_F(AnimationPopupTest, SinglePlayRunsTheCompletionWhenItEndsNotWhenDismissed) {
    int completions = 0;
    configure("animation_message", false, false, [&] { ++completions; });
    showAndSettle();
    popup->dismissViewAnimated();
    settle();
    EXPECT_EQ(completions, 0);
    ASSERT_NE(FakeAnimationView::last(), nullptr);
    // The player is still there after the dismissal, so its end is reported by hand: leaving the
    // window does not complete a play, while its end does so even with the popup gone.
    FakeAnimationView::last()->end(true);
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationPopupTest, ConnectingTurnedIntoSuccessRunsTheSuccessCompletionOnlyAtItsOwnEnd) {
    configure("animation_connecting", true, false);
    showAndSettle();
    // Held weakly, because the new play may destroy this view.
    const QPointer<FakeAnimationView> connecting = FakeAnimationView::last();
    ASSERT_TRUE(connecting && connecting->isAnimationPlaying());

    int successes = 0;
    configure("animation_connection_succeeded", false, true, [&] { ++successes; });
    // The success closure is already stored, but its player is made only on a later turn. In this
    // gap the end of the old play must not be taken for the end of the new one, or success would
    // be reported before its animation ran.
    connecting->end(true);  // an end report of the old play arriving before the new one starts
    settle();
    EXPECT_EQ(successes, 0) << "the connecting play's end belongs to no one now";
    ASSERT_EQ(FakeAnimationView::made().size(), 2);
    FakeAnimationView::last()->end(true);
    EXPECT_EQ(successes, 1);
}

TEST_F(AnimationPopupTest, ConfigureWithoutStartKeepsTheEarlierPlayWhoseEndRunsTheNewerCompletion) {
    QStringList ran;
    configure("animation_message", false, false, [&] { ran.append("first"); });
    showAndSettle();
    FakeAnimationView* playing = FakeAnimationView::last();
    // Start is false and the popup is already on screen, so nothing replaces the running player,
    // but the stored closure is exchanged. When that player ends, it runs the closure stored by
    // then, the second. A configure call that does request a start cuts the earlier play off
    // instead.
    configure("animation_legal", true, false, [&] { ran.append("second"); });
    settle();
    EXPECT_EQ(FakeAnimationView::made().size(), 1);
    EXPECT_TRUE(playing->isAnimationPlaying());
    playing->end(true);
    EXPECT_EQ(ran, QStringList{"second"});
}

TEST_F(AnimationPopupTest, DismissClosureRunsOnceAfterEveryDisappearance) {
    QStringList seen;
    // Notes whether the popup still has a parent at the moment the closure runs, which shows that
    // the removal comes first.
    configure({}, false, false, {}, [&] { seen.append(popup->parentWidget() ? "in window" : "removed"); });
    for (int round = 0; round < 2; ++round) {
        showAndSettle();
        // Round 0 finds no entry and round 1 finds one, so showing the popup does not run the
        // closure, and the closure stays stored for the next dismissal.
        EXPECT_EQ(seen.size(), round);
        popup->dismiss();
        settle();
    }
    EXPECT_EQ(seen, (QStringList{"removed", "removed"}));
}

TEST_F(AnimationPopupTest, ConfigureWithoutAnimationClearsTheClosuresAndAlignsTheDetail) {
    // Gives the popup an animation and two closures first, so that the checks below can tell
    // clearing from never having been set.
    configure("animation_connecting", true, false, [] {}, [] {});
    popup->configureWith("Profile", "Your account", Qt::AlignLeft, buttonsTitled({"OK"}), {}, {});
    EXPECT_TRUE(popup->animationName().isEmpty());
    EXPECT_FALSE(popup->completionClosure());
    EXPECT_FALSE(popup->dismissClosure());
    // The alignment is kept as the document's default option, so it holds for the whole detail
    // text.
    EXPECT_EQ(popup->animationDetailTextView()->document()->defaultTextOption().alignment(), Qt::AlignLeft);
    popup->configureWith("Profile", "Your account", Qt::AlignHCenter, {}, {}, {});
    EXPECT_EQ(popup->animationDetailTextView()->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    // Even an appearance, which otherwise starts the animation, makes no player now that the name
    // is empty.
    showAndSettle();
    EXPECT_TRUE(FakeAnimationView::made().isEmpty());
}

TEST_F(AnimationPopupTest, TheContentCollapsesAsTheCardLeavesWhileTheAnimationPlaysOn) {
    popup->configureWithAnimationName("animation_connecting", true, false, "Title", "Detail", buttonsTitled({"OK"}),
                                      "Link", QUrl("https://example.org"), {}, {});
    showAndSettle();
    // Held only after the showing is over, so that the dismissal stops at its beginning and can be
    // looked at there.
    Animator::setMode(Animator::Mode::Held);
    popup->dismissViewAnimated();
    // The constants are zero as soon as the dismissal begins; they do not shrink step by step with
    // the card.
    for (const LayoutConstraint* constraint :
         {popup->titleHeightConstraint(), popup->animationViewHeightConstraint(), popup->buttonViewHeightConstraint(),
          popup->urlButtonHeightConstraint(), popup->detailHeightConstraint()})
        EXPECT_DOUBLE_EQ(constraint->constant(), 0);
    EXPECT_EQ(popup->animationView()->size(), QSize(0, 0));
    // The view has no size left, yet its play goes on, so a completion can still come after the
    // dismissal has begun.
    EXPECT_TRUE(popup->animationView()->isAnimationPlaying());
    // Lets the held dismissal run to its end, so that it is not left pending when the test is
    // over.
    Animator::finishHeld();
}

TEST_F(AnimationPopupTest, ButtonsArePillsWhateverTheirLayout) {
    // Two titles of very different length, so that the pill shape is seen to depend on the height
    // and not on the width.
    popup->configureWithAnimationName({}, false, false, "Title", {}, buttonsTitled({"Go Back", "Create a New User"}), {},
                                      {}, {}, {});
    showAndSettle();
    for (Button* button : rowButtons()) {
        ASSERT_NE(ViewLayer::find(button), nullptr);
        // Half the height makes the ends semicircles: a button 44 high needs a radius of 22.
        EXPECT_DOUBLE_EQ(ViewLayer::find(button)->cornerRadius(), button->height() / 2.0);
        EXPECT_EQ(button->height(), 44);
    }
}

}  // namespace
