#pragma once

#include "app/platform/AnimationView.h"

#include <QList>
#include <QPointer>

#include <utility>

namespace kuldar::test {

// A player that never draws: a test ends its plays with end(). install() makes every view that
// AnimationView::make() gives a fake one and lists them in made() (remove() puts rlottie back).
class FakeAnimationView : public AnimationView {
public:
    explicit FakeAnimationView(QString filePath) : filePath_(std::move(filePath)) {}

    static QList<QPointer<FakeAnimationView>>& made() {
        static QList<QPointer<FakeAnimationView>> views;
        return views;
    }
    static void install() {
        made().clear();
        AnimationView::installFactory([](const QString& path) {
            auto* view = new FakeAnimationView(path);
            made().append(view);
            return view;
        });
    }
    static void remove() {
        AnimationView::installFactory({});
        made().clear();
    }
    static FakeAnimationView* last() { return made().isEmpty() ? nullptr : made().last().data(); }

    const QString& filePath() const { return filePath_; }
    int plays() const { return plays_; }
    int pauses() const { return pauses_; }

    bool hasAnimation() const override { return !filePath_.isEmpty(); }
    void stop() override {
        if (playing_) end(false);
    }
    bool isAnimationPlaying() const override { return playing_; }
    double currentProgress() const override { return 0; }

    // Ends the play under way the way the real player reports it.
    void end(bool finished) {
        playing_ = false;
        if (Completion completion = std::exchange(completion_, {})) completion(finished);
    }

protected:
    void startPlay(Completion completion) override {
        if (!hasAnimation()) return;
        if (playing_) end(false);
        playing_ = true;
        ++plays_;
        completion_ = std::move(completion);
    }
    void pausePlay() override { ++pauses_; }
    void resumePlay() override {}

private:
    QString filePath_;
    int plays_ = 0;
    int pauses_ = 0;
    bool playing_ = false;
    Completion completion_;
};

}  // namespace kuldar::test
