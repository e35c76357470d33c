#pragma once

#include "app/ui/kit/toast/ToastStyle.h"

#include <QRect>
#include <QString>

namespace kuldar {

// The size of a toast and where its image, title and message stand in it: the image on the
// left, title above message on its right, the texts wrapped to fit the style's share of the
// window and, when the image is taller, centred as one block against it. Parts that are absent
// take no room.
struct ToastLayout {
    QSize size;
    QRect image;
    QRect title;
    QRect message;

    static ToastLayout compute(const QString& message, const QString& title, bool hasImage, const ToastStyle& style,
                               QSize window);
};

}  // namespace kuldar
