#include "app/drive/charts/ChartColors.h"

#include "app/ui/kit/base/TrovColor.h"

namespace kuldar {

QColor ChartColors::textColor() {
    if (const auto color = TrovColor::filterCellTitleColor()) return color->toQColor();
    return TrovColor::quevBlack().toQColor();
}

}  // namespace kuldar
