/*
 * Draws the robot's attitude live as three image layers that turn together. Resuming takes the
 * run's newest stored sample as the reference and starts following the store; a batch of new
 * samples then reaches samplesInserted, which turns the layers from the reference to the batch's
 * newest sample, or places them directly when there is no usable reference. That newest sample
 * becomes the next reference. Pausing stops the following and drops the kept samples. The number
 * view is made on first request, and its axis follows the width class.
 */
#include "app/drive/charts/RobotOrientationLiveView.h"

#include "app/drive/charts/HorizontalSizeClass.h"
#include "app/drive/charts/OrientationDiscView.h"
#include "app/drive/charts/OrientationLiveStatView.h"
#include "app/drive/charts/OrientationTransform.h"
#include "app/drive/sensors/RobotAttitudeData.h"

#include <array>
#include <utility>

namespace kuldar {

namespace {

using Layer = OrientationDiscView::Layer;

// The disc, its underside and the tail light at an attitude.
std::array<std::pair<Layer, QMatrix4x4>, OrientationDiscView::layerCount> layerTransforms(const RobotAttitudeData& attitude,
                                                                                         double discHeight) {
    // One turn matrix feeds the three layers, so they cannot drift apart within a frame. The tail
    // light also needs the disc's height.
    const QMatrix4x4 turn = RobotOrientationLiveView::transformFromAttitude(attitude);
    return {{{Layer::Disc, OrientationTransform::disc(turn)},
             {Layer::BottomDisc, OrientationTransform::bottomDisc(turn)},
             {Layer::TailLight, OrientationTransform::tailLight(turn, discHeight)}}};
}

}  // namespace

RobotOrientationLiveView* RobotOrientationLiveView::orientationLiveView(QWidget* parent) {
    return new RobotOrientationLiveView(parent);
}

// The sample kind is fixed here, so the kept samples need no kind set later.
RobotOrientationLiveView::RobotOrientationLiveView(QWidget* parent)
    : RobotChartView(parent), container_(new OrientationDiscView(this)), attitudeData_(&RobotAttitudeData::dataClass()) {}

RobotOrientationLiveView::~RobotOrientationLiveView() = default;

OrientationDiscView* RobotOrientationLiveView::container() const { return container_; }
OrientationLiveStatView* RobotOrientationLiveView::orientationLiveStatView() const { return orientationLiveView_; }

QWidget* RobotOrientationLiveView::viewToEmbed() { return container_; }

QWidget* RobotOrientationLiveView::liveStatView() {
    if (!orientationLiveView_) {
        orientationLiveView_ = OrientationLiveStatView::orientationViewWithDataSets(
            RobotAttitudeData::dataClass().legendDataSetsForState(true), this);
        // Resizes that came before this view existed had nothing to set, so the axis is chosen
        // now.
        followWidthClass();
    }
    return orientationLiveView_;
}

// The numbers stand in a column beside the drawing in a wide window, in a row below it otherwise,
// as the container's layout places them.
void RobotOrientationLiveView::followWidthClass() {
    if (orientationLiveView_)
        orientationLiveView_->setLayoutAxis(isRegularWidth(this) ? Qt::Vertical : Qt::Horizontal);
}

void RobotOrientationLiveView::resizeEvent(QResizeEvent* event) {
    // The axis is set before the base class handles the resize, so that the number view already
    // has its new direction by then.
    followWidthClass();
    RobotChartView::resizeEvent(event);
}

std::shared_ptr<const LiveDisplayable> RobotOrientationLiveView::latestChartValue() const {
    // Clearing the page does not empty the store, so the flag has to hide samples that are still
    // there.
    if (isCleared()) return nullptr;
    const SensorSamples& samples = attitudeData_.forRun(runIndex());
    return samples.empty() ? nullptr : samples.back();
}

QMatrix4x4 RobotOrientationLiveView::transformFromAttitude(const RobotAttitudeData& attitude) {
    return OrientationTransform::fromAttitude(attitude.pitch, attitude.yaw, attitude.roll);
}

void RobotOrientationLiveView::resumeLiveStreaming() {
    // What was kept missed the samples stored while the view did not follow the store.
    attitudeData_.drop();
    RobotChartView::resumeLiveStreaming();
    const SensorSamples& samples = attitudeData_.forRun(runIndex());
    // Set before following starts, so the first batch has something to turn from. With an empty
    // run it is null and the first sample is placed without animation.
    lastAttitude_ = samples.empty() ? nullptr : samples.back();
    followStore();
}

void RobotOrientationLiveView::pauseLiveStreaming() {
    RobotChartView::pauseLiveStreaming();
    stopFollowingStore();
    attitudeData_.drop();
}

// A batch gives one movement, however many samples it holds: with five new samples the drawing
// turns from the reference straight to the fifth. Announcements cover other kinds and runs too, so
// nothing left after takeInserted means nothing to draw.
void RobotOrientationLiveView::samplesInserted(const RobotSensorDataClass* sensorClass, const SensorSamples& samples) {
    const SensorSamples inserted = attitudeData_.takeInserted(sensorClass, samples, runIndex());
    if (inserted.empty()) return;
    container_->setImagesHidden(false);
    const auto* newest = dynamic_cast<const RobotAttitudeData*>(inserted.back().get());
    const auto* reference = dynamic_cast<const RobotAttitudeData*>(lastAttitude_.get());
    // A reference that has left the store no longer counts as a starting point, even though the
    // shared pointer keeps it readable.
    if (newest && reference && reference->isStillStored()) turnTo(*reference, *newest);
    else if (newest) placeAt(*newest);
    lastAttitude_ = inserted.back();
}

void RobotOrientationLiveView::turnTo(const RobotAttitudeData& from, const RobotAttitudeData& to) {
    // The starting pose is computed again from the reference sample, not read back from the view.
    // Both arrays come from layerTransforms, so index i names the same layer in each.
    const auto before = layerTransforms(from, container_->discHeight());
    const auto after = layerTransforms(to, container_->discHeight());
    for (size_t i = 0; i < after.size(); ++i) container_->applyTransform(after[i].second, before[i].second, after[i].first);
}

// A drawing left at its last attitude, or at none (face-on), would show a turn the robot is not in.
void RobotOrientationLiveView::placeAt(const RobotAttitudeData& attitude) {
    for (const auto& [layer, transform] : layerTransforms(attitude, container_->discHeight()))
        container_->setTransform(transform, layer);
}

}  // namespace kuldar
