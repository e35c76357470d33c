#include "app/ui/kit/inputs/TextFieldPaddingView.h"

#include "app/ui/kit/inputs/TextField.h"

#include <cmath>

namespace kuldar {

namespace {

// A view of the width and no height: it only takes room.
QWidget* paddingView(double width) {
    auto* view = new QWidget;
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->resize(int(std::lround(width)), 0);
    return view;
}

}  // namespace

void TextFieldPaddingView::addLeftPaddingViewWithWidth(TextField* field, double width) {
    field->setLeftView(paddingView(width));
    field->setLeftViewMode(TextField::ViewMode::Always);
}

void TextFieldPaddingView::addRightPaddingViewWithWidth(TextField* field, double width) {
    field->setRightView(paddingView(width));
    field->setRightViewMode(TextField::ViewMode::Always);
}

void TextFieldPaddingView::addLeftRightPaddingView(TextField* field) {
    addLeftPaddingView(field);
    addRightPaddingView(field);
}

}  // namespace kuldar
