/*
 * Runs the colour cycle as a chain of delayed steps: showColor() lights one colour and schedules
 * turnLightsOff(), which darkens the robot and schedules the next index, until an index past the
 * last swatch leads back to 0. Each step checks isHalted() when it runs, so a halted chain ends by
 * not scheduling a successor. The swatch widgets themselves serve as the colour list: their number
 * and backgrounds decide what is shown and sent.
 */
#include "app/robot/screens/FindRobotLedColorView.h"

#include "app/account/SettingsModel.h"
#include "app/platform/StringFormat.h"
#include "app/robot/RobotManager.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "link/platform/MainQueue.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kuldar {

namespace {

constexpr int markerSize = 18;

// An upward triangle that points at the lit swatch.
QPixmap markerPicture(const QColor& color) {
    // The pixmap has 36 by 36 real pixels, but its pixel ratio of 2 lets the path below use 18 by
    // 18 coordinates and stay sharp on dense screens.
    const qreal scale = 2;
    QPixmap picture(QSize(markerSize, markerSize) * scale);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(markerSize / 2.0, 2);
    path.lineTo(markerSize - 1, markerSize - 3);
    path.lineTo(1, markerSize - 3);
    path.closeSubpath();
    painter.fillPath(path, color);
    return picture;
}

}  // namespace

FindRobotLedColorView::FindRobotLedColorView(RobotManager& robotManager, const QString& robotName,
                                             const QList<FindRobotColor>& colors, QWidget* parent)
    : FindRobotSubView(robotManager, parent) {
    messageLabel()->setText(localizedFormat(QStringLiteral("Your connected %@ is cycling through these colors:"), {robotName}));
    colorStackView_ = new QWidget(this);
    colorStackView_->setObjectName(QStringLiteral("colorStackView"));
    auto* row = new QHBoxLayout(colorStackView_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);
    for (int index = 0; index < swatchCount && index < colors.size(); ++index) {
        auto* swatch = new QWidget(colorStackView_);
        swatch->setFixedSize(swatchSize, swatchSize);
        ViewQuadrilateral::setBackgroundColor(swatch, uiColor(colors.at(index)));
        ViewQuadrilateral::makeBordered(swatch, 1.0, TrovColor::quevLightGrayBordered().toQColor());
        row->addWidget(swatch);
    }
    contentLayout()->addWidget(colorStackView_, 0, Qt::AlignHCenter);
    indicatorRow_ = new QWidget(this);
    indicatorRow_->setFixedHeight(markerSize);
    onBrightImageView_ = new QLabel(indicatorRow_);
    onBrightImageView_->setObjectName(QStringLiteral("onBrightImageView"));
    onBrightImageView_->setFixedSize(markerSize, markerSize);
    onBrightImageView_->setPixmap(markerPicture(TrovColor::quevBlue()));
    contentLayout()->addWidget(indicatorRow_);
    // Comes last because showColor() reads its colour from the swatches and moves the marker, so
    // both must exist.
    showColor(0);
}

QList<QWidget*> FindRobotLedColorView::swatches() const {
    return colorStackView_ ? colorStackView_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)
                           : QList<QWidget*>();
}

void FindRobotLedColorView::togglePause() {
    FindRobotSubView::togglePause();
    if (!isPause()) showColor(0);
}

void FindRobotLedColorView::showColor(int index) {
    if (isHalted()) return;
    const QList<QWidget*> all = swatches();
    if (all.isEmpty()) return;
    if (index < all.size()) {
        moveIndicator(index);
        setRobotColor(ViewQuadrilateral::backgroundColor(all.at(index)));
        after(litTime, [this, index] { turnLightsOff(index); });
    } else {
        // With three swatches this branch is reached after 3 * (2.0 + 0.5) = 7.5 s, and the next
        // round begins at 9.5 s.
        after(litTime, [this] {
            showColor(0);
            moveIndicator(0);
        });
    }
}

void FindRobotLedColorView::turnLightsOff(int index) {
    if (isHalted()) return;
    robotManager().turnOffRobotLights();
    after(darkTime, [this, index] { showColor(index + 1); });
}

// When nothing can be sent, the cycle still goes on, as showColor() schedules its next step either
// way.
void FindRobotLedColorView::setRobotColor(const std::optional<QColor>& color) {
    if (isHalted() || !color) return;
    const std::shared_ptr<SettingsModel> settings = robotManager().accountSettings();
    if (!settings) return;
    robotManager().setRobotMainLED(TrovColor::fromQColor(*color).colorFromBrightness(settings->robotBrightness()), true);
}

void FindRobotLedColorView::moveIndicator(int index) {
    indicatorIndex_ = index;
    placeIndicator();
}

void FindRobotLedColorView::placeIndicator() {
    const QList<QWidget*> all = swatches();
    if (indicatorIndex_ < 0 || indicatorIndex_ >= all.size()) return;
    const QWidget* swatch = all.at(indicatorIndex_);
    // Swatch and marker have different parents, so the centre is taken in the panel's coordinates
    // and then made relative to the marker's row.
    const int centre = swatch->mapTo(this, swatch->rect().center()).x() - indicatorRow_->x();
    // QRect::center() rounds down, giving 27 for a swatch 56 wide, and the + 1 makes up for it: 27
    // - 9 + 1 = 19 leaves 19 free on both sides of the 18 wide marker.
    onBrightImageView_->move(centre - markerSize / 2 + 1, 0);
}

void FindRobotLedColorView::resizeEvent(QResizeEvent* event) {
    FindRobotSubView::resizeEvent(event);
    placeIndicator();
}

// The swatches may have had no final position when the constructor placed the marker, so it is
// placed again here.
void FindRobotLedColorView::showEvent(QShowEvent* event) {
    FindRobotSubView::showEvent(event);
    placeIndicator();
}

// The steps capture a plain `this`; the guarded pointer checked here is what keeps them from
// running on a deleted panel.
void FindRobotLedColorView::after(std::chrono::milliseconds delay, std::function<void()> step) {
    // A step that finds the panel gone does nothing, as a paused one does.
    MainQueue::shared().postAfter(delay, [self = QPointer<FindRobotLedColorView>(this), step = std::move(step)] {
        if (self) step();
    });
}

}  // namespace kuldar
