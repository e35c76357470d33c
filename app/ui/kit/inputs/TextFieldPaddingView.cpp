/*
 * Fills the side slots of a TextField with blank spacers or with an eye button that switches
 * secure entry. Each helper creates a widget, hands it to the field, which then owns it, and sets
 * that side's mode to Always. A right spacer and the eye button compete for the same slot, so the
 * later call deletes the earlier widget.
 */
#include "app/ui/kit/inputs/TextFieldPaddingView.h"

#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"

#include <cmath>

namespace kuldar {

namespace {

// A view of the width and no height: it only takes room.
QWidget* paddingView(double width) {
    auto* view = new QWidget;
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Height 0 will do because the field reserves only the width; 14.6 becomes 15.
    view->resize(int(std::lround(width)), 0);
    return view;
}

// Drawn in the field's tint, as the system's symbols are.
void showEyeFor(Button* toggle, bool secure) {
    const QString name = secure ? TextFieldPaddingView::hiddenTextImageName : TextFieldPaddingView::shownTextImageName;
    const Image image = ImageColor::bundledImageNamed(name);
    toggle->setImage(image.isNull() ? Image() : ImageColor::templateImage(image), Button::Normal);
}

}  // namespace

void TextFieldPaddingView::addLeftPaddingViewWithWidth(TextField* field, double width) {
    field->setLeftView(paddingView(width));
    field->setLeftViewMode(TextField::ViewMode::Always);
}

void TextFieldPaddingView::addRightPaddingViewWithWidth(TextField* field, double width) {
    field->setRightView(paddingView(width));
    field->setRightViewMode(TextField::ViewMode::Always);
}

void TextFieldPaddingView::addLeftRightPaddingView(TextField* field) {
    addLeftPaddingView(field);
    addRightPaddingView(field);
}

void TextFieldPaddingView::enablePasswordToggle(TextField* field) {
    auto* toggle = new Button;
    toggle->setObjectName(QStringLiteral("passwordToggle"));
    toggle->setFocusPolicy(Qt::NoFocus);
    toggle->setCursor(Qt::ArrowCursor);
    const int side = int(std::lround(passwordToggleSide));
    toggle->resize(side, side);
    showEyeFor(toggle, field->isSecureTextEntry());
    // With the field as context the connection ends when the field goes, and the captured toggle
    // is the sender itself, so it exists whenever this runs.
    QObject::connect(toggle, &Button::clicked, field, [field, toggle] { togglePasswordView(field, toggle); });
    field->setRightView(toggle);
    field->setRightViewMode(TextField::ViewMode::Always);
}

void TextFieldPaddingView::togglePasswordView(TextField* field, Button* toggle) {
    field->setSecureTextEntry(!field->isSecureTextEntry());
    // The state is read back from the field, so the image follows the actual echo mode.
    showEyeFor(toggle, field->isSecureTextEntry());
}

}  // namespace kuldar
