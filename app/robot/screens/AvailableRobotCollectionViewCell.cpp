/*
 * Adds signal bars to the base card. A new reading is turned into an image name and stored, and
 * applyLook draws from that name, so the bars can be repainted without a fresh reading.
 */
#include "app/robot/screens/AvailableRobotCollectionViewCell.h"

#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewTint.h"

#include <QHBoxLayout>

namespace kuldar {

namespace {
constexpr int signalSide = 28;
}  // namespace

AvailableRobotCollectionViewCell::AvailableRobotCollectionViewCell(QWidget* parent)
    : ChooseRobotConnectionCollectionViewCell(parent) {
    signalStrengthImageView_ = new ImageView({}, row());
    signalStrengthImageView_->setObjectName(QStringLiteral("signalStrengthImageView"));
    signalStrengthImageView_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    signalStrengthImageView_->setFixedSize(signalSide, signalSide);
    // The cast requires the base class to lay out its row with a QHBoxLayout.
    static_cast<QHBoxLayout*>(row()->layout())->addWidget(signalStrengthImageView_);
}

void AvailableRobotCollectionViewCell::setupWithRootImageName(const QString& imageName, const QString& robotName,
                                                              std::int64_t rssi, const RobotSignalStrength& thresholds) {
    ChooseRobotConnectionCollectionViewCell::setupWithRootImageName(imageName, robotName);
    // Stored before setRssi, which picks the image from them; later calls of setRssi reuse them.
    signalStrengthValues_ = thresholds;
    setRssi(rssi);
}

QString AvailableRobotCollectionViewCell::signalImageNameFor(std::int64_t rssi, const RobotSignalStrength& thresholds) {
    // The comparisons are strict, so a reading equal to a threshold falls to the next test: with
    // full at -50, -49 gives signal_full while -50 goes on to be compared with high.
    if (rssi > thresholds.full) return QStringLiteral("signal_full");
    if (rssi > thresholds.high) return QStringLiteral("signal_3");
    if (rssi > thresholds.medium) return QStringLiteral("signal_2");
    if (rssi > thresholds.low) return QStringLiteral("signal_1");
    return QStringLiteral("signal_0");
}

void AvailableRobotCollectionViewCell::setRssi(std::int64_t rssi) {
    signalImageName_ = signalImageNameFor(rssi, signalStrengthValues_);
    applyLook();
}

// The bars follow the caption's colour: white on the highlighted card, dark otherwise.
void AvailableRobotCollectionViewCell::applyLook() {
    // The base runs first so that the tint below reads the caption's palette after any change made
    // there.
    ChooseRobotConnectionCollectionViewCell::applyLook();
    if (!signalStrengthImageView_ || signalImageName_.isEmpty()) return;
    Image bars = ImageColor::bundledImageNamed(signalImageName_).withRenderingMode(Image::RenderingMode::AlwaysTemplate);
    // The flipped picture is a new Image made from the pixels, so its template mode has to be set
    // again.
    if (layoutDirection() == Qt::RightToLeft && !bars.isNull())
        bars = Image(bars.pixels(), bars.scale(), Image::Orientation::UpMirrored).withRenderingMode(Image::RenderingMode::AlwaysTemplate);
    signalStrengthImageView_->setImage(bars);
    ViewTint::set(signalStrengthImageView_, robotName()->palette().color(QPalette::WindowText));
}

}  // namespace kuldar
