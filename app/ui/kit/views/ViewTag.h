#pragma once

class QWidget;

namespace kuldar {

// A view's tag: a whole number a form sets on its fields to tell them apart (0 when unset). It is
// the "tag" property, which the kit's form cells set too.
class ViewTag {
public:
    static int of(const QWidget* view);
    static void set(QWidget* view, int tag);
};

}  // namespace kuldar
