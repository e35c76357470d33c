#pragma once

#include <QWidget>

namespace kuldar {

// The cover a content list lays over itself while its search is open: light grey at half
// strength (a fifth in the dark style), its strength the view's alpha. Fully transparent it is
// hidden and lets every click through; a click on it while shown is a tap.
class FilterCoverView : public QWidget {
    Q_OBJECT
public:
    explicit FilterCoverView(QWidget* parent = nullptr);

    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    QColor coverColor() const;

signals:
    void tapped(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    double alpha_ = 0;
};

}  // namespace kuldar
