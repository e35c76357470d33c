/*
 * Stateless arithmetic for a horizontal pager, turning offsets and distances into page numbers,
 * fades, sizes and button visibility.
 */
#include "app/drive/screens/LivePagerGeometry.h"

#include <algorithm>
#include <cmath>

namespace kuldar::LivePagerGeometry {

double spacing(bool regularWidth) { return regularWidth ? 100 : 20; }

int currentPage(double offset, double width, int pageCount) {
    if (pageCount <= 0 || width <= 0) return 0;
    const int page = static_cast<int>(std::floor(offset / width + 0.5));
    return std::clamp(page, 0, pageCount - 1);
}

double calculateNewValue(double value, double inMax, double outMax, double inMin, double outMin) {
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

PageLook pageLook(double distance) {
    const double d = std::clamp(distance, 0.0, 1.0);
    return {1 - calculateNewValue(d, 1, 1, 0.5, 0), calculateNewValue(std::abs(1 - d), 1, 1, 0.5, 0.9)};
}

double maximumOffset(double width, int pageCount) { return width * std::max(0, pageCount - 1); }
bool previousHidden(double offset) { return offset <= 0; }
bool nextHidden(double offset, double width, int pageCount) { return offset >= maximumOffset(width, pageCount); }

}  // namespace kuldar::LivePagerGeometry
