/*
 * Starts animations of object properties or of a step callback, and plays, holds or finishes them
 * according to one process-wide mode. Both animate() overloads build an AnimationRun and pass it
 * to start(), which records the options and then picks the path: finish() at once, a place in the
 * held queue, or a Qt animation group. All three paths end in AnimationRun::finish(), which sets
 * the end values, sends the last step and runs the completion. The mode, the recorded options and
 * the held queue are plain file-level variables without a lock.
 */
#include "app/platform/Animator.h"

#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

#include <algorithm>
#include <deque>

namespace kuldar {

namespace {
Animator::Mode currentMode = Animator::Mode::Real;
// Grows with each start, whatever the mode, until clearRequests() empties it.
QList<AnimationOptions> asked;
std::deque<std::shared_ptr<AnimationRun>> held;

QEasingCurve easing(const AnimationOptions& options) {
    switch (options.curve) {
    case AnimationCurve::Linear: return QEasingCurve::Linear;
    case AnimationCurve::EaseIn: return QEasingCurve::InCubic;
    case AnimationCurve::EaseOut: return QEasingCurve::OutCubic;
    case AnimationCurve::EaseInOut: return QEasingCurve::InOutCubic;
    case AnimationCurve::Spring: break;
    }
    // Damping of 1 or more eases out with no overshoot. Below that the overshoot grows as damping
    // falls: 0.8 gives 0.8, 0.5 gives 2.0.
    if (options.springDamping >= 1.0) return QEasingCurve::OutCubic;
    QEasingCurve curve(QEasingCurve::OutBack);
    curve.setOvershoot(std::max(0.0, (1.0 - options.springDamping) * 4.0));
    return curve;
}

// Adding 0.5 before the cast rounds to the nearest millisecond, so 0.0016 s gives 2; negative
// times become 0.
int milliseconds(double seconds) { return std::max(0, static_cast<int>(seconds * 1000.0 + 0.5)); }

}  // namespace

std::shared_ptr<AnimationRun> Animator::start(const AnimationOptions& options, std::shared_ptr<AnimationRun> run) {
    asked.append(options);
    switch (currentMode) {
    // The completion runs inside this call, before the caller has received the run.
    case Mode::Immediate: run->finish(); break;
    case Mode::Held:
        // Start values are read now, so that later advances measure from where the properties
        // stood when the animation was asked for.
        run->captureStarts();
        held.push_back(run);
        break;
    case Mode::Real: run->startReal(run); break;
    }
    return run;
}

AnimationRun::AnimationRun(AnimationOptions options, QList<PropertyTarget> targets, Step step, Completion completion)
    : options_(options), targets_(std::move(targets)), step_(std::move(step)), completion_(std::move(completion)) {}

AnimationRun::~AnimationRun() {
    if (running_) running_->deleteLater();
}

void AnimationRun::finish() {
    if (finished_) return;
    // Set before any outside code runs: a property setter, step or completion that calls finish()
    // again returns at the check above.
    finished_ = true;
    if (running_) {
        running_->stop();
        // Deletion is deferred because finish() may be running inside this group's own finished
        // signal. Deleting the group also drops the connection that holds a reference to this run.
        running_->deleteLater();
    }
    // Targets whose object has been destroyed are skipped; the step and the completion still run.
    for (const PropertyTarget& target : targets_)
        if (target.object) target.object->setProperty(target.property.constData(), target.end);
    if (step_) step_(1.0);
    if (Completion completion = std::move(completion_)) completion();
}

// Keeps one entry per target, an invalid QVariant for a destroyed object, so that starts_ and
// targets_ share their indexes.
void AnimationRun::captureStarts() {
    starts_.clear();
    for (const PropertyTarget& target : targets_)
        starts_.append(target.object ? target.object->property(target.property.constData()) : QVariant());
}

void AnimationRun::advanceTo(double fraction) {
    if (finished_) return;
    // Captures only when no matching starts exist yet. Capturing at each call would take the
    // halfway values of the previous advance as the new starts.
    if (starts_.size() != targets_.size()) captureStarts();
    const QEasingCurve curve = easing(options_);
    const double course = std::clamp(fraction, 0.0, 1.0);
    constexpr int scale = 1000;
    for (qsizetype i = 0; i < targets_.size(); ++i) {
        const PropertyTarget& target = targets_[i];
        if (!target.object) continue;
        // A stopped variant animation interpolates any type Qt animates, with the same easing.
        QVariantAnimation interpolation;
        interpolation.setStartValue(starts_[i]);
        interpolation.setEndValue(target.end);
        interpolation.setEasingCurve(curve);
        interpolation.setDuration(scale);
        // The course is mapped onto a 1000 ms duration, so a fraction of 0.25 becomes time 250;
        // finer steps than a thousandth are cut off for properties.
        interpolation.setCurrentTime(static_cast<int>(course * scale));
        target.object->setProperty(target.property.constData(), interpolation.currentValue());
    }
    // The step gets the eased value, not the fraction: with EaseInOut, 0.25 arrives as 4 * 0.25³ =
    // 0.0625.
    if (step_) step_(curve.valueForProgress(course));
}

// The run keeps itself alive through the group's finished connection until the group ends.
void AnimationRun::startReal(const std::shared_ptr<AnimationRun>& self) {
    auto* sequence = new QSequentialAnimationGroup;
    if (options_.delay > 0) sequence->addPause(milliseconds(options_.delay));
    auto* parallel = new QParallelAnimationGroup(sequence);
    sequence->addAnimation(parallel);
    for (const PropertyTarget& target : targets_) {
        if (!target.object) continue;
        // No start value is set, so Qt takes the property's current value when this animation
        // begins, which is after any delay.
        auto* animation = new QPropertyAnimation(target.object.data(), target.property, parallel);
        animation->setDuration(milliseconds(options_.duration));
        animation->setEasingCurve(easing(options_));
        animation->setEndValue(target.end);
    }
    if (step_) {
        auto* progress = new QVariantAnimation(parallel);
        progress->setDuration(milliseconds(options_.duration));
        progress->setEasingCurve(easing(options_));
        progress->setStartValue(0.0);
        progress->setEndValue(1.0);
        // The raw this stays valid because the finished connection below holds a shared pointer to
        // the run for as long as the group exists.
        QObject::connect(progress, &QVariantAnimation::valueChanged, [this](const QVariant& value) {
            if (!finished_ && step_) step_(value.toDouble());
        });
    }
    // With no live target and no step the group would have no length; the pause makes the
    // completion still wait for the full duration.
    if (parallel->animationCount() == 0) parallel->addAnimation(new QPauseAnimation(milliseconds(options_.duration)));
    // Stored before start(), since a group of zero duration can end inside that call and finish()
    // needs it to stop and delete the group.
    running_ = sequence;
    QObject::connect(sequence, &QAbstractAnimation::finished, [self] { self->finish(); });
    sequence->start();
}

std::shared_ptr<AnimationRun> Animator::animate(const AnimationOptions& options, QList<PropertyTarget> targets,
                                                AnimationRun::Completion completion) {
    return start(options, std::make_shared<AnimationRun>(options, std::move(targets), nullptr, std::move(completion)));
}

std::shared_ptr<AnimationRun> Animator::animate(const AnimationOptions& options, AnimationRun::Step step,
                                                AnimationRun::Completion completion) {
    return start(options, std::make_shared<AnimationRun>(options, QList<PropertyTarget>{}, std::move(step),
                                                         std::move(completion)));
}

void Animator::setMode(Mode mode) {
    currentMode = mode;
    // The new mode is already in force here, so an animation started by one of these completions
    // follows it instead of being held again.
    if (mode != Mode::Held) finishHeld();
}

Animator::Mode Animator::mode() { return currentMode; }
const QList<AnimationOptions>& Animator::requests() { return asked; }
void Animator::clearRequests() { asked.clear(); }
int Animator::heldCount() { return static_cast<int>(held.size()); }

void Animator::finishHeld() {
    // The run leaves the queue before it finishes, and the queue is tested anew each time, so
    // completions may start further held animations or call this method themselves.
    while (!held.empty()) {
        std::shared_ptr<AnimationRun> run = held.front();
        held.pop_front();
        run->finish();
    }
}

void Animator::advanceHeld(double fraction) {
    // Walks a copy, because a step may start or finish held animations and change the queue during
    // the loop.
    const auto runs = held;
    for (const auto& run : runs) run->advanceTo(fraction);
}

}  // namespace kuldar
