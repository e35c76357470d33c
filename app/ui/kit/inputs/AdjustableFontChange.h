#pragma once

#include <QFont>

#include <functional>

class QWidget;

namespace kuldar {

// How the adjustable-font views change their text's size: after the caller's current work (a
// cell finishing its configuration), on the next turn of the main queue, and not at all when the
// view is gone by then.
class AdjustableFontChange {
public:
    static void queue(QWidget* view, std::function<void(QWidget*)> change);
    // The font at `size`; a size of 0 or less leaves it as it is (Qt has no such size).
    static QFont withSize(QFont font, double size);
};

}  // namespace kuldar
