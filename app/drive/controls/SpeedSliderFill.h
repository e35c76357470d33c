#pragma once

#include <QPainterPath>
#include <QWidget>

namespace kuldar {

// The speed slider's picture: a pale quarter-disc track with the coloured fill shown through the
// swept mask.
class SpeedSliderFill : public QWidget {
public:
    explicit SpeedSliderFill(QWidget* parent = nullptr);

    const QPainterPath& mask() const { return mask_; }
    void setMask(QPainterPath mask);

protected:
    // A named fill follows the window's interface style.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPainterPath mask_;
};

}  // namespace kuldar
