#pragma once

#include <QWidget>

namespace kuldar {

// The box a step's picture or video preview fills: it asks the row for the width it is given,
// never for the picture's own (the centred row gives an item the width it asks for), and holds its
// cell to no minimum width.
class StepMediaBox : public QWidget {
public:
    using QWidget::QWidget;

    void setBoxWidth(int width);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int boxWidth_ = 0;
};

}  // namespace kuldar
