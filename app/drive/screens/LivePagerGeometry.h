#pragma once

namespace kuldar {

// The live sensor pager's arithmetic: page spacing, which page is on screen, how neighbours fade
// and shrink, and when the page buttons hide. Pages are one pager width apart.
namespace LivePagerGeometry {

double spacing(bool regularWidth);

// round(offset / width), halves up, within the pages; 0 for an empty or zero-width pager.
int currentPage(double offset, double width, int pageCount);

// The linear map the effects use: (v - inMin) * (outMax - outMin) / (inMax - inMin) + outMin.
double calculateNewValue(double value, double inMax, double outMax, double inMin, double outMin);

struct PageLook {
    double alpha = 1;
    double scale = 1;
};

// A page whose centre is `distance` page widths from the pager's centre (clamped to 0…1).
PageLook pageLook(double distance);

double maximumOffset(double width, int pageCount);
bool previousHidden(double offset);
bool nextHidden(double offset, double width, int pageCount);

}  // namespace LivePagerGeometry

}  // namespace kuldar
