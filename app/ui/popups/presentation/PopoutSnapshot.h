#pragma once

#include "app/ui/popups/presentation/PopoutGeometry.h"

#include <QPixmap>
#include <QWidget>

namespace kuldar {

// A picture of a card drawn at a pose while the card pops out or back in: widgets cannot be
// scaled, so the card itself stays hidden at its frame until the motion ends.
class PopoutSnapshot : public QWidget {
    Q_OBJECT
public:
    PopoutSnapshot(QWidget* container, QPixmap picture, QSize cardSize);

    void setPose(const PopoutPose& pose);
    const PopoutPose& pose() const { return pose_; }
    // Where the picture is drawn now, in the container's coordinates.
    QRectF drawnRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QSizeF cardSize_;
    PopoutPose pose_;
};

}  // namespace kuldar
