#pragma once

#include <QWidget>

#include <functional>

namespace kuldar {

// A view that plays a vector animation from a file, fitted into its bounds. Popups and screens
// make one with make(path); tests install a factory of their own (a fake player) so they can end
// plays when they choose.
//
// Main thread only.
class AnimationView : public QWidget {
    Q_OBJECT
public:
    enum class LoopMode { PlayOnce, Loop };
    // What a play does while the application is not the active one: go on, pause until a new
    // play, or pause and go on from where it was once the application is active again.
    enum class BackgroundBehavior { Continue, Pause, PauseAndRestore };
    // `finished` is true when a single play reached its end, false when it was stopped or
    // replaced by a new play before.
    using Completion = std::function<void(bool finished)>;
    using Factory = std::function<AnimationView*(const QString& filePath)>;

    explicit AnimationView(QWidget* parent = nullptr);

    // A new view for the animation file (an empty path gives a view without animation) from
    // the installed factory, else rlottie's player.
    static AnimationView* make(const QString& filePath);
    // An empty factory puts rlottie's player back.
    static void installFactory(Factory factory);

    // False when the file was missing or not an animation: such a view shows nothing and never
    // plays.
    virtual bool hasAnimation() const = 0;
    LoopMode loopMode() const { return loopMode_; }
    void setLoopMode(LoopMode mode) { loopMode_ = mode; }
    BackgroundBehavior backgroundBehavior() const { return backgroundBehavior_; }
    void setBackgroundBehavior(BackgroundBehavior behavior) { backgroundBehavior_ = behavior; }

    // Plays from the beginning. The end of each play is reported once through its completion:
    // finished after a single play, not finished when stopped or replaced by another play. A
    // looping play ends only when stopped. A view destroyed during a play reports nothing, and
    // a view without animation neither plays nor reports.
    void play(Completion completion);
    virtual void stop() = 0;
    // True from play() until the play has ended, also while it stands paused.
    virtual bool isAnimationPlaying() const = 0;
    // Where the play stands, from 0 to 1.
    virtual double currentProgress() const = 0;

    // The application's state as Qt reports it; the view listens by itself, tests call it.
    void applicationStateChanged(Qt::ApplicationState state);

protected:
    virtual void startPlay(Completion completion) = 0;
    // Called when the background behaviour asks the play to stand still or to go on.
    virtual void pausePlay() = 0;
    virtual void resumePlay() = 0;

private:
    LoopMode loopMode_ = LoopMode::PlayOnce;
    BackgroundBehavior backgroundBehavior_ = BackgroundBehavior::Pause;
    bool pausedWhileInactive_ = false;
};

}  // namespace kuldar
