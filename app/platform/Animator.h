#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

class QAbstractAnimation;

namespace kuldar {

enum class AnimationCurve { Linear, EaseIn, EaseOut, EaseInOut, Spring };

struct AnimationOptions {
    double duration = 0.25;  // seconds
    double delay = 0;        // seconds
    AnimationCurve curve = AnimationCurve::EaseInOut;
    double springDamping = 1.0;   // Spring only: 1 settles without overshoot
    double springVelocity = 0.0;  // Spring only
};

// One property of one object and the value it moves to.
struct PropertyTarget {
    QPointer<QObject> object;
    QByteArray property;
    QVariant end;
};

// One running animation. finish() jumps to its end at once: end values, last step, completion.
class AnimationRun {
public:
    using Step = std::function<void(double progress)>;
    using Completion = std::function<void()>;

    AnimationRun(AnimationOptions options, QList<PropertyTarget> targets, Step step, Completion completion);
    ~AnimationRun();

    const AnimationOptions& options() const { return options_; }
    bool isFinished() const { return finished_; }
    void finish();
    // Sets every target and the step to where the animation stands at `fraction` of its course
    // (0 to 1, eased), without ending it. For held animations: tests look at a transition midway.
    void advanceTo(double fraction);

private:
    friend class Animator;
    void startReal(const std::shared_ptr<AnimationRun>& self);
    void captureStarts();

    AnimationOptions options_;
    QList<PropertyTarget> targets_;
    QList<QVariant> starts_;
    Step step_;
    Completion completion_;
    bool finished_ = false;
    QPointer<QAbstractAnimation> running_;
};

// Every animation of the application goes through here, so tests can make them finish at once
// (Immediate) or hold them until they say (Held), and read which durations and curves were asked.
class Animator {
public:
    enum class Mode { Real, Immediate, Held };

    // Moves each target property to its end value; `completion` runs once the animation ends.
    static std::shared_ptr<AnimationRun> animate(const AnimationOptions& options, QList<PropertyTarget> targets,
                                                 AnimationRun::Completion completion = {});
    // Calls `step` with the eased progress from 0 to 1; `completion` runs after the last step.
    static std::shared_ptr<AnimationRun> animate(const AnimationOptions& options, AnimationRun::Step step,
                                                 AnimationRun::Completion completion = {});

    static void setMode(Mode mode);
    static Mode mode();
    static const QList<AnimationOptions>& requests();
    static void clearRequests();
    static int heldCount();
    // Finishes every held animation, in the order they were started (also those started meanwhile).
    static void finishHeld();
    // Moves every held animation to `fraction` of its course; they stay held.
    static void advanceHeld(double fraction);

private:
    static std::shared_ptr<AnimationRun> start(const AnimationOptions& options, std::shared_ptr<AnimationRun> run);
};

}  // namespace kuldar
