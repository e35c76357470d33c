#pragma once

#include <QSizeF>

class QWidget;

namespace kuldar {

// The size of the content cards that collection screens lay out in rows: as many cards of about
// the target width as fit (at least the minimum), 5 points between neighbours and 20 in all
// beside them, each as high as it is wide plus 40 and the extra height.
class ContentCellSize {
public:
    // 256, growing by 100 for each whole time the window's width holds the width of eight columns.
    static double defaultContentCellTargetWidth();
    static double defaultContentCellTargetWidth(double windowWidth);
    static QSizeF contentCellSizeWithSize(const QSizeF& available, double targetWidth, unsigned minimumCellCount,
                                          double additionalHeight = 0);
    // For the size of the view.
    static QSizeF contentCellSize(const QWidget& view, double targetWidth, unsigned minimumCellCount,
                                  double additionalHeight = 0);
};

}  // namespace kuldar
