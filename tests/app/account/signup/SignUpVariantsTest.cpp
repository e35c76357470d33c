/*
 * Runs the sign-up form variants through their fields, check boxes and buttons, and checks the
 * rows they show, the errors they report and the values they hand on. The full forms go through
 * the fixture's install and are addressed by field tag; the short ones go through installShort and
 * are addressed by row. Both kinds report to the same recording owner, so a test that submits more
 * than once clears the recorded lists whenever it wants to count a single attempt.
 */
#include "tests/app/account/signup/SignUpFormFixture.h"

#include "app/account/signup/CheckboxTableViewCell.h"
#include "app/account/signup/InfoFormTableViewCell.h"
#include "app/account/signup/SignUpEducatorTableViewDataSource.h"
#include "app/account/signup/SignUpOAuthTableViewDataSource.h"
#include "app/account/signup/SignUpOver13TableViewDataSource.h"
#include "app/account/signup/SignUpParentTableViewDataSource.h"
#include "app/account/signup/SignUpUnder13OAuthTableViewDataSource.h"
#include "app/account/signup/SignUpUnder13TableViewDataSource.h"
#include "app/account/signup/SignUpFormButtonTableViewCell.h"
#include "app/account/signup/SignUpFormHeaderTableViewCell.h"
#include "app/account/signup/SignUpFormLabelTableViewCell.h"
#include "app/platform/AttributedLabel.h"
#include "app/ui/kit/cells/ButtonTableViewCell.h"
#include "app/ui/kit/cells/SecureFormTableViewCell.h"
#include "app/ui/kit/cells/SignatureTableViewCell.h"
#include "app/ui/kit/cells/TitleHeaderTableViewCell.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/Button.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace kuldar {
namespace {

using test::SignUpFormFixture;
using Tag = SignUpDataSource::Tag;
constexpr int schoolTag = SignUpEducatorTableViewDataSource::schoolOrOrganizationTag;

class SignUpVariants : public SignUpFormFixture {
protected:
    // Gives the row count of each section in order, so one string compares the whole shape: "1 3 1
    // 4 1" means five sections, with three rows in the second and four in the fourth.
    QStringList sectionRows() const {
        QStringList rows;
        for (int section = 0; section < table->numberOfSections(); ++section) rows << QString::number(table->numberOfRowsInSection(section));
        return rows;
    }
    // Relies on the first cell being a title header; with another cell type the cast gives null
    // and the call on it would crash.
    QString header() const { return qobject_cast<TitleHeaderTableViewCell*>(cellAt(0, 0))->titleLabel()->text(); }
    // Calls the form directly instead of clicking its button, so a test can submit while the form
    // says the button should be disabled and see the error that results.
    void submit() { form->didTapAtSubmitButton(); }
};

TEST_F(SignUpVariants, TheFullFormsRowsTagsTitlesAndPages) {
    struct Case {
        const char* name;
        std::function<SignUpDataSource*()> make;
        QString rows;
        QList<int> tags;
        QString title;
        QString page;
    };
    // The tags are compared in order, not as a set: for the teacher 7 comes before 6, while the
    // parent form ends with 6 and has no 7.
    const Case cases[] = {
        {"13 and over", [] { return new SignUpOver13TableViewDataSource; }, "1 2 1 2 1", {0, 2, 3, 4, 5}, "Create Your Learner Account", "student_details"},
        {"parent", [] { return new SignUpParentTableViewDataSource(false); }, "1 2 1 4 1", {0, 1, 2, 3, 4, 5, 6},
         "Create Your Parent/Guardian Account", "parent_details"},
        {"teacher", [] { return new SignUpEducatorTableViewDataSource(false); }, "1 3 1 4 1", {0, 1, 2, 3, 4, 5, 7, 6},
         "Create Your Teacher Account", "instructor_details"},
    };
    // Each pass replaces the form left by the one before, and the case name in every message tells
    // which form failed.
    for (const Case& row : cases) {
        install(row.make());
        EXPECT_EQ(sectionRows().join(' '), row.rows) << row.name;
        EXPECT_EQ(form->textFieldTags(), row.tags) << row.name;
        EXPECT_EQ(header(), row.title) << row.name;
        EXPECT_EQ(form->analyticsScreenTitle(), row.page) << row.name;
        for (const int tag : row.tags) EXPECT_TRUE(field(tag)) << row.name << " tag " << tag;
    }
}

TEST_F(SignUpVariants, TheLearnerOf13AndOverNeedsNoConsentAndHandsOnNoParentValues) {
    install(new SignUpOver13TableViewDataSource);
    auto* secure = qobject_cast<SecureFormTableViewCell*>(cellAt(1, 1));
    EXPECT_TRUE(secure->emailView()->isHidden()) << "the e-mail is the name row's third field";
    EXPECT_EQ(field(Tag::emailTag)->placeholderText(), "Email*");
    type(Tag::firstNameTag, "Ada");
    type(Tag::usernameTag, "ada1815");
    type(Tag::emailTag, "ada@school.example");
    type(Tag::passwordTag, "engine42!");
    type(Tag::confirmPasswordTag, "engine42!");
    tick(0);
    // One tick of the two is not enough, which shows that the second agreement is what enables
    // submitting.
    EXPECT_FALSE(form->isEnableSubmitButton());
    tick(1);
    EXPECT_TRUE(form->isEnableSubmitButton()) << "terms and privacy alone";
    submit();
    ASSERT_EQ(owner.submitted.size(), 1);
    // The whole map is compared, so an extra key such as a last name, signature or software
    // consent would fail the test as surely as a missing one.
    EXPECT_EQ(owner.submitted.first(), (QVariantMap{{"firstName", "Ada"},
                                                    {"username", "ada1815"},
                                                    {"password", "engine42!"},
                                                    {"email", "ada@school.example"},
                                                    {"subscribeToEmailUpdates", false},
                                                    {"termOfUse", true},
                                                    {"privacyPolicy", true}}));

    TextField* first = field(Tag::firstNameTag);
    // Fills the field to exactly 50 characters, then tries one more key.
    type(Tag::firstNameTag, QString(50, 'a'));
    QTest::keyClicks(first, "b");
    EXPECT_EQ(first->text(), QString(50, 'a')) << "a 51st character is refused";
    type(Tag::firstNameTag, QString(45, 'a'));
    // 45 and 10 make 55, over the limit of 50. The text must stay at 45 characters, not be cut to
    // the 50 that would fit.
    first->insert(QString(10, 'c'));
    EXPECT_EQ(first->text(), QString(45, 'a')) << "a paste that overflows is refused whole";
    EXPECT_FALSE(field(Tag::usernameTag)->validator()) << "only the first name is limited";
}

TEST_F(SignUpVariants, TheParentAndTeacherFormsTextsAndValues) {
    install(new SignUpParentTableViewDataSource(true));
    EXPECT_EQ(qobject_cast<SignatureTableViewCell*>(cellAt(3, 3))->lblMessage()->text(), SignUpParentTableViewDataSource::signatureMessage);
    EXPECT_EQ(qobject_cast<CheckboxTableViewCell*>(cellAt(3, 2))->messageLabel()->text(),
              SignUpParentTableViewDataSource::softwareConsentMessage);
    EXPECT_TRUE(SignUpParentTableViewDataSource::softwareConsentMessage.startsWith(QStringLiteral("\u2022 I confirm that I have reached")));
    fillEveryField();
    // Rows 0 to 2 are the check boxes; row 3 of the same section is the signature, which
    // fillEveryField has typed already.
    for (int row = 0; row < 3; ++row) tick(row);
    submit();
    ASSERT_EQ(owner.submitted.size(), 1);
    QVariantMap parent = owner.submitted.first();
    // QVariantMap keeps its keys sorted, so the expected list is alphabetical whatever order the
    // form adds them in.
    EXPECT_EQ(parent.keys(), (QStringList{"email", "firstName", "lastName", "password", "privacyPolicy", "signature", "softwareConsent",
                                          "subscribeToEmailUpdates", "termOfUse", "username"}));
    EXPECT_EQ(parent.value("subscribeToEmailUpdates"), true) << "the newsletter default";
    EXPECT_EQ(parent.value("signature"), "Ada Lovelace");

    // The owner is shared by both forms, so the parent's submission is dropped before the
    // teacher's is counted.
    owner.submitted.clear();
    install(new SignUpEducatorTableViewDataSource(false));
    EXPECT_EQ(qobject_cast<SignatureTableViewCell*>(cellAt(3, 3))->lblMessage()->text(), SignUpEducatorTableViewDataSource::signatureMessage);
    auto* school = qobject_cast<InfoFormTableViewCell*>(cellAt(1, 2));
    ASSERT_TRUE(school);
    // The school row uses the same cell type as a name row, with the second field hidden.
    EXPECT_TRUE(school->lastNameView()->isHidden());
    EXPECT_EQ(field(schoolTag)->placeholderText(), "School or Organization Name*");
    // The school is not among the fields filled here, so it is the one thing missing once the
    // three boxes are ticked.
    fillEveryField();
    for (int row = 0; row < 3; ++row) tick(row);
    EXPECT_FALSE(form->isEnableSubmitButton()) << "the school is required";
    submit();
    ASSERT_EQ(owner.errors.size(), 1);
    EXPECT_EQ(owner.errors.first().userInfo().value("title"), "No School or Organization Name");
    type(schoolTag, "Analytical Engine School");
    EXPECT_TRUE(form->isEnableSubmitButton());
    submit();
    ASSERT_EQ(owner.submitted.size(), 1);
    EXPECT_EQ(owner.submitted.first().value("schoolOrOrganization"), "Analytical Engine School");
    // One more than the ten keys of the parent form.
    EXPECT_EQ(owner.submitted.first().size(), 11);
}

TEST_F(SignUpVariants, ReturnOnTheTeachersSchoolGoesToTheSignatureWhichSubmits) {
    install(new SignUpEducatorTableViewDataSource(false));
    // Key focus needs an active window, and the pending events must run before the focus can be
    // relied on.
    window.activateWindow();
    field(schoolTag)->setFocus();
    QApplication::processEvents();
    QTest::keyClick(field(schoolTag), Qt::Key_Return);
    EXPECT_TRUE(field(Tag::signatureTag)->hasFocus());
    QTest::keyClick(field(Tag::signatureTag), Qt::Key_Return);
    // Nothing has been filled in, so submitting shows up as one recorded error and not as a
    // submission.
    EXPECT_EQ(owner.errors.size(), 1) << "the signature submits";
}

// The short forms fill their rows from the fixture's table, which learns their cells first.
class ShortForms : public SignUpFormFixture {
protected:
    // Cells are registered before the reload that asks for them. The form replaces the full one
    // that SetUp installed, which the fixture goes on owning, and joins shortForms, which keeps it
    // alive until TearDown.
    void installShort(SignUpStoryboardDataSource* next) {
        SignUpStoryboardDataSource::registerCells(*table);
        shortForm = next;
        next->setDelegate(&owner);
        table->setDataSource(next);
        table->setDelegate(next);
        table->reloadData();
        shortForms.emplace_back(next);
    }
    // The short forms belong to this class, so the table is detached and they are destroyed here,
    // before the base class takes down the rest.
    void TearDown() override {
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
        shortForms.clear();
        SignUpFormFixture::TearDown();
    }
    // Fields are looked up by section 1 and row. A row without a field gives null, so typeRow must
    // only be given rows that have one.
    TextField* rowField(int row) const { return shortForm->textFieldMapTable.value({1, row}); }
    void typeRow(int row, const QString& text) { typeInto(*rowField(row), text); }
    // Clicks the real button in section 2, so the path from the cell to the form is tested too,
    // unlike a direct call to the form.
    void press() { qobject_cast<SignUpFormButtonTableViewCell*>(cellAt(2, 0))->actionButton()->click(); }

    SignUpStoryboardDataSource* shortForm = nullptr;
    std::vector<std::unique_ptr<SignUpStoryboardDataSource>> shortForms;
};

TEST_F(ShortForms, TheUnder13FormChecksInOrderEndingWithTheParentAddress) {
    installShort(new SignUpUnder13TableViewDataSource);
    EXPECT_EQ(table->numberOfRowsInSection(1), 6);
    EXPECT_EQ(qobject_cast<SignUpFormHeaderTableViewCell*>(cellAt(0, 0))->headerLabel()->text(), "Learner Sign Up");
    EXPECT_EQ(rowField(0)->placeholderText(), "First Name");
    EXPECT_EQ(rowField(5)->placeholderText(), "Parent Email");
    // Each field names itself in its text's colour, faded, so the label shows on the form's ground.
    for (const int row : {0, 1, 2, 3, 5}) {
        EXPECT_FALSE(rowField(row)->placeholderText().isEmpty()) << row;
        EXPECT_NEAR(rowField(row)->placeholderColor().alphaF(), 0.42, 0.01) << row;
        EXPECT_EQ(rowField(row)->placeholderColor().rgb(), rowField(row)->palette().color(QPalette::Text).rgb()) << row;
    }
    EXPECT_EQ(shortForm->analyticsScreenTitle(), "under13_details");
    struct Step {
        int row;
        const char* text;
        int code;  // of the error after typing it; 0: accepted
        const char* message;
    };
    // Each step mends what the previous error complained of, so the next check in line must speak.
    // "engine4" has 7 characters, one short of 8; "engine42!" has 9 and passes the length check,
    // which leaves the empty confirmation as the next complaint.
    const Step steps[] = {
        {0, "Ada", 100, "Please enter a username."},
        {1, "ada1815", 100, "Please enter a password."},
        {2, "engine4", 102, "Your password must be at least 8 characters."},
        {2, "engine42!", 102, "Passwords must match."},
        {3, "engine42!", 101, "Please enter a valid email address."},
        {5, "parent@home.example", 0, ""},
    };
    for (const Step& step : steps) {
        typeRow(step.row, step.text);
        // Cleared after typing and before the press, so the count below covers this press alone.
        owner.errors.clear();
        press();
        if (step.code == 0) {
            EXPECT_TRUE(owner.errors.isEmpty()) << step.text;
            continue;
        }
        ASSERT_EQ(owner.errors.size(), 1) << step.text;
        EXPECT_EQ(owner.errors.first().code(), step.code) << step.text;
        EXPECT_EQ(owner.errors.first().userInfo().value("message"), step.message) << step.text;
    }
    // Five presses ended in an error and only the sixth was accepted, so exactly one submission
    // shows that no failed press handed anything on. The confirmation is not among the values, and
    // the parent's address goes under "email".
    ASSERT_EQ(owner.submitted.size(), 1);
    EXPECT_EQ(owner.submitted.first(), (QVariantMap{{"firstName", "Ada"}, {"username", "ada1815"}, {"password", "engine42!"},
                                                    {"email", "parent@home.example"}}));
    typeRow(0, QString(50, 'a'));
    QTest::keyClicks(rowField(0), "b");
    EXPECT_EQ(rowField(0)->text().size(), 50);
}

TEST_F(ShortForms, ReturnWalksTheUnder13FieldsAndSubmitsFromTheParentAddress) {
    installShort(new SignUpUnder13TableViewDataSource);
    window.activateWindow();
    rowField(0)->setFocus();
    QApplication::processEvents();
    for (const int next : {1, 2, 3, 5}) {
        // The key goes to whatever holds the focus, not to a row named in advance, so a wrong jump
        // shows at once. Without a focused text field the assertion ends the test.
        TextField* current = QApplication::focusWidget() ? qobject_cast<TextField*>(QApplication::focusWidget()) : nullptr;
        ASSERT_TRUE(current);
        QTest::keyClick(current, Qt::Key_Return);
        EXPECT_TRUE(rowField(next)->hasFocus()) << "to row " << next;
    }
    QTest::keyClick(rowField(5), Qt::Key_Return);
    // The fields are still empty, so the submission is seen as a single error.
    EXPECT_EQ(owner.errors.size(), 1);
}

TEST_F(ShortForms, TheCompletionFormsHandOnTheParentAddressOrTheNewsletterDefault) {
    installShort(new SignUpUnder13OAuthTableViewDataSource);
    EXPECT_EQ(qobject_cast<SignUpFormLabelTableViewCell*>(cellAt(1, 0))->labelField()->text(),
              "Please enter your parent or guardian's email to complete Sign Up.");
    // Row 0 of the section is the label and row 1 the field, which is empty at this point; hence
    // the e-mail error.
    press();
    ASSERT_EQ(owner.errors.size(), 1);
    EXPECT_EQ(owner.errors.first().code(), 101);
    typeRow(1, "parent@home.example");
    press();
    // The list must hold this one map, so the refused first press added nothing.
    EXPECT_EQ(owner.submitted, (QList<QVariantMap>{{{"email", "parent@home.example"}}}));

    // Both values are tried, so a form that handed on a fixed answer would fail one of the passes.
    for (const bool newsletter : {true, false}) {
        owner.submitted.clear();
        installShort(new SignUpOAuthTableViewDataSource(SignUpAccountTypeEducatorOAuth, newsletter));
        // With no rows to fill in, the first press submits straight away.
        EXPECT_EQ(table->numberOfRowsInSection(1), 0);
        EXPECT_EQ(qobject_cast<SignUpFormHeaderTableViewCell*>(cellAt(0, 0))->headerLabel()->text(), "You're Almost Done");
        press();
        EXPECT_EQ(owner.submitted, (QList<QVariantMap>{{{"subscribeToEmailUpdates", newsletter}}})) << newsletter;
    }
}

}  // namespace
}  // namespace kuldar
