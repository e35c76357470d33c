/*
 * Works out the rectangles and outer size of a toast without touching a widget or painter.
 * compute() places the image, measures title and message in the room to its right, gives both
 * texts one width, centres them against a taller image and takes the outer size from the result.
 * An absent part stays an empty rectangle, which the later steps test for.
 */
#include "app/ui/kit/toast/ToastLayout.h"

#include <QFontMetrics>

#include <algorithm>

namespace kuldar {

namespace {
QSize textSize(const QString& text, const QFont& font, Qt::Alignment alignment, QSize room) {
    if (text.isEmpty() || room.width() <= 0 || room.height() <= 0) return {};
    const QRect bounds = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), room), int(alignment) | Qt::TextWordWrap, text);
    // A long word or too many lines can make the measured bounds larger than the room, so they are
    // cut back to it.
    return bounds.size().boundedTo(room);
}

// Texts shorter than the image stand in the middle of its height, as one block, rather than
// hanging from its top edge.
void centreTextsBesideImage(ToastLayout& layout) {
    // Uniting with a null rectangle yields the other one, so a single text is centred by the same
    // sum.
    const QRect texts = layout.title | layout.message;
    if (layout.image.isEmpty() || texts.isEmpty() || texts.height() >= layout.image.height()) return;
    // An image 80 high at top 10 and texts 40 high at top 10 give a shift of 10 + 20 - 10 = 20, so
    // the texts start at 30.
    const int shift = layout.image.top() + (layout.image.height() - texts.height()) / 2 - texts.top();
    layout.title.translate(0, layout.title.isEmpty() ? 0 : shift);
    layout.message.translate(0, layout.message.isEmpty() ? 0 : shift);
}
}  // namespace

ToastLayout ToastLayout::compute(const QString& message, const QString& title, bool hasImage, const ToastStyle& style,
                                 QSize window) {
    const int hPad = style.horizontalPadding;
    const int vPad = style.verticalPadding;
    const QSize wrapper(static_cast<int>(window.width() * style.maxWidthPercentage),
                        static_cast<int>(window.height() * style.maxHeightPercentage));
    ToastLayout layout;
    if (hasImage) layout.image = QRect(QPoint(hPad, vPad), style.imageSize);
    // QRect::right() is the last column inside, hence the + 1: an image 80 wide with padding 10
    // ends at 89 and the text starts at 100.
    const int textLeft = hasImage ? layout.image.right() + 1 + hPad : hPad;
    const QSize room(wrapper.width() - textLeft - hPad, wrapper.height() - 2 * vPad);

    const QSize titleSize = textSize(title, style.titleFont, style.titleAlignment, room);
    if (!titleSize.isEmpty()) layout.title = QRect(QPoint(textLeft, vPad), titleSize);
    const int messageTop = titleSize.isEmpty() ? vPad : layout.title.bottom() + 1 + vPad;
    // The message gets what the title and the gap leave: a title 20 high with padding 10 puts
    // messageTop at 40 and takes 30 off the height.
    const QSize messageSize =
        textSize(message, style.messageFont, style.messageAlignment, QSize(room.width(), room.height() - (messageTop - vPad)));
    if (!messageSize.isEmpty()) layout.message = QRect(QPoint(textLeft, messageTop), messageSize);

    // Both texts take the wider one's width, so that their alignments line up.
    const int textWidth = std::max(titleSize.width(), messageSize.width());
    if (!layout.title.isEmpty()) layout.title.setWidth(textWidth);
    if (!layout.message.isEmpty()) layout.message.setWidth(textWidth);
    centreTextsBesideImage(layout);
    const int right = std::max({layout.image.isEmpty() ? 0 : layout.image.right() + 1, textLeft + textWidth});
    const int bottom = std::max({layout.image.isEmpty() ? 0 : layout.image.bottom() + 1,
                                 layout.title.isEmpty() ? 0 : layout.title.bottom() + 1,
                                 layout.message.isEmpty() ? 0 : layout.message.bottom() + 1});
    // Image 80 by 80, texts 120 wide and no taller than it, padding 10: 230 by 100.
    layout.size = QSize(right + hPad, bottom + vPad);
    return layout;
}

}  // namespace kuldar
