#include "app/ui/kit/inputs/BorderedTextField.h"

#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace kuldar {

namespace {
// QLineEdit keeps this much room between its contents' edges and the text.
constexpr int lineEditHorizontalMargin = 2;
}  // namespace

QRect BorderedTextField::textRectForBounds(const QRect& bounds) {
    return bounds.adjusted(horizontalInset, 0, -horizontalInset, 0);
}

QRect BorderedTextField::editingRectForBounds(const QRect& bounds) {
    return bounds.adjusted(horizontalInset, 0, -editingTrailingInset, 0);
}

// The side views and the clear button keep their room; the insets only ever widen it.
void BorderedTextField::layoutSubviews() {
    TextField::layoutSubviews();
    const QRect wanted = isEditing() ? editingRectForBounds(rect()) : textRectForBounds(rect());
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins kept = textMargins();
    const int left = std::max(kept.left(), wanted.left() - contents.left() - lineEditHorizontalMargin);
    const int right = std::max(kept.right(), contents.right() - wanted.right() - lineEditHorizontalMargin);
    setTextMargins(left, kept.top(), right, kept.bottom());
}

}  // namespace kuldar
