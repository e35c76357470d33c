#include "app/ui/kit/inputs/TintClearTextField.h"

#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"

namespace kuldar {

// Only the clear button: a button the caller put beside the text (a password toggle) keeps its
// own image.
void TintClearTextField::layoutSubviews() {
    TextField::layoutSubviews();
    const Image image = ImageColor::bundledImageNamed(clearImageName);
    clearButton()->setImage(image.isNull() ? Image() : ImageColor::templateImage(image), Button::Normal);
    // The template takes the field's tint, not the grey of the plain clear button.
    clearButton()->setTintColor(std::nullopt);
}

}  // namespace kuldar
