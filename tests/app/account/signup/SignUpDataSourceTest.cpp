/*
 * Drives the full sign-up form through its table as a user would: typing into fields found by tag,
 * ticking agreements, pressing return and submitting. The form supplies the rows and keeps the
 * typed values, the cells report changes back to it, and it passes errors, accepted values and
 * close requests to an owner that records them. Tests that need another form call install(), which
 * puts it on the same table. Cells can be rebuilt or reused at a reload, so the tests look them up
 * again by section and row instead of trusting an old pointer.
 */
#include "tests/app/account/signup/SignUpFormFixture.h"
#include "tests/support/Screenshot.h"

#include "app/account/signup/CheckboxTableViewCell.h"
#include "app/account/signup/InfoFormTableViewCell.h"
#include "app/account/signup/SignUpCellLayouts.h"
#include "app/platform/AttributedLabel.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/ButtonTableViewCell.h"
#include "app/ui/kit/cells/CircleView.h"
#include "app/ui/kit/cells/SecureFormTableViewCell.h"
#include "app/ui/kit/cells/SeparatorTableViewCell.h"
#include "app/ui/kit/cells/SignatureTableViewCell.h"
#include "app/ui/kit/cells/TitleHeaderTableViewCell.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTag.h"

#include <QApplication>
#include <QTest>

#include <functional>

namespace kuldar {
namespace {

using test::SignUpFormFixture;
using Tag = SignUpDataSource::Tag;

// Adds lookups for the submit row and the agreement rows. They search the table on each call, so
// the answer stays right after a reload or a change of form. A row of another type gives null.
class SignUpDataSourceTest : public SignUpFormFixture {
protected:
    ButtonTableViewCell* submitCell() const {
        return qobject_cast<ButtonTableViewCell*>(cellAt(SignUpDataSource::submitSection, 0));
    }
    CheckboxTableViewCell* checkbox(int row) const {
        return qobject_cast<CheckboxTableViewCell*>(cellAt(SignUpDataSource::agreementsSection, row));
    }
    // Each tick() flips its box, so this ticks all three only when they start out unticked.
    // Calling it twice would undo it.
    void tickAll() {
        for (int row = 0; row < 3; ++row) tick(row);
    }
};

// A form that hands on what it accepted, as the refined forms do.
class AcceptingForm : public SignUpDataSource {
public:
    // The true passed here goes with the subscribeToEmailUpdates value of true that the owner is
    // expected to receive below.
    AcceptingForm() : SignUpDataSource(std::optional<bool>(true)) {}

protected:
    // Reached only when all checks have passed. The values travel to the owner through the success
    // block; a form that never calls it hands nothing on.
    void validationSuccess(const SuccessBlock& success) override {
        success({{firstNameKey, firstName()}, {subscribeToEmailUpdatesKey, subscribeToEmailUpdates()}});
    }
};

TEST_F(SignUpDataSourceTest, FiveSectionsOfTheRightRowsWithTheNoticeAndTheLinks) {
    // Fatal, because the loops and lookups below rely on these sections being there.
    ASSERT_EQ(table->numberOfSections(), 5);
    const QList<int> rows = {1, 2, 1, 4, 1};
    // The agreements section has four rows: three check boxes at 0 to 2 and the signature at 3.
    // That is why loops over the agreements stop before 3.
    for (int section = 0; section < 5; ++section) EXPECT_EQ(table->numberOfRowsInSection(section), rows[section]) << section;
    auto* header = qobject_cast<TitleHeaderTableViewCell*>(cellAt(0, 0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->titleLabel()->text(), QString());
    EXPECT_TRUE(header->messageLabel()->text().startsWith("Kuldar Quev stores and processes data in the United States."));
    EXPECT_TRUE(header->messageLabel()->text().endsWith("by choosing \"Quick Start\" from the sign in screens."));
    EXPECT_TRUE(qobject_cast<InfoFormTableViewCell*>(cellAt(1, 0)));
    EXPECT_TRUE(qobject_cast<SecureFormTableViewCell*>(cellAt(1, 1)));
    EXPECT_TRUE(qobject_cast<SeparatorTableViewCell*>(cellAt(2, 0)));
    auto* signature = qobject_cast<SignatureTableViewCell*>(cellAt(3, 3));
    ASSERT_TRUE(signature);
    EXPECT_EQ(ViewTag::of(signature->textFieldView()->textField()), int(Tag::signatureTag));
    ASSERT_TRUE(submitCell());
    EXPECT_EQ(submitCell()->submitButton()->titleForState(Button::Normal), "Agree & Submit");
    EXPECT_FALSE(submitCell()->submitButton()->isEnabled());
    // A null view for each section means that no section has a header of its own; the title is an
    // ordinary row in section 0.
    for (int section = 0; section < 5; ++section) EXPECT_EQ(form->viewForHeaderInSection(*table, section), nullptr);

    // The expected addresses are built from the same configuration as the form's, so the test does
    // not break when a host changes.
    const WebSites& sites = ConfigManager::sharedInstance().webSites();
    // Lists the expected rows in order. The consent row has a title but neither message nor links.
    const struct {
        int row;
        const char* title;
        const char* message;
        QList<std::pair<QString, QString>> links;  // linked text, address
    } agreements[] = {
        {0, "Terms of Use", "I have reviewed and agreed to the Terms of Use",
         {{"Terms of Use", "https://" + sites.productHost + "/terms"}}},
        {1, "Privacy Policy and Quev Privacy Policy", "I have reviewed and agreed to Kuldar's Privacy Policy and Quev Privacy Policy.",
         {{"Privacy Policy", "https://" + sites.productHost + "/privacy"},
          {"Quev Privacy Policy", "https://" + sites.educationHost + "/child-policy"}}},
        {2, "Kuldar Software Consent", "", {}},
    };
    for (const auto& agreement : agreements) {
        CheckboxTableViewCell* cell = checkbox(agreement.row);
        ASSERT_TRUE(cell) << agreement.row;
        EXPECT_EQ(cell->titleLabel()->text(), agreement.title);
        const QString message = cell->messageLabel()->text();
        EXPECT_EQ(message, agreement.message);
        // The number of links is checked first, and fatally, so that the loop cannot read past the
        // end of the cell's list.
        ASSERT_EQ(cell->messageLabel()->links().size(), agreement.links.size()) << agreement.title;
        for (qsizetype index = 0; index < agreement.links.size(); ++index) {
            const AttributedLabel::Link& link = cell->messageLabel()->links()[index];
            // A link is stored as a start and a length within the message. Cutting out that part
            // must give exactly the linked words, which catches a range that is off by one or
            // lands on the first of two similar phrases.
            EXPECT_EQ(message.mid(link.start, link.length), agreement.links[index].first);
            EXPECT_EQ(link.url.toString(), agreement.links[index].second);
        }
    }
    // With an empty host both sides of the link comparison could agree on a useless address, so
    // the host itself is checked as well.
    EXPECT_FALSE(sites.productHost.isEmpty()) << "the shipped configuration names the sites";
}

TEST_F(SignUpDataSourceTest, EveryTagHasItsLiveFieldAfterEachReloadAndOnlyTheLastFormHearsIt) {
    // Looks the cells up afresh on each call and compares them with what the form has stored. The
    // label tells the three calls apart in a failure message.
    const auto checkLive = [&](const char* when) {
        auto* info = qobject_cast<InfoFormTableViewCell*>(cellAt(1, 0));
        auto* secure = qobject_cast<SecureFormTableViewCell*>(cellAt(1, 1));
        auto* signature = qobject_cast<SignatureTableViewCell*>(cellAt(3, 3));
        // A fatal failure here leaves only the lambda; the test itself goes on with its next step.
        ASSERT_TRUE(info && secure && signature) << when;
        const QList<std::pair<int, TextField*>> expected = {
            {Tag::firstNameTag, info->firstNameView()->textField()},  {Tag::lastNameTag, info->lastNameView()->textField()},
            {Tag::usernameTag, info->userNameView()->textField()},    {Tag::emailTag, secure->emailView()->textField()},
            {Tag::passwordTag, secure->passwordView()->textField()},  {Tag::confirmPasswordTag, secure->confirmPasswordView()->textField()},
            {Tag::signatureTag, signature->textFieldView()->textField()},
        };
        // Comparing the number of entries as well shows up leftovers from earlier loads, which the
        // tag by tag comparison would miss.
        EXPECT_EQ(form->textFields().size(), expected.size()) << when;
        for (const auto& [tag, live] : expected) EXPECT_EQ(form->textFields().value(tag), live) << when << " tag " << tag;
    };
    checkLive("first load");
    // Two reloads in a row give the table the chance to reuse its cells, after which a stored
    // field could belong to a row no longer shown.
    table->reloadData();
    table->reloadData();
    checkLive("after reloads");
    type(Tag::firstNameTag, "Ada");
    EXPECT_EQ(form->firstName(), "Ada");

    // The earlier form is still read at the end of the test, so installing the next one must leave
    // it alive.
    SignUpDataSource* first = form;
    install(new SignUpDataSource(false));
    checkLive("on the next form");
    // Had the reused field kept its link to the earlier form, this typing would change that form's
    // "Ada" as well.
    type(Tag::firstNameTag, "Grace");
    EXPECT_EQ(form->firstName(), "Grace");
    EXPECT_EQ(first->firstName(), "Ada") << "the reused field no longer reports to the earlier form";
}

TEST_F(SignUpDataSourceTest, SubmitIsEnabledOnlyWithEveryFieldFilledAndTheThreeAgreementsTicked) {
    // Compares the visible button with the form's own answer at every step, so a form that changes
    // its mind without updating the button is caught too.
    const auto enabled = [&] {
        const bool shown = submitCell()->submitButton()->isEnabled();
        EXPECT_EQ(shown, form->isEnableSubmitButton()) << "the button shows the form's state";
        return shown;
    };
    tickAll();
    EXPECT_FALSE(enabled()) << "ticked but empty";
    fillEveryField();
    EXPECT_TRUE(enabled());
    EXPECT_TRUE(test::colorNear(*ViewQuadrilateral::backgroundColor(submitCell()->buttonContainerView()),
                                TrovColor::quevStudentLightBlue()));
    // Enabling asks only whether there is text at all. Spaces are turned down later, when the form
    // is submitted, with the "No First Name" error.
    type(Tag::firstNameTag, "   ");
    EXPECT_TRUE(enabled()) << "spaces count as filled here";
    type(Tag::signatureTag, "");
    EXPECT_FALSE(enabled()) << "an emptied field";
    type(Tag::signatureTag, "A");
    // Takes each agreement away alone and puts it back. All others stay ticked meanwhile, so each
    // one is shown to be needed by itself.
    for (int row = 0; row < 3; ++row) {
        tick(row);
        EXPECT_FALSE(enabled()) << "unticked agreement " << row;
        EXPECT_TRUE(test::colorNear(*ViewQuadrilateral::backgroundColor(submitCell()->buttonContainerView()), TrovColor::quevGray()));
        tick(row);
        EXPECT_TRUE(enabled()) << "ticked again " << row;
    }
    // The button was enabled several times above while this stayed false, so the newsletter choice
    // is not one of the conditions.
    EXPECT_FALSE(form->subscribeToEmailUpdates()) << "the newsletter plays no part";
}

// The error codes group the causes: 100 for a missing text, 101 for the e-mail, 102 for the
// password, and 103 to 105 for the three agreements. Titles and messages are compared word for
// word, so a change of wording in the form has to be made here as well.
TEST_F(SignUpDataSourceTest, TheChecksRunInOrderAndReportOnlyTheFirstFailure) {
    struct Case {
        const char* name;
        // Breaks a form that is otherwise complete, so the error can only come from this change.
        std::function<void()> spoil;
        int code;
        QString title;
        QString message;
    };
    const QString passwordTitle = "Invalid password";
    // The seven-character password is confirmed correctly, so only its length can fail. The
    // password of spaces is confirmed too, yet counts as missing, code 100 and not 102. The last
    // row breaks the first name and all three agreements at once and must still report only the
    // first name, which proves the order.
    const Case cases[] = {
        {"first name of spaces", [&] { type(Tag::firstNameTag, "   "); }, 100, "No First Name", "Please enter a first name."},
        {"no last name", [&] { type(Tag::lastNameTag, ""); }, 100, "No Last Name", "Please enter a last name."},
        {"username of spaces", [&] { type(Tag::usernameTag, " "); }, 100, "No Username", "Please enter a username."},
        {"empty e-mail", [&] { type(Tag::emailTag, ""); }, 101, "Invalid email", "Please enter a valid email address."},
        {"e-mail without a domain", [&] { type(Tag::emailTag, "ada@"); }, 101, "Invalid email", "Please enter a valid email address."},
        {"password of spaces", [&] { type(Tag::passwordTag, "         "); type(Tag::confirmPasswordTag, "         "); },
         100, "No Password", "Please enter a password."},
        {"seven characters, matching", [&] { type(Tag::passwordTag, "abcdefg"); type(Tag::confirmPasswordTag, "abcdefg"); },
         102, passwordTitle, "Your password must be at least 8 characters."},
        {"confirmation differing in case", [&] { type(Tag::confirmPasswordTag, "ENGINE42!"); },
         102, passwordTitle, "Passwords must match."},
        {"terms unticked", [&] { tick(0); }, 103, "Terms of Use", "You have not agreed with Term of Use"},
        {"privacy unticked", [&] { tick(1); }, 104, "Privacy Policy and Quev Privacy Policy",
         "You have not agree with Privacy Policy and Quev Privacy Policy"},
        {"consent unticked", [&] { tick(2); }, 105, "Kuldar Software Consent", "You have not agree with Kuldar Software Consent"},
        {"signature of spaces", [&] { type(Tag::signatureTag, "  "); }, 100, "No Your Signature", "Please enter a your signature."},
        {"no first name and nothing ticked", [&] { type(Tag::firstNameTag, ""); for (int row = 0; row < 3; ++row) tick(row); },
         100, "No First Name", "Please enter a first name."},
    };
    for (const Case& row : cases) {
        // Each case starts with a new form and an empty error list. Without that, ticks from the
        // case before would be flipped off by tickAll() and old errors would be counted again.
        install(new SignUpDataSource(false));
        owner.errors.clear();
        fillEveryField();
        tickAll();
        row.spoil();
        // Calls the form directly because the button is disabled in several of these cases, and a
        // click on a disabled button would never reach the checks.
        form->didTapAtSubmitButton();
        // More than one error would mean that the checks went on after the first failure.
        ASSERT_EQ(owner.errors.size(), 1) << row.name;
        const Error& error = owner.errors.first();
        EXPECT_EQ(error.domain(), "Sign Up") << row.name;
        EXPECT_EQ(error.code(), row.code) << row.name;
        EXPECT_EQ(error.userInfo(), (QVariantMap{{"title", row.title}, {"message", row.message}})) << row.name;
    }
    EXPECT_TRUE(owner.submitted.isEmpty()) << "the full form itself hands nothing on";
}

TEST_F(SignUpDataSourceTest, AValidFormHandsItsValuesToTheOwner) {
    install(new AcceptingForm);
    fillEveryField();
    tickAll();
    // Uses the real button this time, so its being enabled and its connection to the form are
    // tested along with the values.
    submitCell()->submitButton()->click();
    EXPECT_TRUE(owner.errors.isEmpty());
    ASSERT_EQ(owner.submitted.size(), 1);
    EXPECT_EQ(owner.submitted.first(), (QVariantMap{{"firstName", "Ada"}, {"subscribeToEmailUpdates", true}}));
}

TEST_F(SignUpDataSourceTest, ReturnWalksTheRequiredFieldsAndSubmitsFromTheLast) {
    // A widget has keyboard focus only in an active window, so the window is activated and the
    // events are processed before focus is checked.
    window.activateWindow();
    field(Tag::firstNameTag)->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(field(Tag::firstNameTag)->hasFocus());
    // The order in which return moves on, after the first name. It leads across two rows of
    // section 1 and then to the signature in the agreements section, past the check boxes.
    const QList<int> order = {Tag::lastNameTag, Tag::usernameTag, Tag::emailTag, Tag::passwordTag, Tag::confirmPasswordTag, Tag::signatureTag};
    TextField* current = field(Tag::firstNameTag);
    for (const int next : order) {
        QTest::keyClick(current, Qt::Key_Return);
        EXPECT_TRUE(field(next)->hasFocus()) << "to tag " << next;
        current = field(next);
    }
    // No error so far shows that return in the earlier fields only moves the focus and does not
    // submit.
    EXPECT_TRUE(owner.errors.isEmpty());
    QTest::keyClick(current, Qt::Key_Return);
    EXPECT_FALSE(current->hasFocus());
    ASSERT_EQ(owner.errors.size(), 1) << "the last field submits";
    // Nothing was typed, so the first check to fail is the empty first name, which has code 100.
    EXPECT_EQ(owner.errors.first().code(), 100);
}

TEST_F(SignUpDataSourceTest, BackPasswordStrengthAndCleanUp) {
    qobject_cast<TitleHeaderTableViewCell*>(cellAt(0, 0))->backButton()->click();
    EXPECT_EQ(owner.closeRequests, 1) << "back asks the owner";

    auto* secure = qobject_cast<SecureFormTableViewCell*>(cellAt(1, 1));
    // Kept to show that typing really changed the message, and that the form had not been showing
    // it from the start.
    const QString before = secure->passwordStrengthMessage()->text();
    type(Tag::passwordTag, "abc");
    EXPECT_EQ(secure->passwordStrengthMessage()->text(), SecureFormTableViewCell::messageFor(PasswordStrength::tooShort));
    EXPECT_NE(secure->passwordStrengthMessage()->text(), before);
    // The confirmation must reach the form's value without touching the strength display, which
    // judges the password field only.
    type(Tag::confirmPasswordTag, "abc");
    EXPECT_EQ(form->confirmPassword(), "abc");
    EXPECT_EQ(secure->passwordStrengthMessage()->text(), SecureFormTableViewCell::messageFor(PasswordStrength::tooShort))
        << "only the password changes the display";

    // Fills both collections by hand so that clean-up has something to remove. The map holds only
    // the first name field, so the {1, 1} found for the e-mail does not come from it: that is the
    // section and row of the secure cell, where the field sits.
    form->textFieldIndexArray = {{1, 0}, {1, 1}};
    form->textFieldMapTable.insert({1, 0}, field(Tag::firstNameTag));
    EXPECT_EQ(form->indexPathForTextField(*field(Tag::emailTag)), (IndexPath{1, 1}));
    form->cleanUpDataSource();
    EXPECT_TRUE(form->textFieldIndexArray.isEmpty());
    EXPECT_TRUE(form->textFieldMapTable.isEmpty());
}

// The form works out which agreement was ticked from the cell's place in the table. A cell that is
// in no table has no such place, and must not be taken for row 0, the terms.
TEST_F(SignUpDataSourceTest, ACheckBoxOutsideTheTableIsIgnored) {
    auto* stray = qobject_cast<CheckboxTableViewCell*>(SignUpCellLayouts::instantiate(CheckboxTableViewCell::identifier()));
    ASSERT_TRUE(stray);
    stray->setDelegate(form);
    stray->checkBoxButton()->click();
    EXPECT_FALSE(form->isAgreeWithTermOfUse());
    // The cell was never handed to the table or to a parent, so the test deletes it itself.
    delete stray;
}

TEST_F(SignUpDataSourceTest, TheFormInLightAndDark) {
    fillEveryField();
    // With one agreement ticked and two open, the picture shows both states of the box, and the
    // submit button stays disabled and grey.
    tick(0);
    for (const auto& [style, name] : {std::pair{InterfaceStyle::Light, "sign-up-full-form-light"},
                                      std::pair{InterfaceStyle::Dark, "sign-up-full-form-dark"}}) {
        window.setOverrideUserInterfaceStyle(style);
        const QImage shot = test::screenshot(window, name);
        // The container's position is relative to its parent, so it is shifted by the place of the
        // cell's content view in the window to match the screenshot's coordinates.
        const QRect container = submitCell()->buttonContainerView()->geometry().translated(
            submitCell()->contentView()->mapTo(&window, QPoint()));
        // Samples a point 30 in from the left edge at mid height, so it tests the button's
        // background. The same grey is expected in both styles, within a tolerance of 16.
        EXPECT_TRUE(test::colorNear(test::pixel(shot, {container.left() + 30, container.center().y()}), TrovColor::quevGray(), 16))
            << name << ": the disabled submit button";
        auto* box = checkbox(0)->checkBoxButton();
        // Changing the style must not lose the tick made before the loop.
        EXPECT_TRUE(box->isSelected());
    }
}

}  // namespace
}  // namespace kuldar
