// The sign-up forms' e-mail and password row: its fields, and the strength bars and message as the
// password grows; and the placeholder helpers it uses.
#include "tests/app/ui/kit/views/ViewsFixture.h"

#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/KitCellLayouts.h"
#include "app/ui/kit/cells/SecureFormTableViewCell.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/inputs/TextFieldPlaceholder.h"

namespace kuldar {
namespace {

// Each test gets a fresh cell built from its registered layout. The cell has no parent, so the
// fixture owns it and deletes it.
class SecureFormCellTest : public test::ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        // Texts and layouts are in place before the cell is built, as the test expects its
        // placeholders filled in from the start.
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        KitCellLayouts::registerAll();
        cell = ReusableCell::instantiateFromNib<SecureFormTableViewCell>();
        // A failed assertion here skips the test body, but TearDown still runs; deleting the null
        // pointer then does nothing.
        ASSERT_NE(cell, nullptr);
    }
    void TearDown() override {
        delete cell;
        ViewsFixture::TearDown();
    }
    // Reads the bars afresh on each call, in the order the cell lists them, so bars deleted by a
    // test are no longer in the result.
    QList<QColor> barColors() const {
        QList<QColor> colors;
        for (QWidget* bar : cell->bars()) colors << SecureFormTableViewCell::barColor(bar);
        return colors;
    }

    SecureFormTableViewCell* cell = nullptr;
};

TEST_F(SecureFormCellTest, TheFieldsCarryTheFormsTagsAndPlaceholders) {
    struct Row {
        BorderedTextFieldView* view;
        int tag;
        const char* placeholder;
        bool secure;
    };
    const Row rows[] = {{cell->emailView(), 3, "Email*", false},
                        {cell->passwordView(), 4, "Password*", true},
                        {cell->confirmPasswordView(), 5, "Confirm Password*", true}};
    for (const Row& row : rows) {
        EXPECT_EQ(row.view->textField()->property("tag").toInt(), row.tag);
        EXPECT_EQ(row.view->textField()->placeholderText(), row.placeholder);
        EXPECT_EQ(row.view->textField()->isSecureTextEntry(), row.secure) << row.placeholder;
        EXPECT_EQ(row.view->textField()->placeholderColor(), QColor(TrovColor::quevPlaceholderText()));
    }
    cell->updateConfig();
    // The cell is never shown here, so isVisible() would be false whatever updateConfig did.
    // isHidden() tells whether the field itself was hidden.
    EXPECT_TRUE(cell->emailView()->isHidden());
}

TEST_F(SecureFormCellTest, TheBarsAndMessageFollowThePasswordsLength) {
    const QColor white(Qt::white);
    const QColor red = TrovColor::passwordStrengthRed(), orange = TrovColor::passwordStrengthOrange(),
                 green = TrovColor::passwordStrengthGreen(), blue = TrovColor::passwordStrengthBlue();
    struct Row {
        QString password;
        QList<QColor> bars;
        const char* message;
    };
    // Each of the eight characters takes two UTF-16 units in a QString, so size() is 16. The grade
    // expected below is the one for 8, which shows that characters are counted and not units; 16
    // would have been graded as good.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(8);
    // The rows stand on both sides of the limits: 7 and 8 part too short from weak, 11 and 12 part
    // okay from good. An empty password is not graded at all and brings back the opening message.
    const Row rows[] = {
        {"", {white, white, white, white}, "Your password must be at least 8 characters."},
        {"1234567", {red, white, white, white}, "Password is Too Short"},
        {"12345678", {orange, orange, white, white}, "Weak Password Length"},
        {"12345678901", {green, green, green, white}, "Okay Password Length"},
        {"123456789012", {blue, blue, blue, blue}, "Good Password Length"},
        {emoji, {orange, orange, white, white}, "Weak Password Length"},
    };
    // The message is there before any password has been given, so the form opens with the
    // requirement.
    EXPECT_EQ(cell->passwordStrengthMessage()->text(), "Your password must be at least 8 characters.");
    for (const Row& row : rows) {
        cell->updatePasswordStrengthUI(row.password);
        EXPECT_EQ(barColors(), row.bars) << qPrintable(row.password);
        EXPECT_EQ(cell->passwordStrengthMessage()->text(), row.message) << qPrintable(row.password);
    }
    // Fewer bars than the grade: every bar coloured, nothing fails.
    delete cell->bars().last();
    // The list is fetched again and no longer holds the bar just deleted, so this removes the next
    // one and leaves two. The password of twelve characters would colour four.
    delete cell->bars().last();
    cell->updatePasswordStrengthUI("123456789012");
    EXPECT_EQ(barColors(), (QList<QColor>{blue, blue}));
}

TEST(TextFieldPlaceholderTest, ColourOnlyWithAPlaceholderAndFittingStopsAtItsFloor) {
    TextField field;
    // Setting a colour on a field without a placeholder must not create one; once there is a text,
    // the later colour replaces the blue and leaves the text alone.
    TextFieldPlaceholder::setPlaceholderColor(field, Qt::red);
    EXPECT_TRUE(field.placeholderText().isEmpty());
    TextFieldPlaceholder::setPlaceholder(field, "Username", Qt::blue);
    TextFieldPlaceholder::setPlaceholderColor(field, Qt::red);
    EXPECT_EQ(field.placeholderColor(), QColor(Qt::red));
    EXPECT_EQ(field.placeholderText(), "Username");

    QFont font;
    font.setPointSizeF(20);
    // With ample room the font's own size comes back: fitting only ever shrinks the text.
    const double wide = TextFieldPlaceholder::fittingPointSize("Username", font, 10000);
    EXPECT_EQ(wide, 20);
    const double narrow = TextFieldPlaceholder::fittingPointSize("Username or Email", font, 80);
    EXPECT_LT(narrow, 20);
    EXPECT_GE(narrow, TextFieldPlaceholder::minimumPointSize);
    // The size goes down from 20 in whole steps, so the difference leaves no remainder when
    // divided by the step.
    EXPECT_EQ(std::fmod(20 - narrow, TextFieldPlaceholder::step), 0);
    // No text fits into no width, so the search ends at the smallest size instead of going on to
    // zero or below.
    EXPECT_EQ(TextFieldPlaceholder::fittingPointSize("Username or Email", font, 0), TextFieldPlaceholder::minimumPointSize);
}

}  // namespace
}  // namespace kuldar
