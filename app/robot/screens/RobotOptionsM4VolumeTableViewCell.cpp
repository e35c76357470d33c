/*
 * Shows a titled volume slider and sends each change to the robot manager as it happens, while
 * dragging too. Configuring the row sets the slider silently, so only later movements reach the
 * robot.
 */
#include "app/robot/screens/RobotOptionsM4VolumeTableViewCell.h"

#include "app/robot/RobotManager.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace kuldar {

RobotOptionsM4VolumeTableViewCell::RobotOptionsM4VolumeTableViewCell(RobotManager& robotManager, QWidget* parent)
    : RobotOptionsTableViewCell(robotManager, parent) {
    title_ = new QLabel(cardContent());
    title_->setObjectName(QStringLiteral("title"));
    title_->setFont(TrovFont::boldTitleTrovFontOfSize(16));
    cardLayout()->addWidget(title_);
    volumeSlider_ = new QSlider(Qt::Horizontal, cardContent());
    volumeSlider_->setObjectName(QStringLiteral("volumeSlider"));
    volumeSlider_->setRange(0, maximumVolume);
    cardLayout()->addWidget(volumeSlider_);
    connect(volumeSlider_, &QSlider::valueChanged, this, [this](int value) { sliderValueChanged(value); });
}

void RobotOptionsM4VolumeTableViewCell::configureWithTitle(const QString& text, unsigned volume) {
    title_->setText(text);
    // Showing the stored volume is no change of the user's.
    const QSignalBlocker quiet(volumeSlider_);
    // Limited while still unsigned, so a huge stored value becomes maximumVolume rather than
    // turning negative in the conversion to int.
    volumeSlider_->setValue(int(std::min(volume, unsigned(maximumVolume))));
}

// Zero and below give 0, since a negative double must not be converted to unsigned; a fraction is
// cut off, so 7.9 gives 7.
void RobotOptionsM4VolumeTableViewCell::sliderValueChanged(double value) {
    robotManager().setRobotAudioVolumeSettings(value <= 0 ? 0u : unsigned(value));
}

}  // namespace kuldar
