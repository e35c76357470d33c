#pragma once

#include <QMarginsF>

namespace kuldar {

// Insets in points, in the order the application's layouts give them: top, left, bottom, right.
// Negative values move an edge outwards.
struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    QMarginsF toMargins() const { return QMarginsF(left, top, right, bottom); }
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

}  // namespace kuldar
