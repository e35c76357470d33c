#pragma once

#include <QWidget>

namespace kuldar {

// The panel of the firmware update screen that fills with the update's progress: from the bottom
// up, in quevBlue, over the view's own background.
class FirmwareFillView : public QWidget {
    Q_OBJECT
public:
    explicit FirmwareFillView(QWidget* parent = nullptr);

    // 0 to 1; the view is marked for redrawing by whoever sets it.
    double progress() const { return progress_; }
    void setProgress(double progress) { progress_ = progress; }

    // The filled part of the rectangle r for the progress: its lower (1 - empty share) part.
    static QRectF filledRect(const QRectF& r, double progress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double progress_ = 0;
};

}  // namespace kuldar
