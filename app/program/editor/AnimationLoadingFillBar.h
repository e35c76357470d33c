#pragma once

#include <QWidget>

namespace kuldar {

// The animation saving panel's bar: a rounded track that fills from the leading side in
// quevBlue by `progress` (0 to 1).
class AnimationLoadingFillBar : public QWidget {
    Q_OBJECT
public:
    explicit AnimationLoadingFillBar(QWidget* parent = nullptr);

    double progress() const { return progress_; }
    // Kept within 0 to 1 (not a number: 0); the bar is redrawn.
    void setProgress(double progress);
    // The filled part as drawn now.
    QRectF filledRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double progress_ = 0;
};

}  // namespace kuldar
