#pragma once

#include "app/content/robots/RobotSignalStrength.h"
#include "app/robot/screens/ChooseRobotConnectionCollectionViewCell.h"

#include <cstdint>

namespace kuldar {

// A robot found nearby: the model's tile with the robot's name and signal bars on the trailing
// side, mirrored in right-to-left layouts.
class AvailableRobotCollectionViewCell : public ChooseRobotConnectionCollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("availableRobotCell");

    explicit AvailableRobotCollectionViewCell(QWidget* parent = nullptr);

    // The base tile, then the signal drawn against the thresholds (those of the model the user
    // chose to look for).
    void setupWithRootImageName(const QString& imageName, const QString& robotName, std::int64_t rssi,
                                const RobotSignalStrength& thresholds);
    void setRssi(std::int64_t rssi);

    const RobotSignalStrength& signalStrengthValues() const { return signalStrengthValues_; }
    ImageView* signalStrengthImageView() const { return signalStrengthImageView_; }
    const QString& signalImageName() const { return signalImageName_; }

    // "signal_full" above full, "signal_3" above high, "signal_2" above medium, "signal_1" above
    // low, else "signal_0".
    static QString signalImageNameFor(std::int64_t rssi, const RobotSignalStrength& thresholds);

protected:
    void applyLook() override;

private:
    QPointer<ImageView> signalStrengthImageView_;
    RobotSignalStrength signalStrengthValues_;
    QString signalImageName_;
};

}  // namespace kuldar
