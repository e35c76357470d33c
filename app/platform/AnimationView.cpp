#include "app/platform/AnimationView.h"

#include "app/platform/LottieAnimationView.h"

#include <QGuiApplication>

namespace kuldar {

namespace {
AnimationView::Factory& installedFactory() {
    static AnimationView::Factory factory;
    return factory;
}
}  // namespace

AnimationView::AnimationView(QWidget* parent) : QWidget(parent) {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &AnimationView::applicationStateChanged);
}

AnimationView* AnimationView::make(const QString& filePath) {
    if (const Factory& factory = installedFactory()) return factory(filePath);
    return new LottieAnimationView(filePath);
}

void AnimationView::installFactory(Factory factory) { installedFactory() = std::move(factory); }

void AnimationView::play(Completion completion) {
    pausedWhileInactive_ = false;
    startPlay(std::move(completion));
}

// Only changes count: an application whose windows never took the focus (offscreen, or without
// a window manager) stays inactive from the start, and its animations must still run.
void AnimationView::applicationStateChanged(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) {
        if (!pausedWhileInactive_) return;
        pausedWhileInactive_ = false;
        if (backgroundBehavior_ == BackgroundBehavior::PauseAndRestore && isAnimationPlaying()) resumePlay();
        return;
    }
    if (pausedWhileInactive_ || backgroundBehavior_ == BackgroundBehavior::Continue || !isAnimationPlaying()) return;
    pausedWhileInactive_ = true;
    pausePlay();
}

}  // namespace kuldar
