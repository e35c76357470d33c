#pragma once

#include <QColor>
#include <QFont>

namespace kuldar {

// The look and geometry of a PageMenu's tab bar. A menu width of 0 or less is the menu view's
// own width.
struct PageMenuOptions {
    QColor scrollMenuBackgroundColor = Qt::white;
    QColor selectionIndicatorColor = Qt::white;
    QColor selectedMenuItemLabelColor = Qt::white;
    QColor unselectedMenuItemLabelColor = Qt::lightGray;
    QColor bottomMenuHairlineColor = Qt::white;
    QFont menuItemFont;
    double menuHeight = 34;
    double menuWidth = 0;
    double menuMargin = 15;
    double selectionIndicatorHeight = 3;
    double menuItemWidth = 111;
    bool centerMenuItems = false;
    bool addBottomMenuHairline = true;
};

}  // namespace kuldar
