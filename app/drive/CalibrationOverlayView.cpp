/*
 * Turns a drag around a ring into headings for the robot being aimed. Mouse events become
 * touchesBegan, touchesMoved and touchesEnded; each move puts the dot on the ring, measures the
 * turn since referenceLocation_ and sends the heading. Touches act only once
 * startCalibratingWithCalibrationFrame or beginDragging has set the mode to 1. attachTo starts
 * calibration on the robot, and attached_ records that it still has to be ended when the overlay
 * leaves. For a Kest, animationStatus_ also decides whether the end of a drag ends aiming.
 */
#include "app/drive/CalibrationOverlayView.h"

#include "app/drive/AimGeometry.h"
#include "app/drive/CalibrationOverlayViewDelegate.h"
#include "app/drive/DriveRobot.h"
#include "app/drive/controls/RoundedShapeView.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/CircleView.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "link/platform/MainQueue.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <chrono>
#include <cmath>
#include <numbers>

namespace kuldar {

namespace {

using namespace std::chrono_literals;

// Serves twice: as the wait before a touch counts against a Kest's aim animation, and as the wait
// between resetting its matrix and deleting the overlay.
constexpr auto kestAnimationGate = 500ms;
constexpr int hintImageSide = 40;
// The hints' type, and the smallest it shrinks to so that both fit above the ring.
constexpr int hintFontSize = 14;
constexpr int smallestHintFontSize = 10;
// The models whose second hint speaks of the robot's back rather than its tail light.
constexpr int m4k4Type = 6;
constexpr int m4p7Type = 7;
// The models that show the classic robot's pictures.
constexpr int trovPlusType = 4;
constexpr int kestType = 9;
constexpr int classicType = 1;

QLabel* hintLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFont(TrovFont::regularTrovFontOfSize(hintFontSize));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLabel* hintImage(QWidget* parent) {
    auto* image = new QLabel(parent);
    image->setFixedSize(hintImageSide, hintImageSide);
    image->setAlignment(Qt::AlignCenter);
    return image;
}

// Asks for the picture by its lower-case name; a missing one leaves the label empty.
QPixmap hintPicture(const QString& name) {
    const Image image = ImageColor::bundledImageNamed(name.toLower());
    if (image.isNull()) return {};
    return image.pixmap().scaled(hintImageSide, hintImageSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

// The robot must not be null: it is asked for its type before the constructor ends, and used
// without a check from then on.
CalibrationOverlayView::CalibrationOverlayView(std::shared_ptr<DriveRobot> robot, QWidget* parent)
    : QWidget(parent), robot_(std::move(robot)) {
    setAttribute(Qt::WA_NoMousePropagation);
    hints_ = new QWidget(this);
    auto* grid = new QGridLayout(hints_);
    grid->setContentsMargins(8, 2, 8, 2);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(10);
    hintImage1_ = hintImage(hints_);
    hintLabel1_ = hintLabel(hints_);
    hintImage2_ = hintImage(hints_);
    hintLabel2_ = hintLabel(hints_);
    grid->addWidget(hintImage1_, 0, 0);
    grid->addWidget(hintLabel1_, 0, 1);
    grid->addWidget(hintImage2_, 1, 0);
    grid->addWidget(hintLabel2_, 1, 1);
    grid->setColumnStretch(1, 1);

    middleRing_ = new CircleView(this);
    ViewQuadrilateral::makeBordered(middleRing_, ringBorder, TrovColor::quevStudentLightBlue().toQColor());
    // Ring and dot let the mouse through, so presses on them arrive at the overlay in its own
    // coordinates.
    middleRing_->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* dot = new RoundedShapeView(this);
    dot->setOval(true);
    dot->setFill(TrovColor::quevBlue().toQColor());
    dot->resize(dotSide, dotSide);
    dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    dot_ = dot;

    calibrationMode_ = 0;
    displayForRobotType();
}

CalibrationOverlayView::~CalibrationOverlayView() {
    // An overlay that goes with its screen still on it ends aiming, as leaving the window does.
    if (attached_) robot_->endCalibration();
}

void CalibrationOverlayView::setDelegate(CalibrationOverlayViewDelegate* delegate, QObject* owner) {
    delegate_ = delegate;
    delegateOwner_ = owner;
}

// The delegate is called only while its owner is set, so setDelegate with a null owner silences
// it.
CalibrationOverlayViewDelegate* CalibrationOverlayView::liveDelegate() const {
    return delegateOwner_ ? delegate_ : nullptr;
}

void CalibrationOverlayView::displayForRobotType() {
    const int type = robot_->robotType();
    const RobotTypeDictionary* row = RobotTypeDictionary::robotTypeDictionaryForType(type);
    const QString name = row ? row->name() : QString();
    hintLabel1_->setText(localizedFormat(QStringLiteral("1. Place %@ on the ground."), {name}));
    const bool back = type == m4k4Type || type == m4p7Type;
    hintLabel2_->setText(localizedFormat(back ? QStringLiteral("2. Drag the aim ring until %@'s back faces you.")
                                              : QStringLiteral("2. Drag the aim ring until %@'s blue tail light faces you."),
                                         {name}));
    const RobotTypeDictionary* pictures = row;
    // An unknown type also falls back to the classic robot's pictures, with an empty name in the
    // hints.
    if (!row || type == trovPlusType || type == kestType) pictures = RobotTypeDictionary::robotTypeDictionaryForType(classicType);
    const QString stem = pictures ? pictures->imageName() : QString();
    hintImage1_->setPixmap(hintPicture(stem + QStringLiteral("_hint_1")));
    hintImage2_->setPixmap(hintPicture(stem + QStringLiteral("_hint_2")));
    // Before the first layout the hint band has no settled size to fit the text into;
    // layoutSubviews does the fitting then.
    if (validLayout_) fitHints();
}

void CalibrationOverlayView::startCalibratingWithCalibrationFrame(const QRectF& frame) {
    calibrationFrame_ = frame;
    calibrationMode_ = 1;
    layoutSubviews();
}

// The frame is in the overlay's coordinates, as touches are tested against it directly. The point
// becomes the zero from which the following turns are measured.
void CalibrationOverlayView::beginDragging(QPointF point, const QRectF& frame) {
    referenceLocation_ = point;
    calibrationFrame_ = frame;
    calibrationMode_ = 1;
    layoutSubviews();
}

double CalibrationOverlayView::radius() const { return middleRing_->width() / 2.0; }

double CalibrationOverlayView::computeAngle(QPointF point) const { return AimGeometry::computeAngle(point, centre()); }

// Goes through QRectF because QRect's own centre is a whole pixel: 20 wide at x 10 gives 19 there,
// and 20 here.
QPointF CalibrationOverlayView::dotCenter() const { return QRectF(dot_->geometry()).center(); }

void CalibrationOverlayView::moveDot(QPointF centre) {
    dot_->move(qRound(centre.x() - dot_->width() / 2.0), qRound(centre.y() - dot_->height() / 2.0));
}

// Moves the dot to the ring in the direction of the point and returns that angle. The angle comes
// from the exact ring point, not from the dot, whose position is rounded to pixels. A point at the
// centre has no direction, so the dot stays and its present angle is returned.
double CalibrationOverlayView::updateWithRawLocationInternal(QPointF point) {
    const std::optional<QPointF> onRing = AimGeometry::projectOntoRing(point, centre(), radius());
    if (!onRing) return computeAngle(dotCenter());
    if (validLayout_) moveDot(*onRing);
    return computeAngle(*onRing);
}

// The ring lies over the aim area and the hints fill the band above it; the dot keeps its place
// on the ring (or, the first time, goes towards where the drag began).
void CalibrationOverlayView::layoutSubviews() {
    hints_->setGeometry(0, 0, width(), std::max(0, static_cast<int>(calibrationFrame_.top())));
    fitHints();
    // The ring gets its size before the dot is placed, since radius() reads the ring's width.
    middleRing_->setGeometry(calibrationFrame_.toRect());
    // Chosen before validLayout_ is set, because until then the dot has no meaningful place. The
    // flag must in turn be set before the update below, which would otherwise leave the dot
    // unmoved.
    const QPointF point = validLayout_ ? dotCenter() : referenceLocation_;
    validLayout_ = true;
    updateWithRawLocationInternal(point);
    dot_->raise();
}

// A long model name wraps the second hint to more lines than the band above the ring holds: the
// hints then take a smaller type rather than being cut.
void CalibrationOverlayView::fitHints() {
    QLayout* layout = hints_->layout();
    // Tries 14 down to 10 points and stops at the first size that fits; if none does, 10 stays.
    for (int size = hintFontSize; size >= smallestHintFontSize; --size) {
        for (QLabel* label : {hintLabel1_, hintLabel2_}) label->setFont(TrovFont::regularTrovFontOfSize(size));
        // The layout keeps its computed heights, so they are dropped before measuring with the new
        // font.
        layout->invalidate();
        if (layout->totalHeightForWidth(hints_->width()) <= hints_->height()) break;
    }
    layout->activate();
}

void CalibrationOverlayView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubviews();
}

// Returns the turn since the reference point in radians, positive counter-clockwise and between
// -2π and 2π. It is not normalised when the drag crosses the rightward direction: from 350 to 10
// degrees gives -340, which dragHeading turns into 700 and wraps to 340, the right heading for 20
// degrees counter-clockwise.
double CalibrationOverlayView::updateDragging(QPointF point, bool /*animated*/) {
    const double angle = updateWithRawLocationInternal(point);
    setKestRobotAnimationStatusToPlaying();
    return angle - computeAngle(referenceLocation_);
}

void CalibrationOverlayView::updateCalibrationWithHeading(double heading) {
    const double r = radius();
    const double radians = heading * std::numbers::pi / 180;
    const QPointF inDot(r * std::cos(radians), r * std::sin(radians));
    updateDragging(dot_->mapTo(this, inDot), true);
}

// A Kest ends aiming only after its animation has been playing and touched. A tap released within
// the 500 ms gate leaves the overlay up; the next press after the gate moves the status on, and
// its release ends aiming.
void CalibrationOverlayView::endDragging() {
    if (robot_->isKest() && animationStatus_ != AnimationTouched) return;
    endCalibrationInternal();
}

// Ends a Kest's aiming whatever the animation's status, and does nothing for other robots.
void CalibrationOverlayView::endAimingManuallyForKestRobot() {
    if (robot_->isKest()) endCalibrationInternal();
}

void CalibrationOverlayView::endCalibrationInternal() {
    robot_->endCalibration();
    if (robot_->isKest()) robot_->pauseLedMatrix();
    // The delegate comes last because it may remove the overlay in this call.
    if (CalibrationOverlayViewDelegate* delegate = liveDelegate()) delegate->calibrationOverlayViewDidEnd(this);
}

// Runs once per aiming: the status leaves AnimationNone here, so later presses do not ask for the
// animation again.
void CalibrationOverlayView::startAnimationForKestRobot() {
    if (!robot_->isKest() || animationStatus_ != AnimationNone) return;
    animationStatus_ = AnimationRequested;
    robot_->playKestAimAnimation(true);
    // The overlay may be deleted before the gate passes, so the callback holds it weakly.
    QPointer<CalibrationOverlayView> self(this);
    MainQueue::shared().postAfter(kestAnimationGate, [self] {
        if (self) self->animationStatus_ = AnimationPlaying;
    });
}

void CalibrationOverlayView::setKestRobotAnimationStatusToPlaying() {
    if (robot_->isKest() && animationStatus_ == AnimationPlaying) animationStatus_ = AnimationTouched;
}

void CalibrationOverlayView::attachTo(QWidget* host) {
    setParent(host);
    setGeometry(host->rect());
    ViewQuadrilateral::makeFullSizeInView(this, host);
    // Changing the parent hides a widget, so it has to be shown again.
    show();
    raise();
    // Laid out explicitly, since a resize event comes only if the size has changed.
    layoutSubviews();
    attached_ = true;
    robot_->startCalibration();
}

// Takes the overlay off its host and hands its deletion to itself, so callers must not delete it
// or use it afterwards.
void CalibrationOverlayView::removeFromSuperview() {
    if (attached_) {
        attached_ = false;
        robot_->endCalibration();
    }
    hide();
    setParent(nullptr);
    if (!robot_->isKest()) {
        // Deferred because the removal may come from the delegate while the overlay's own mouse
        // handler is still running.
        deleteLater();
        return;
    }
    robot_->resetLedMatrix();
    // The overlay outlives its removal until the matrix has settled, then tells the screen to
    // give the robot its light again.
    MainQueue::shared().postAfter(kestAnimationGate, [this] {
        animationStatus_ = AnimationNone;
        if (CalibrationOverlayViewDelegate* delegate = liveDelegate()) delegate->didResetLedMatrixOnKestRobot();
        delete this;
    });
}

// Clearing attached_ first keeps a later removal or the destructor from ending calibration a
// second time.
void CalibrationOverlayView::windowDidGo() {
    if (!attached_) return;
    attached_ = false;
    robot_->endCalibration();
}

void CalibrationOverlayView::touchesBegan(QPointF location) {
    // The test is against the rectangular frame, so its corners outside the circle count too.
    isCalibrating_ = calibrationFrame_.contains(location);
    setKestRobotAnimationStatusToPlaying();
    if (calibrationMode_ == 1 && isCalibrating_) {
        // The turn is measured from the press itself, so pressing moves the dot to the finger but
        // sends no heading until the first move.
        referenceLocation_ = location;
        updateWithRawLocationInternal(location);
        startAnimationForKestRobot();
    }
}

void CalibrationOverlayView::touchesMoved(QPointF location) {
    const bool inside = calibrationFrame_.contains(location);
    // A drag that starts outside the ring begins where it enters.
    if (!isCalibrating_ && inside) referenceLocation_ = location;
    // Once inside, the drag goes on counting when the finger leaves the frame.
    isCalibrating_ = isCalibrating_ || inside;
    if (calibrationMode_ != 1 || !isCalibrating_) return;
    robot_->updateCalibrationHeading(AimGeometry::dragHeading(updateDragging(location, true)));
}

void CalibrationOverlayView::touchesEnded() {
    if (calibrationMode_ != 1 || !isCalibrating_) return;
    // Lets a finger held still past the gate count as a touch, so its release can end a Kest's
    // aiming without a move.
    setKestRobotAnimationStatusToPlaying();
    endDragging();
}

// Unlike touchesEnded, this does not ask whether the drag ever reached the frame.
void CalibrationOverlayView::touchesCancelled() {
    if (calibrationMode_ != 1) return;
    setKestRobotAnimationStatusToPlaying();
    endDragging();
}

// Fills the background, so the screen under the overlay does not show through.
void CalibrationOverlayView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

void CalibrationOverlayView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    tracking_ = true;
    touchesBegan(event->position());
}

void CalibrationOverlayView::mouseMoveEvent(QMouseEvent* event) {
    // Follows only a drag begun with the left button on the overlay.
    if (tracking_) touchesMoved(event->position());
}

void CalibrationOverlayView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !tracking_) return;
    tracking_ = false;
    // The delegate may take the overlay away from here on.
    touchesEnded();
}

}  // namespace kuldar
