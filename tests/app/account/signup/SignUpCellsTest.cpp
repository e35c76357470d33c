/*
 * Builds the sign-up form's table rows from their registered layouts and checks how each behaves
 * on its own, with no form behind it. The fixture registers the shared and the sign-up layouts,
 * and its make() turns a reuse identifier into a typed cell that the test owns. Small recorders
 * take the place of the delegate and the URL opener, so the tests can see what a cell reports and
 * which links it lets through.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"

#include "app/account/signup/CheckboxTableViewCell.h"
#include "app/account/signup/InfoFormTableViewCell.h"
#include "app/account/signup/SignUpCellLayouts.h"
#include "app/account/signup/SignUpFormButtonTableViewCell.h"
#include "app/account/signup/SignUpFormCheckboxTableViewCell.h"
#include "app/account/signup/SignUpFormHeaderTableViewCell.h"
#include "app/account/signup/SignUpFormLabelTableViewCell.h"
#include "app/account/signup/SignUpFormPasswordFieldTableViewCell.h"
#include "app/account/signup/SignUpFormTextFieldTableViewCell.h"
#include "app/platform/AttributedLabel.h"
#include "app/platform/UrlOpener.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/KitCellLayouts.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ViewTag.h"

#include <functional>
#include <memory>

namespace kuldar {
namespace {

class SignUpCells : public test::ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        // The texts and both sets of layouts are in place before any test asks for a cell, since
        // make() can only build what has been registered.
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        KitCellLayouts::registerAll();
        SignUpCellLayouts::registerAll();
    }
    // Gives the caller ownership of a new cell. The result is empty when the identifier is unknown
    // or the cell is of another type, which is why each use is followed by an assertion.
    template <typename T>
    std::unique_ptr<T> make(const QString& identifier) {
        return std::unique_ptr<T>(qobject_cast<T*>(SignUpCellLayouts::instantiate(identifier)));
    }
};

// Notes the addresses it is asked to open and reports success, so no browser starts during the
// test.
struct RecordingOpener : UrlOpener {
    QList<QUrl> opened;
    bool open(const QUrl& url) override {
        opened.append(url);
        return true;
    }
};

struct CheckboxRecorder : CheckboxTableViewCellDelegate {
    QList<bool> statesSeen;
    // Reads the state at the moment of the call. This is what shows the order: if the cell told
    // its delegate before toggling, the list would start with false.
    void didTapAtCheckBoxButton(Button& box, CheckboxTableViewCell&) override { statesSeen.append(box.isSelected()); }
};

// One cell serves several kinds of form by changing its three fields. The views keep their names
// whatever they hold: for an account holder lastNameView() asks for the username and
// userNameView() for the e-mail.
TEST_F(SignUpCells, TheNameRowsThreeConfigurations) {
    struct Case {
        const char* name;
        std::function<void(InfoFormTableViewCell&)> configure;
        QStringList placeholders;  // empty: the field is hidden
        // The tag tells the form which value a field holds, so it must follow the field's meaning
        // and not its place. The -1 of a hidden field is never compared.
        QList<int> tags;
        bool emailKeyboard;
        bool proportionalWidth;
    };
    const Case cases[] = {
        {"fresh", [](InfoFormTableViewCell&) {}, {"First Name*", "Last Name*", "Username*"}, {0, 1, 2}, false, false},
        {"account holder", [](InfoFormTableViewCell& cell) { cell.updateConfigForTextFieldsForTypeAccount(true); },
         {"First Name*", "Username*", "Email*"}, {0, 2, 3}, true, false},
        {"additional information", [](InfoFormTableViewCell& cell) { cell.updateConfigForTextFieldsForAdditionalInfo(); },
         {"School or Organization Name*", "", ""}, {7, -1, -1}, false, true},
        {"learner after additional information",
         [](InfoFormTableViewCell& cell) {
             // Applies the two configurations in turn, as on a cell that is used again. The second
             // must bring back the hidden fields, the tags 0, 1, 2 and the fixed width that the
             // first one changed.
             cell.updateConfigForTextFieldsForAdditionalInfo();
             cell.updateConfigForTextFieldsForTypeAccount(false);
         },
         {"First Name*", "Last Name*", "Username*"}, {0, 1, 2}, false, false},
    };
    for (const Case& row : cases) {
        // A new cell for each row, so no configuration leaks into the next case.
        auto cell = make<InfoFormTableViewCell>(InfoFormTableViewCell::identifier());
        ASSERT_TRUE(cell);
        row.configure(*cell);
        const QList<BorderedTextFieldView*> views = {cell->firstNameView(), cell->lastNameView(), cell->userNameView()};
        for (int index = 0; index < 3; ++index) {
            TextField* field = views[index]->textField();
            EXPECT_EQ(views[index]->isHidden(), row.placeholders[index].isEmpty()) << row.name << " field " << index;
            // A hidden field may keep an old placeholder or tag, so only its being hidden counts.
            if (row.placeholders[index].isEmpty()) continue;
            EXPECT_EQ(field->placeholderText(), row.placeholders[index]) << row.name << " field " << index;
            EXPECT_EQ(ViewTag::of(field), row.tags[index]) << row.name << " field " << index;
            EXPECT_EQ(field->placeholderColor(), QColor(TrovColor::quevPlaceholderText())) << row.name;
        }
        // Checked on the third field alone, which is the one that becomes the e-mail field for an
        // account holder.
        EXPECT_EQ(bool(views[2]->textField()->inputMethodHints() & Qt::ImhEmailCharactersOnly), row.emailKeyboard) << row.name;
        // The two width constraints exclude each other. Exactly one must be active, whichever
        // configuration was applied last.
        EXPECT_EQ(cell->isContainerStackViewProportionWidthConstraintActive(), row.proportionalWidth) << row.name;
        EXPECT_EQ(cell->isContainerStackViewWidthConstraintActive(), !row.proportionalWidth) << row.name;
    }
}

// The box starts unticked, so two clicks must be reported as true and then false.
TEST_F(SignUpCells, TheCheckBoxTogglesBeforeTellingItsDelegateAndOpensOnlyWebLinks) {
    auto cell = make<CheckboxTableViewCell>(CheckboxTableViewCell::identifier());
    ASSERT_TRUE(cell);
    CheckboxRecorder recorder;
    cell->setDelegate(&recorder);
    cell->checkBoxButton()->click();
    cell->checkBoxButton()->click();
    EXPECT_EQ(recorder.statesSeen, (QList<bool>{true, false}));
    EXPECT_FALSE(cell->checkBoxButton()->isSelected()) << "two taps bring it back";

    EXPECT_EQ(cell->messageLabel()->linkStyle().color, QColor(TrovColor::quevAzure()));
    EXPECT_TRUE(cell->messageLabel()->linkStyle().underline);
    EXPECT_FALSE(cell->messageLabel()->activeLinkStyle().underline);
    RecordingOpener opener;
    // The opener is shared by the whole program. It is taken out again right after the links are
    // tapped, because the recorder lives on this function's stack and must not be called once the
    // test has ended.
    UrlOpener::install(&opener);
    for (const char* address : {"https://www.kuldar.example/terms", "http://edu.kuldar.example/child-policy",
                                "file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.co"})
        emit cell->messageLabel()->linkTapped(QUrl(address));
    UrlOpener::install(nullptr);
    // Only the http and https addresses get through, in the order they were tapped. The file,
    // script and mail links are dropped without reaching the opener.
    EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl("https://www.kuldar.example/terms"), QUrl("http://edu.kuldar.example/child-policy")}));
}

// The identifiers are spelled out here as plain text, so renaming one in the layouts fails this
// test. Each cell must also have its inner views connected, not just exist.
TEST_F(SignUpCells, TheShortFormRowsUnderTheirReuseIdentifiers) {
    auto header = make<SignUpFormHeaderTableViewCell>("signUpHeaderCell");
    ASSERT_TRUE(header && header->headerLabel());
    auto label = make<SignUpFormLabelTableViewCell>("signUpLabelFieldCell");
    ASSERT_TRUE(label && label->labelField());
    auto text = make<SignUpFormTextFieldTableViewCell>("signUpTextFieldCell");
    ASSERT_TRUE(text && text->textField());
    auto checkbox = make<SignUpFormCheckboxTableViewCell>("signUpCheckboxCell");
    ASSERT_TRUE(checkbox && checkbox->checkbox() && checkbox->checkboxLabel());
    auto button = make<SignUpFormButtonTableViewCell>("signUpButtonCell");
    ASSERT_TRUE(button && button->tosLabel() && button->actionButton());
    auto password = make<SignUpFormPasswordFieldTableViewCell>("signUpPasswordFieldCell");
    ASSERT_TRUE(password && password->passwordField());
    TextField* field = password->passwordField();
    // The field hides its text from the start; the toggle that shows it sits in the field as its
    // right view.
    EXPECT_TRUE(field->isSecureTextEntry());
    auto* eye = qobject_cast<Button*>(field->rightView());
    ASSERT_TRUE(eye) << "the show and hide toggle";
    eye->click();
    EXPECT_FALSE(field->isSecureTextEntry());
    // An unknown identifier gives null and not a substitute cell, and callers have to allow for
    // that.
    EXPECT_EQ(SignUpCellLayouts::instantiate("noSuchCell"), nullptr);
}

}  // namespace
}  // namespace kuldar
