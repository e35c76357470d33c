/*
 * Tests the popup that asks for agreement to the legal documents: two check boxes together enable
 * the accept button, and pressing that button records the agreement in the user defaults.
 * showPopup() builds and configures it with one button whose action dismisses the popup. Beyond
 * the boxes, the tests check where the links lie in the two lines, how their text is formatted by
 * language and direction, and what a tap on a link without an address does. The default locale
 * belongs to the whole process and is set back after a test.
 */
#include "app/ui/kit/controller/LinkOpener.h"
#include "tests/app/ui/popups/special/SpecialPopupFixture.h"

#include "app/platform/AttributedLabel.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/AttributedLabelUrlOpener.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/popups/special/PopupViewControllerLegalAcceptance.h"
#include "app/ui/popups/special/SpecialPopupScenes.h"
#include "tests/support/Screenshot.h"

#include <QLocale>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace kuldar;

namespace {

// Finds the accept button through the layout and reads check marks from the pixels shown, so the
// popup's own accessors are tested against what is on screen.
class LegalAcceptancePopupTest : public test::SpecialPopupFixture {
protected:
    void TearDown() override {
        // Undoes the Chinese locale that one test sets, which would otherwise change the link
        // fonts in later tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SpecialPopupFixture::TearDown();
    }

    // As the popup factory configures it: one button that dismisses the popup.
    void showPopup(Qt::LayoutDirection direction = Qt::LeftToRight) {
        // The order counts: the direction is set before the links are formatted and the popup is
        // shown. For right to left the formatting is run again, because the alignment of the two
        // lines depends on the direction.
        popup = makePopup<PopupViewControllerLegalAcceptance>();
        popup->setLayoutDirection(direction);
        if (direction == Qt::RightToLeft) popup->formatAndApplyLinks();
        popup->configureWithAnimationName(
            QStringLiteral("animation_legal"), true, false, QStringLiteral("Welcome!"),
            QStringLiteral("Before you learn to code with Kuldar Quev, please review our Terms of Use and Privacy Policies."),
            {std::make_shared<ButtonInfo>("Agree & Submit", [this] { popup->dismiss(); })}, {}, {}, {}, {});
        popup->showFromWindowAnimated();
        settle();
    }
    // The first widget in the button row, reached without asking the popup. Valid only after
    // showPopup() has configured a button.
    QWidget* accept() const { return popup->buttonContainerView()->layout()->itemAt(0)->widget(); }
    void check(Button* box) {
        QTest::mouseClick(box, Qt::LeftButton);
        settle();
    }
    // Compares with the bundled image of the given name, because the box shows its state by
    // swapping its picture.
    static bool showsImage(Button* box, const char* name) {
        return box->imageForState(Button::Normal).pixels() == ImageColor::bundledImageNamed(name).pixels();
    }
    // QTextCursor::charFormat() describes the character before the cursor, hence the + 1: position
    // 0 puts the cursor at 1 and reads the format of the first character.
    static QTextCharFormat formatAt(const AttributedLabel& label, int position) {
        QTextCursor cursor(label.document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    // Some tests still read this after dismissing, so the popup has to outlive its dismissal.
    PopupViewControllerLegalAcceptance* popup = nullptr;
};

// Takes the boxes through none, terms, both, and privacy alone. The button is enabled at full
// opacity with both checked and falls back to half opacity when one is unchecked.
TEST_F(LegalAcceptancePopupTest, TheAcceptButtonWorksOnlyWhileBothBoxesAreChecked) {
    showPopup();
    ASSERT_EQ(popup->acceptButton(), accept()) << "the first button of the row";
    EXPECT_FALSE(accept()->isEnabled());
    EXPECT_EQ(ViewQuadrilateral::alpha(accept()), 0.5);
    EXPECT_TRUE(showsImage(popup->termsOfUseCheckBox(), "answer_unchecked"));

    check(popup->termsOfUseCheckBox());
    EXPECT_TRUE(popup->termsOfUseChecked());
    EXPECT_TRUE(showsImage(popup->termsOfUseCheckBox(), "answer_checked"));
    EXPECT_FALSE(accept()->isEnabled()) << "one box is not enough";
    check(popup->privacyPolicicesCheckBox());
    EXPECT_TRUE(accept()->isEnabled());
    EXPECT_EQ(ViewQuadrilateral::alpha(accept()), 1.0);
    check(popup->termsOfUseCheckBox());
    EXPECT_FALSE(popup->termsOfUseChecked());
    EXPECT_TRUE(showsImage(popup->termsOfUseCheckBox(), "answer_unchecked")) << "twice: unchecked again";
    EXPECT_FALSE(accept()->isEnabled());
    EXPECT_EQ(ViewQuadrilateral::alpha(accept()), 0.5);

    // The handler tells the boxes apart by the sender it is given. Passing the accept button must
    // leave terms unchecked and privacy checked, as they were.
    popup->CheckBoxPressed(accept());  // any other sender flips nothing
    EXPECT_FALSE(popup->termsOfUseChecked());
    EXPECT_TRUE(popup->privacyPoliciesChecked());
    // Qt delivers no click to a disabled widget, so neither the dismissal nor the recording may
    // happen.
    QTest::mouseClick(accept(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(popup->isVisible()) << "a disabled button takes no tap";
    EXPECT_FALSE(LegalDocsAcceptance::hasAcceptedLegalDocs());
}

TEST_F(LegalAcceptancePopupTest, AgreeingRecordsTheAgreementAndNothingElseDoes) {
    showPopup();
    // This calls the same dismiss() as the button's action, without the button. The record must
    // therefore hang on the press and not on the popup going away.
    popup->dismiss();  // taken away by code, nothing agreed
    settle();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(LegalDocsAcceptance::hasAcceptedLegalDocs()) << "no agreement without the boxes and the button";

    showPopup();
    check(popup->termsOfUseCheckBox());
    check(popup->privacyPolicicesCheckBox());
    EXPECT_FALSE(LegalDocsAcceptance::hasAcceptedLegalDocs()) << "checking alone agrees to nothing";
    QTest::mouseClick(accept(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(popup->isVisible()) << "the button's own action dismisses";
    // Read in two ways: through the class that answers for the agreement, and straight from the
    // defaults under its key.
    EXPECT_TRUE(LegalDocsAcceptance::hasAcceptedLegalDocs());
    EXPECT_TRUE(UserDefaults::standard().boolValue(QStringLiteral("HasAcceptedLegalDocs")));
}

TEST_F(LegalAcceptancePopupTest, TheTwoLinesLinkTheirFirstOccurrencesToTheConfiguredSites) {
    showPopup();
    const AttributedLabel& terms = *popup->termsOfUseAffirmationLabel();
    const AttributedLabel& privacy = *popup->privacyPoliciesAffirmationLabel();
    EXPECT_EQ(terms.text(), "I have reviewed and agreed to the Kuldar Quev Terms of Use");
    EXPECT_EQ(privacy.text(), "I have reviewed and agreed to Kuldar's Privacy Policy and Quev Privacy Policy.");
    ASSERT_EQ(terms.links().size(), 1);
    EXPECT_EQ(terms.links()[0].url, QUrl("https://www.kuldar.invalid/terms"));
    EXPECT_EQ(terms.links()[0].start, 34);
    EXPECT_EQ(terms.links()[0].length, 24);
    ASSERT_EQ(privacy.links().size(), 2);
    EXPECT_EQ(privacy.links()[0].url, QUrl("https://www.kuldar.invalid/privacy"));
    EXPECT_EQ(privacy.text().mid(privacy.links()[0].start, privacy.links()[0].length), "Privacy Policy");
    // The text before it takes 30 characters and "Kuldar's " another 9, which gives 39. The same
    // words occur again at 63, inside the second link.
    EXPECT_EQ(privacy.links()[0].start, 39) << "the first occurrence, not the one inside \"Quev Privacy Policy\"";
    EXPECT_EQ(privacy.links()[1].url, QUrl("https://edu.kuldar.invalid/child-policy"));
    // The first link ends at 53 and " and " takes 5 more, so the second one starts at 58 and the
    // two do not overlap.
    EXPECT_EQ(privacy.links()[1].start, 58);

    // Position 0 lies before the link and has the plain style: 12 points, regular, dark grey.
    EXPECT_EQ(formatAt(terms, 0).font().pointSizeF(), 12);
    EXPECT_EQ(formatAt(terms, 0).font().weight(), TrovFont::regularTrovFontOfSize(12).weight());
    EXPECT_EQ(formatAt(terms, 0).foreground().color(), QColor(0x33, 0x33, 0x33)) << "popupTitleColor";
    // Position 40 falls inside the link from 34 to 57, where the text is one point larger, bold
    // and in the link colour.
    EXPECT_EQ(formatAt(terms, 40).font().pointSizeF(), 13);
    EXPECT_EQ(formatAt(terms, 40).font().weight(), TrovFont::boldTrovFontOfSize(13).weight());
    EXPECT_EQ(formatAt(terms, 40).foreground().color(), QColor(0x00, 0xB2, 0xE3)) << "the link colour";
    // Position 60 lies in the second link of the privacy line, so later links get the bold weight
    // too.
    EXPECT_EQ(formatAt(privacy, 60).font().weight(), TrovFont::boldTrovFontOfSize(13).weight());
    // The mask keeps the horizontal flags, AlignAbsolute among them. That flag stops Qt from
    // mirroring left and right when the layout runs right to left.
    EXPECT_EQ(terms.document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft | Qt::AlignAbsolute);

    ASSERT_NE(popup->urlOpener(), nullptr);
    // The shipped list has no address for the page: the click says so rather than open nothing.
    QStringList notices;
    LinkOpener::installNotice([&](QWidget*, const QString& title, const QString& message) { notices << title + ": " + message; });
    // The signal is emitted by hand in place of a click on the text; the cast is needed because
    // the label is held as a const reference.
    emit const_cast<AttributedLabel&>(privacy).linkTapped(privacy.links()[1].url);
    // Removed straight away, since the callback writes into a local list that ends with this test.
    LinkOpener::installNotice({});
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_EQ(notices, QStringList{"Link Not Available: This page has no address in this configuration."});
}

TEST_F(LegalAcceptancePopupTest, ChineseKeepsTheLinkTextsRegularAndRightToLeftAlignsRight) {
    // Set before the popup is made, because the fonts are chosen when the lines are formatted.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    showPopup(Qt::RightToLeft);
    const AttributedLabel& terms = *popup->termsOfUseAffirmationLabel();
    // The link keeps the 12 points and regular weight of the text around it; its colour alone
    // still marks it.
    EXPECT_EQ(formatAt(terms, 40).font().pointSizeF(), 12);
    EXPECT_EQ(formatAt(terms, 40).font().weight(), TrovFont::regularTrovFontOfSize(12).weight());
    EXPECT_EQ(formatAt(terms, 40).foreground().color(), QColor(0x00, 0xB2, 0xE3));
    // The cast adds const so that both pointers in the braces have the same type, without which
    // the loop would not compile.
    for (const AttributedLabel* label : {&terms, static_cast<const AttributedLabel*>(popup->privacyPoliciesAffirmationLabel())})
        EXPECT_EQ(label->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight | Qt::AlignAbsolute);
}

// With an empty button list there is no accept button, so pressing the boxes must work without one
// to enable.
TEST_F(LegalAcceptancePopupTest, WithoutButtonsTheBoxesStillWork) {
    popup = makePopup<PopupViewControllerLegalAcceptance>();
    popup->configureWithAnimationName({}, false, false, QStringLiteral("Welcome!"), {}, {}, {}, {}, {}, {});
    popup->showFromWindowAnimated();
    settle();
    EXPECT_EQ(popup->acceptButton(), nullptr);
    check(popup->termsOfUseCheckBox());
    check(popup->privacyPolicicesCheckBox());
    EXPECT_TRUE(popup->termsOfUseChecked() && popup->privacyPoliciesChecked());
}

TEST_F(LegalAcceptancePopupTest, TheSceneIsRegisteredAndTheScreenshotShowsBothLines) {
    SceneRegistry registry;
    SpecialPopupScenes::registerScenes(registry);
    auto* made = registry.instantiateAs<PopupViewControllerLegalAcceptance>(Storyboard::popupsName, "LegalAcceptance");
    ASSERT_NE(made, nullptr);
    popups.append(made);

    test::FakeAnimationView::remove();  // the real legal animation
    showPopup();
    // Moves the animation on by a second, so the capture shows it under way and not at its first
    // frame.
    advance(1.0);
    check(popup->termsOfUseCheckBox());
    const QImage shot = test::screenshot(window, "popup-legal-acceptance");
    const QWidget* box = popup->termsOfUseCheckBox();
    // The point lies 5 pixels in from the left edge of the checked terms box, at half height, with
    // a tolerance of 20 in colour.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, box->mapTo(&window, QPoint(5, box->height() / 2))), QColor(TrovColor::quevBlue()), 20))
        << "the checked box";
    // The label's rectangle is mapped to the window, while geometry() is relative to the popup's
    // parent. The comparison holds as long as the popup sits directly in the window.
    const QRect privacy(popup->privacyPoliciesAffirmationLabel()->mapTo(&window, QPoint(0, 0)),
                        popup->privacyPoliciesAffirmationLabel()->size());
    EXPECT_TRUE(popup->geometry().contains(privacy)) << "both lines fit the card";
    check(popup->privacyPolicicesCheckBox());
    test::screenshot(window, "popup-legal-acceptance-checked");
}

}  // namespace
