#pragma once

#include "app/ui/kit/cells/CollectionViewCell.h"

#include "app/ui/kit/views/ImageView.h"

#include <QLabel>
#include <QPointer>

namespace kuldar {

class RobotModel;

// One robot model that a content item works with: the model's picture in the colour that reads
// on the cell's style, and its name.
class SupportedRobotCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    explicit SupportedRobotCollectionViewCell(QWidget* parent = nullptr);

    void configureForRobot(const RobotModel& robot);

    ImageView* robotImage() const { return robotImage_; }
    QLabel* robotNameLabel() const { return robotNameLabel_; }

private:
    QPointer<ImageView> robotImage_;
    QPointer<QLabel> robotNameLabel_;
};

}  // namespace kuldar
