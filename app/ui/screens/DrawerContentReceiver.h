#pragma once

#include <QVariant>

namespace kuldar {

// A details screen at the top of a drawer the main screens open: it takes what the segue's
// sender carried (an activity or started activity, a program).
class DrawerContentReceiver {
public:
    virtual ~DrawerContentReceiver() = default;
    virtual void setDrawerContent(const QVariant& content) = 0;
};

}  // namespace kuldar
