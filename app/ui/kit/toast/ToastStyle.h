#pragma once

#include <QColor>
#include <QFont>
#include <QSize>

namespace kuldar {

// How toasts look; one shared style (ToastManager) serves every toast that names none.
struct ToastStyle {
    QColor backgroundColor = QColor(0, 0, 0, 204);
    QColor titleColor = QColor(Qt::white);
    QColor messageColor = QColor(Qt::white);
    QFont titleFont = defaultFont(true);
    QFont messageFont = defaultFont(false);
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    Qt::Alignment messageAlignment = Qt::AlignLeft;
    double maxWidthPercentage = 0.8;   // of the window's width
    double maxHeightPercentage = 0.8;  // of the window's height
    int horizontalPadding = 10;
    int verticalPadding = 10;
    int cornerRadius = 10;
    QSize imageSize = QSize(80, 80);
    double fadeDuration = 0.2;  // seconds, in and out

    static QFont defaultFont(bool bold);
};

}  // namespace kuldar
