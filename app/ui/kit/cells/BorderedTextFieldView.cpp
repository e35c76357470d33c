/*
 * Once the base class has loaded the layout, puts the border, the rounded corners and the clear
 * background on the view itself, not on its field.
 */
#include "app/ui/kit/cells/BorderedTextFieldView.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

namespace kuldar {

void BorderedTextFieldView::loadXib() {
    BaseXibView::loadXib();
    ViewQuadrilateral::makeBordered(this, borderWidth, QColor(TrovColor::quevAzure()));
    ViewQuadrilateral::makeRounded(this, cornerRadius);
    ViewQuadrilateral::setBackgroundColor(this, QColor(Qt::transparent));
}

}  // namespace kuldar
