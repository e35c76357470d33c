/*
 * Gives the signature field its placeholder text and colour. awakeFromNib uses the field view
 * unchecked, so setTextFieldView has to be called before it.
 */
#include "app/ui/kit/cells/SignatureTableViewCell.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/BorderedTextFieldView.h"
#include "app/ui/kit/inputs/TextField.h"

namespace kuldar {

void SignatureTableViewCell::awakeFromNib() {
    textFieldView_->textField()->setAttributedPlaceholder(
        Macros::trovString(QStringLiteral("Your Signature*"), QStringLiteral("Your Signature field placeholder")),
        QColor(TrovColor::quevPlaceholderText()));
}

}  // namespace kuldar
