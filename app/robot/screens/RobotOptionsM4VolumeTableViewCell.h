#pragma once

#include "app/robot/screens/RobotOptionsTableViewCell.h"

#include <QPointer>
#include <QSlider>
#include <QString>

class QLabel;

namespace kuldar {

// The volume row of the two dome-head droids: every move of the slider sets the robot's volume.
class RobotOptionsM4VolumeTableViewCell : public RobotOptionsTableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("robotOptionsM4VolumeCellIdentifier");
    static constexpr int maximumVolume = 255;

    explicit RobotOptionsM4VolumeTableViewCell(RobotManager& robotManager, QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    QSlider* volumeSlider() const { return volumeSlider_; }

    void configureWithTitle(const QString& text, unsigned volume);
    // The value cut toward zero.
    void sliderValueChanged(double value);

private:
    QPointer<QLabel> title_;
    QPointer<QSlider> volumeSlider_;
};

}  // namespace kuldar
