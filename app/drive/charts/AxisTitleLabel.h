#pragma once

#include <QWidget>

namespace kuldar {

// The title of a chart axis: one centred line in the light font at 12 points, in the charts'
// text colour. The y axis's title is turned a quarter to the left, so it reads from bottom to top.
class AxisTitleLabel : public QWidget {
    Q_OBJECT
public:
    explicit AxisTitleLabel(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    bool isRotatedUpward() const { return rotatedUpward_; }
    void setRotatedUpward(bool rotated);
    QColor textColor() const { return color_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor color_;
    bool rotatedUpward_ = false;
};

}  // namespace kuldar
