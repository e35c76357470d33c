/*
 * Checks text fields and their variants: insets, side views, the password toggle, the clear
 * button, shrinking placeholders and tints. Most tests put a field in a shown window through a
 * shared helper, because visibility, focus and layout settle only there; the rest read a bare
 * field. Margins are the common thread: whatever sits at a side must widen the text margin there
 * so that the text doesn't run under it.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/Screenshot.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/AutoSizeTextField.h"
#include "app/ui/kit/inputs/BorderedTextField.h"
#include "app/ui/kit/inputs/TextFieldPaddingView.h"
#include "app/ui/kit/inputs/TintClearTextField.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QTest>

namespace kuldar {
namespace {

// Fields given to showIn are created with new and become children of the window, which deletes
// them when it goes out of scope at the end of a test.
class TextFields : public test::ViewsFixture {
protected:
    // A shown window holding the field, which is given the focus (editing) when asked.
    void showIn(QWidget& window, TextField& field, bool editing) {
        makeWhitePage(window, {320, 60});
        // Done before the window is shown, since a child added to a window already visible stays
        // hidden until it is shown itself.
        field.setParent(&window);
        field.setGeometry(10, 10, 300, 40);
        window.show();
        window.activateWindow();
        QApplication::processEvents();
        // The window gives its first field the focus when it becomes active.
        if (editing) field.setFocus();
        else field.clearFocus();
    }
};

TEST_F(TextFields, TheBorderedFieldKeepsItsTextClearOfTheFrame) {
    // At rest, 15 goes off each side: 200 - 15 - 15 = 170. While editing, the right side gives up
    // 23 instead: 200 - 15 - 23 = 162.
    EXPECT_EQ(BorderedTextField::textRectForBounds({0, 0, 200, 40}), QRect(15, 0, 170, 40));
    EXPECT_EQ(BorderedTextField::editingRectForBounds({0, 0, 200, 40}), QRect(15, 0, 162, 40));

    QWidget window;
    auto* field = new BorderedTextField;
    field->setFrame(false);
    showIn(window, *field, false);
    // showIn made the field 300 wide; back at 200 the widths below match those from the static
    // functions.
    field->resize(200, 40);
    field->layoutIfNeeded();
    EXPECT_EQ(field->textRect().left(), 15);
    EXPECT_EQ(field->textRect().width(), 170) << "not editing";
    field->setFocus();
    QApplication::processEvents();
    // The narrower rectangle applies only while editing, so without the focus the checks below
    // would mean nothing.
    ASSERT_TRUE(field->isEditing());
    EXPECT_EQ(field->textRect().left(), 15);
    EXPECT_EQ(field->textRect().width(), 162) << "editing leaves room on the right";

    field->setClearButtonMode(TextField::ViewMode::WhileEditing);
    field->setText(QStringLiteral("ABC123"));
    // The clear button's 28 is more than the 23 kept for editing, and the larger of the two wins.
    EXPECT_EQ(field->textMargins().right(), 28) << "the clear button keeps the wider room it needs";
}

TEST_F(TextFields, PaddingOnBothSidesIsAlwaysShown) {
    QWidget window;
    auto* field = new TextField;
    TextFieldPaddingView::addLeftRightPaddingView(field);
    showIn(window, *field, false);
    ASSERT_TRUE(field->leftView() && field->rightView());
    const auto checkPadding = [&](const char* when) {
        EXPECT_TRUE(field->leftView()->isVisible()) << when;
        EXPECT_TRUE(field->rightView()->isVisible()) << when;
        EXPECT_EQ(field->leftView()->width(), 15) << when;
        EXPECT_EQ(field->textMargins().left(), 15) << when;
        EXPECT_EQ(field->textMargins().right(), 15) << when;
    };
    checkPadding("not editing");
    field->setFocus();
    QApplication::processEvents();
    // The platform may refuse the focus, in which case the second round is left out instead of
    // failing.
    if (field->isEditing()) checkPadding("editing");

    // The margin becomes 40 and not 15 + 40 = 55, so the earlier view no longer counts.
    TextFieldPaddingView::addLeftPaddingViewWithWidth(field, 40);
    EXPECT_EQ(field->textMargins().left(), 40) << "a new padding replaces the old one";
    EXPECT_EQ(field->leftViewMode(), TextField::ViewMode::Always);
}

TEST_F(TextFields, ThePasswordToggleShowsAndHidesTheTextWithTheEyeOfEachState) {
    QWidget window;
    auto* field = new TextField;
    field->setSecureTextEntry(true);
    TextFieldPaddingView::enablePasswordToggle(field);
    field->setText(QStringLiteral("secret"));
    showIn(window, *field, true);
    // The toggle takes the place of the field's right view; the cast gives null if something else
    // is there.
    auto* toggle = qobject_cast<Button*>(field->rightView());
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->size(), QSize(40, 40));
    EXPECT_EQ(field->rightViewMode(), TextField::ViewMode::Always);
    EXPECT_TRUE(toggle->isVisible());
    const Image hidden = ImageColor::bundledImageNamed(QStringLiteral("eye.fill"));
    const Image shown = ImageColor::bundledImageNamed(QStringLiteral("eye.slash.fill"));
    // Two null images could compare equal, which would let the eye checks below pass without any
    // eye being drawn.
    ASSERT_FALSE(hidden.isNull() || shown.isNull()) << "the bundle ships both eyes";
    // Compares pixels only, because the button's copy may differ from the bundled image in its
    // rendering mode.
    const auto showsEye = [&](const Image& eye) { return toggle->imageForState(Button::Normal).pixels() == eye.pixels(); };
    EXPECT_TRUE(showsEye(hidden));
    EXPECT_EQ(toggle->imageForState(Button::Normal).renderingMode(), Image::RenderingMode::AlwaysTemplate) << "in the field's tint";

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(field->isSecureTextEntry());
    EXPECT_TRUE(showsEye(shown));
    EXPECT_EQ(field->text(), "secret") << "the text stays";
    // Losing the focus on a click would end editing in the middle of typing a password.
    EXPECT_TRUE(field->hasFocus()) << "the toggle never takes the focus from the field";
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(field->isSecureTextEntry());
    EXPECT_TRUE(showsEye(hidden));
    // The toggle is 40 wide, so a smaller margin would let the text run beneath it.
    EXPECT_GE(field->textMargins().right(), 40) << "the text keeps clear of the eye";
}

TEST_F(TextFields, TheClearButtonShowsWithTextAndEmptiesTheField) {
    QWidget window;
    auto* field = new TextField;
    // Even this mode needs text: an empty field hides the button, and setting the text brings it
    // out.
    field->setClearButtonMode(TextField::ViewMode::Always);
    showIn(window, *field, false);
    EXPECT_FALSE(field->clearButton()->isVisible()) << "nothing to clear";
    field->setText(QStringLiteral("robot"));
    EXPECT_TRUE(field->clearButton()->isVisible());
    EXPECT_GT(field->textMargins().right(), 0) << "the text keeps clear of the button";
    QTest::mouseClick(field->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(field->clearButton()->isVisible());

    // Still editing, the field would rightly show the button in the next mode, and the last check
    // would fail.
    field->clearFocus();  // the click began editing
    field->setClearButtonMode(TextField::ViewMode::WhileEditing);
    field->setText(QStringLiteral("robot"));
    EXPECT_FALSE(field->clearButton()->isVisible()) << "only while editing";
}

TEST_F(TextFields, TheAutoSizeFieldShrinksItsPlaceholderToHalfAtMost) {
    QWidget window;
    auto* field = new AutoSizeTextField;
    field->setFont(TrovFont::regularTrovFontOfSize(20));
    field->setPlaceholderText(QStringLiteral("A placeholder a little too long to fit"));
    showIn(window, *field, false);
    EXPECT_TRUE(field->adjustsFontSizeToFitWidth());
    EXPECT_DOUBLE_EQ(field->minimumScaleFactor(), 0.5);
    // The floor is half of the 20-point font, so the size has to land from 10 up to, but not
    // including, 20.
    const double size = field->displayedPointSize();
    EXPECT_LT(size, 20);
    EXPECT_GE(size, 10);
    // Measured on a copy, since the field's own font stays at 20 points and only the drawn size
    // shrinks.
    QFont shrunk = field->font();
    shrunk.setPointSizeF(size);
    EXPECT_LE(QFontMetricsF(shrunk).horizontalAdvance(field->placeholderText()), field->textRect().width());
    test::screenshot(window, QStringLiteral("auto-size-text-field"));

    // Far too narrow for the placeholder even at half size, so the size stops at 10 and the text
    // may overflow.
    field->resize(60, 40);
    EXPECT_DOUBLE_EQ(field->displayedPointSize(), 10) << "never below half";
    // Once there is text it is what gets measured, not the placeholder, so the size returns to 20
    // at the same width of 60.
    field->setText(QStringLiteral("ok"));
    EXPECT_DOUBLE_EQ(field->displayedPointSize(), 20) << "a text that fits keeps its size";
}

// The tinted clear button draws the field's tint; the plain one stays grey.
TEST_F(TextFields, TheTintClearFieldsButtonTakesTheTint) {
    QWidget window;
    auto* field = new TintClearTextField;
    field->setTintColor(QColor(TrovColor::quevRed()));
    field->setClearButtonMode(TextField::ViewMode::Always);
    // The button is hidden in an empty field, and the screenshot below needs it drawn.
    field->setText(QStringLiteral("teacher@example.org"));
    showIn(window, *field, false);
    const Image image = field->clearButton()->imageForState(Button::Normal);
    ASSERT_FALSE(image.isNull());
    // A template image is drawn in the button's tint instead of its own colours, which is how the
    // field's tint gets to the screen.
    EXPECT_EQ(image.renderingMode(), Image::RenderingMode::AlwaysTemplate);
    EXPECT_EQ(field->clearButton()->tintColor(), QColor(TrovColor::quevRed()));

    const QImage shot = test::screenshot(window, QStringLiteral("tint-clear-text-field"));
    // The button's geometry is relative to the field and the screenshot covers the window, so the
    // field's position is added.
    const QRect button = field->clearButton()->geometry().translated(field->pos());
    // Left of the cross's middle lies the filled circle.
    const QPoint ring = button.center() - QPoint(button.width() / 3, 0);
    EXPECT_TRUE(test::colorNear(test::pixel(shot, ring), TrovColor::quevRed(), 40)) << test::pixel(shot, ring).name().toStdString();

    TextField plain;
    EXPECT_NE(plain.clearButton()->tintColor(), QColor(TrovColor::quevRed()));
}

TEST_F(TextFields, WithoutTheImageTheClearButtonShowsNone) {
    QTemporaryDir empty;
    // Has to come before the field is created, so that its image is looked up in the empty
    // directory.
    Resources::use(empty.path());
    TintClearTextField field;
    field.layoutIfNeeded();
    EXPECT_TRUE(field.clearButton()->imageForState(Button::Normal).isNull());
}

TEST_F(TextFields, SecureEntryAndPlaceholderColour) {
    TextField field;
    field.setSecureTextEntry(true);
    field.setText(QStringLiteral("secret"));
    EXPECT_TRUE(field.isSecureTextEntry());
    // Only the displayed text is masked; text() still returns what was set.
    EXPECT_NE(field.displayText(), QStringLiteral("secret"));
    // One call sets both the placeholder's text and its colour, and each is read back through its
    // own getter.
    field.setAttributedPlaceholder(QStringLiteral("Password"), QColor(TrovColor::quevPlaceholderText()));
    EXPECT_EQ(field.placeholderText(), QStringLiteral("Password"));
    EXPECT_EQ(field.placeholderColor(), QColor(TrovColor::quevPlaceholderText()));
}

}  // namespace
}  // namespace kuldar
