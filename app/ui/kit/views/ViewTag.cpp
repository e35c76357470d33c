/*
 * Keeps the number in a Qt property; a null view reads as 0, but setting needs a view.
 */
#include "app/ui/kit/views/ViewTag.h"

#include <QWidget>

namespace kuldar {

namespace {
const char* const tagProperty = "tag";
}  // namespace

int ViewTag::of(const QWidget* view) { return view ? view->property(tagProperty).toInt() : 0; }

void ViewTag::set(QWidget* view, int tag) { view->setProperty(tagProperty, tag); }

}  // namespace kuldar
