#pragma once

#include <QString>
#include <QWidget>

namespace kuldar {

// Activity mode's display-mode control: a track picture with a thumb picture the user drags or
// clicks along it. Dragging reports the released position, a click the clicked point, both as a
// value from the lower to the upper limit; the screen settles the value on a mode.
class ActivityDisplayModeSlider : public QWidget {
    Q_OBJECT
public:
    static constexpr int thumbSize = 36;

    explicit ActivityDisplayModeSlider(QWidget* parent = nullptr);

    double value() const { return value_; }
    void setValue(double value);
    int lowerLimit() const { return 0; }
    int upperLimit() const { return 2; }
    QString thumbImageName() const { return thumbImageName_; }
    void setThumbImageName(const QString& name);
    QString trackImageName() const { return trackImageName_; }
    void setTrackImageName(const QString& name);
    // Whether it takes clicks and drags.
    bool takesInput() const { return takesInput_; }
    void setTakesInput(bool takes);

    // The value at x points from the track's left edge.
    double valueAt(double x) const;
    QSize sizeHint() const override { return {150, thumbSize}; }

signals:
    void slid(double value);
    void tapped(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double value_ = 0;
    QString thumbImageName_;
    QString trackImageName_;
    bool takesInput_ = true;
    bool dragging_ = false;
    bool moved_ = false;
};

}  // namespace kuldar
