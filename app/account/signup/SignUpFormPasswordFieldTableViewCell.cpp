#include "app/account/signup/SignUpFormPasswordFieldTableViewCell.h"

#include "app/ui/kit/inputs/TextFieldPaddingView.h"

namespace kuldar {

void SignUpFormPasswordFieldTableViewCell::awakeFromNib() { TextFieldPaddingView::enablePasswordToggle(passwordField_); }

}  // namespace kuldar
