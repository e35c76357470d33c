/*
 * Constructs the text field by handing its parent to TextField.
 */
#include "app/ui/kit/inputs/AdjustableFontTextField.h"

namespace kuldar {

AdjustableFontTextField::AdjustableFontTextField(QWidget* parent) : TextField(parent) {}

}  // namespace kuldar
