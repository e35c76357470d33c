/*
 * Drives the Lottie view on a manual queue, so that playing, looping, pausing and ending happen at
 * chosen moments without real waiting. A test plays a view, moves the clock with advance(), and
 * reads the reported ends and the number of calls still pending, which shows whether another frame
 * is due. Drawing is checked both on frames rendered straight into an image and through the paint
 * events of a shown widget; the latter need Qt's events processed after the clock has moved.
 */
#include "app/platform/LottieAnimationView.h"
#include "link/platform/ManualQueue.h"
#include "tests/app/platform/FakeAnimationView.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace kuldar;

namespace {

QString shippedAnimation(const QString& name) {
    // KQ_SOURCE_RESOURCES has to be a string literal, as it is joined to the rest of the path at
    // compile time.
    return QStringLiteral(KQ_SOURCE_RESOURCES "/trov-resources.bundle/animations/%1.json").arg(name);
}

// Counts the paints of the widget it is installed on.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        // False lets the event go on to the widget; true would swallow the paint that is being
        // counted.
        return false;
    }
};

class LottieAnimationViewTest : public testing::Test {
protected:
    void SetUp() override { MainQueue::install(&queue); }
    void TearDown() override { MainQueue::install(nullptr); }

    void advance(double seconds) {
        queue.advance(std::chrono::duration_cast<MainQueue::Duration>(std::chrono::duration<double>(seconds)));
    }
    // Plays the view and writes each end it reports into `ends` (1 finished, 0 not).
    void play(AnimationView& view) {
        view.play([this](bool finished) { ends.append(finished ? 1 : 0); });
    }

    ManualQueue queue;
    // The callbacks of play() write here. Views are locals of the tests, so they are destroyed
    // before this list is.
    QList<int> ends;
};

TEST_F(LottieAnimationViewTest, EveryShippedAnimationLoadsAndDrawsInItsMiddle) {
    for (const char* name : {"animation_connecting", "animation_connecting_dark", "animation_connection_failed",
                             "animation_connection_failed_dark", "animation_connection_succeeded",
                             "animation_connection_succeeded_dark", "animation_message", "animation_legal"}) {
        SCOPED_TRACE(name);
        LottieAnimationView view(shippedAnimation(QString::fromLatin1(name)));
        ASSERT_TRUE(view.hasAnimation());
        EXPECT_GT(view.frameCount(), 10);
        EXPECT_DOUBLE_EQ(view.frameRate(), 30);
        // The last frame is where a single play comes to rest. In a 120 by 120 image the point
        // (60, 60) is the middle.
        const QImage frame = view.renderFrame(view.frameCount() - 1, QSize(120, 120));
        EXPECT_GT(frame.pixelColor(60, 60).alpha(), 200) << "something is drawn in the middle";
        EXPECT_EQ(frame.pixelColor(1, 1).alpha(), 0) << "the corners stay clear";
    }
}

// The terms' popup plays its picture in a loop and pauses it wherever it stands while the
// application is inactive: no frame may leave an empty sheet.
TEST_F(LottieAnimationViewTest, TheTermsSheetShowsItsLinesOnEveryFrame) {
    LottieAnimationView view(shippedAnimation("animation_legal"));
    ASSERT_TRUE(view.hasAnimation());
    for (int frame = 0; frame < view.frameCount(); ++frame) {
        const QColor line = view.renderFrame(frame, QSize(120, 120)).pixelColor(60, 36);
        // Blue and red are equal both on white (255 - 255) and on a clear pixel (0 - 0), so a
        // missing line and a missing sheet alike give 0 and fail.
        EXPECT_GT(line.blue() - line.red(), 100) << "the first blue line of the sheet on frame " << frame;
    }
}

TEST_F(LottieAnimationViewTest, FramesAreFittedIntoTheViewWithTheirProportions) {
    LottieAnimationView view(shippedAnimation("animation_connection_succeeded"));
    // A square picture fitted into 300 by 100 becomes 100 by 100 and, centred, covers x from 100
    // to 200. So x = 20 lies in the empty margin and x = 150 on the picture's middle axis.
    const QImage wide = view.renderFrame(view.frameCount() - 1, QSize(300, 100));
    EXPECT_EQ(wide.pixelColor(20, 50).alpha(), 0) << "left of the square picture";
    const QColor middle = wide.pixelColor(150, 20);
    EXPECT_GT(middle.alpha(), 200);
    EXPECT_GT(middle.green(), middle.red()) << "the green circle of success";
}

TEST_F(LottieAnimationViewTest, SinglePlayEndsFinishedAfterItsDuration) {
    LottieAnimationView view(shippedAnimation("animation_connection_failed"));
    EXPECT_NEAR(view.duration(), 1.5, 1e-9);
    play(view);
    EXPECT_TRUE(view.isAnimationPlaying());
    advance(0.75);
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_NEAR(view.currentProgress(), 0.5, 0.05);
    // The clock now stands at 0.75 + 0.8 = 1.55 s, just past the duration of 1.5 s.
    advance(0.8);
    EXPECT_EQ(ends, QList<int>{1});
    EXPECT_FALSE(view.isAnimationPlaying());
    EXPECT_EQ(view.currentFrame(), view.frameCount() - 1) << "it rests on its last frame";
    advance(5);
    EXPECT_EQ(ends, QList<int>{1}) << "once";
}

TEST_F(LottieAnimationViewTest, LoopPlaysUntilStoppedAndEachEndIsReportedOnce) {
    LottieAnimationView view(shippedAnimation("animation_connecting"));
    view.setLoopMode(AnimationView::LoopMode::Loop);
    play(view);
    // A round lasts 2 s, so 10.5 s is five full rounds and 0.5 s of the sixth: 0.5 / 2 = 0.25.
    advance(10.5);
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_TRUE(view.isAnimationPlaying());
    EXPECT_NEAR(view.currentProgress(), 0.25, 0.05) << "a quarter into its sixth round";
    play(view);
    EXPECT_EQ(ends, QList<int>{0}) << "a new play ends the one under way";
    view.stop();
    // The second stop finds nothing playing and must report nothing: of the two zeros below, one
    // is from the replaced play and one from the first stop.
    view.stop();
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(ends, (QList<int>{0, 0}));
    EXPECT_EQ(queue.pendingCount(), 0u) << "no frame is waiting any more";
}

TEST_F(LottieAnimationViewTest, InactiveApplicationPausesAndActiveResumesWhereItWas) {
    LottieAnimationView view(shippedAnimation("animation_connection_succeeded"));
    view.setBackgroundBehavior(AnimationView::BackgroundBehavior::PauseAndRestore);
    play(view);
    view.applicationStateChanged(Qt::ApplicationActive);  // no change from the start: nothing
    advance(0.5);
    const int frame = view.currentFrame();
    view.applicationStateChanged(Qt::ApplicationInactive);
    // Much longer than the animation, so a clock that ran on during the pause would have ended the
    // play.
    advance(30);
    EXPECT_EQ(view.currentFrame(), frame);
    EXPECT_TRUE(ends.isEmpty()) << "paused, its end still to come";
    view.applicationStateChanged(Qt::ApplicationActive);
    advance(0.5);
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_GT(view.currentFrame(), frame);
    // The time played is now 0.5 + 0.5 + 0.6 = 1.6 s, past the end; the 30 s of the pause are not
    // counted.
    advance(0.6);
    EXPECT_EQ(ends, QList<int>{1});
}

TEST_F(LottieAnimationViewTest, PauseWithoutRestoreWaitsForTheNextPlayAndContinueIgnoresTheState) {
    // No background behaviour is set, so this shows the default: going inactive pauses the play,
    // and becoming active again does not resume it.
    LottieAnimationView paused(shippedAnimation("animation_message"));
    play(paused);
    paused.applicationStateChanged(Qt::ApplicationInactive);
    paused.applicationStateChanged(Qt::ApplicationActive);
    advance(5);
    EXPECT_TRUE(ends.isEmpty());
    // A paused play still counts as playing, because its end has not been reported.
    EXPECT_TRUE(paused.isAnimationPlaying());

    LottieAnimationView going(shippedAnimation("animation_message"));
    going.setBackgroundBehavior(AnimationView::BackgroundBehavior::Continue);
    play(going);
    going.applicationStateChanged(Qt::ApplicationInactive);
    advance(2);
    // The single entry is from the second view. The first is still paused, although the clock has
    // moved 7 s since it was played.
    EXPECT_EQ(ends, QList<int>{1});
}

TEST_F(LottieAnimationViewTest, UnusableFilesGiveAViewThatShowsNothingAndNeverPlays) {
    QTemporaryDir folder;
    // Returns the full path. The file is closed when the lambda returns, so the content is on disk
    // before a view reads it.
    const auto write = [&](const QString& name, const QByteArray& content) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    QFile shipped(shippedAnimation("animation_connecting"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray whole = shipped.readAll();
    // The cases run from no path and no file, through broken text and JSON of the wrong shape, to
    // well-formed headers without frames (ip and op both 0) or without area (w and h both 0).
    for (const QString& path : {QString(), folder.filePath("missing.json"), write("garbage.json", "\x01\xff not json"),
                                write("truncated.json", whole.left(whole.size() / 2)),
                                write("array.json", "[1, 2, 3]"), write("empty-object.json", "{}"),
                                write("no-frames.json", R"({"v":"5.7.4","fr":30,"ip":0,"op":0,"w":200,"h":200,"layers":[]})"),
                                write("no-size.json", R"({"v":"5.7.4","fr":30,"ip":0,"op":30,"w":0,"h":0,"layers":[]})")}) {
        SCOPED_TRACE(path.toStdString());
        auto view = std::make_unique<LottieAnimationView>(path);
        EXPECT_FALSE(view->hasAnimation());
        play(*view);
        EXPECT_FALSE(view->isAnimationPlaying());
        view->resize(100, 100);
        // grab() goes through the widget's own painting, even for a view that was never shown,
        // while renderFrame() below draws without the widget.
        const QImage shown = view->grab().toImage();
        EXPECT_EQ(view->renderFrame(0, QSize(40, 40)).pixelColor(20, 20).alpha(), 0);
        EXPECT_FALSE(shown.isNull());
    }
    advance(5);
    // Playing without an animation reports no end, not even an unfinished one, so a caller must
    // not rely on the callback to go on.
    EXPECT_TRUE(ends.isEmpty());
}

TEST_F(LottieAnimationViewTest, OddlyShapedAnimationsDrawWithoutHarm) {
    QTemporaryDir folder;
    const QByteArray header = R"({"v":"5.7.4","fr":30,"ip":0,"op":30,"w":100,"h":100,"layers":)";
    int index = 0;
    // Each header is usable, and only the layers are malformed or refer to something that is not
    // there. Nothing is expected of the pixels; the test is that loading, drawing and playing get
    // through.
    for (const QByteArray& layers :
         {QByteArray(R"([{"ty":4,"ind":1,"ip":0,"op":30,"st":0,"ks":{},"shapes":[{"ty":"gr","it":"oops"}]}])"),
          QByteArray(R"([{"ty":2,"ind":1,"refId":"missing-image","ip":0,"op":30,"st":0,"ks":{}}])"),
          QByteArray(R"([{"ty":0,"ind":1,"refId":"missing-precomp","ip":0,"op":30,"st":0,"ks":{}}])"),
          QByteArray(R"([{"ty":4,"ind":1,"ip":0,"op":30,"st":0,"ks":{"o":{"a":1,"k":[]}},"shapes":[]}])"),
          QByteArray(R"("not a list")")}) {
        QFile file(folder.filePath(QString("odd-%1.json").arg(++index)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(header + layers + "}");
        // Closed by hand because the file is still in scope when the view reads it, and buffered
        // bytes would not be on disk yet.
        file.close();
        LottieAnimationView view(file.fileName());
        // The first, a middle and the last frame: with ip 0 and op 30 the frames run from 0 to 29.
        for (int frame : {0, 15, 29}) view.renderFrame(frame, QSize(50, 50));
        play(view);
        advance(2);
    }
}

// Qt paints only what is seen; a frame nobody painted stops the ticks until the next paint, and
// the play's clock goes on meanwhile.
TEST_F(LottieAnimationViewTest, FramesTickOnlyWhileTheViewIsPainted) {
    LottieAnimationView view(shippedAnimation("animation_legal"));
    view.setLoopMode(AnimationView::LoopMode::Loop);
    view.resize(120, 120);
    // As the event loop would after each tick: Qt paints the view when it is shown.
    const auto run = [&](double seconds) {
        for (int step = 0; step < int(seconds * 100); ++step) {
            advance(0.01);
            QCoreApplication::processEvents();
            // Paints at once when the view is visible and does nothing when it is hidden, so the
            // same loop serves both states.
            view.repaint();
        }
    };

    play(view);
    run(0.2);
    EXPECT_EQ(queue.pendingCount(), 0u) << "never shown: no tick waits";
    // 0.2 s at 30 frames a second is 6 frames, here as a share of the way to the last frame, whose
    // index is frameCount() - 1.
    EXPECT_NEAR(view.currentProgress(), 6.0 / (view.frameCount() - 1), 0.05) << "the clock went on";

    view.show();
    run(0.5);
    EXPECT_EQ(queue.pendingCount(), 1u) << "shown and painted: the next frame is due";

    view.hide();
    run(0.2);
    EXPECT_EQ(queue.pendingCount(), 0u) << "hidden: ticks stop after the frame nobody painted";
    EXPECT_TRUE(view.isAnimationPlaying());

    view.show();
    // QImage's equality also compares formats, so this one has to be the format that renderFrame()
    // gives.
    QImage painted(view.size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    // With DrawChildren alone the window background is left out, so the image holds just what the
    // view draws. The clock has not moved since show(), so the paint has to find the current frame
    // by itself.
    view.render(&painted, {}, {}, QWidget::DrawChildren);
    EXPECT_EQ(painted, view.renderFrame(view.currentFrame(), view.size())) << "the frame of this moment";
    run(0.3);
    EXPECT_EQ(queue.pendingCount(), 1u) << "seen again, it ticks again";
    view.stop();
    EXPECT_EQ(ends, QList<int>{0});
}

// The terms' sheet stands still for most of its loop: those frames are not painted again.
TEST_F(LottieAnimationViewTest, FramesThatLookTheSameAreNotPaintedAgain) {
    LottieAnimationView view(shippedAnimation("animation_legal"));
    view.setLoopMode(AnimationView::LoopMode::Loop);
    view.resize(120, 120);
    view.show();
    play(view);
    // Delivers the paints that come from showing the view, so that the counter starts with those
    // of the animation.
    QCoreApplication::processEvents();
    PaintCounter counter;
    view.installEventFilter(&counter);
    // 300 steps of 10 ms make 3 s, or 90 frames at 30 a second. A step is shorter than a frame's
    // 33 ms, so no frame is jumped over.
    for (int step = 0; step < 300; ++step) {
        advance(0.01);
        QCoreApplication::processEvents();
    }
    EXPECT_GT(counter.paints, 5) << "the sheet's lines still come and go";
    EXPECT_LT(counter.paints, view.frameCount() / 2) << "a whole loop of " << view.frameCount() << " frames";
    EXPECT_EQ(queue.pendingCount(), 1u) << "still ticking";
}

// Once a loop has shown which frames look as the frame before them, the next loops pass over them
// without a tick and still paint every change; a new size learns afresh.
TEST_F(LottieAnimationViewTest, RunsOfStillFramesArePassedOverOnceALoopShowedThem) {
    LottieAnimationView view(shippedAnimation("animation_legal"));
    view.setLoopMode(AnimationView::LoopMode::Loop);
    view.resize(120, 120);
    view.show();
    play(view);
    QCoreApplication::processEvents();
    PaintCounter counter;
    view.installEventFilter(&counter);
    struct Loop {
        std::size_t ticks = 0;
        int paints = 0;
    };
    // Plays 3 s on from wherever the last call stopped. The paint counter outlives the call and is
    // therefore zeroed first; what advance() returns is added up as the ticks.
    const auto oneLoop = [&] {
        Loop loop;
        counter.paints = 0;
        for (int step = 0; step < 300; ++step) {
            loop.ticks += queue.advance(std::chrono::milliseconds(10));
            QCoreApplication::processEvents();
        }
        loop.paints = counter.paints;
        return loop;
    };
    const Loop first = oneLoop();
    EXPECT_GE(first.ticks, std::size_t(view.frameCount() - 1)) << "the first loop looks at every frame";
    const Loop second = oneLoop();
    EXPECT_EQ(second.paints, first.paints) << "every change is still drawn";
    // The margin of 2 allows for ticks that change nothing, while one tick for each frame would go
    // far beyond it.
    EXPECT_LE(second.ticks, std::size_t(second.paints + 2)) << "a tick for each change, not for each frame";
    EXPECT_EQ(queue.pendingCount(), 1u) << "still playing";

    // Frames that look alike at 120 pixels may differ at 160, so what was learnt about still
    // frames no longer holds.
    view.resize(160, 160);
    // The paint caused by the resize itself is delivered here and stays out of the next count, as
    // oneLoop() starts from zero.
    QCoreApplication::processEvents();
    const Loop resized = oneLoop();
    EXPECT_GE(resized.ticks, std::size_t(view.frameCount() - 1)) << "learnt afresh at the new size";
    EXPECT_EQ(resized.paints, first.paints);
}

// Only the part of the picture that changed is painted again (the parents under the view with
// it); what those paints leave on screen is the frame of the moment, loop after loop.
TEST_F(LottieAnimationViewTest, OnlyThePartThatChangedIsPaintedAgain) {
    LottieAnimationView view(shippedAnimation("animation_legal"));
    view.setLoopMode(AnimationView::LoopMode::Loop);
    view.resize(120, 120);
    view.show();
    play(view);
    QCoreApplication::processEvents();
    struct Painted : QObject {
        QList<QRect> rects;
        bool eventFilter(QObject*, QEvent* event) override {
            // The type is checked first, since the cast is valid for paint events only.
            if (event->type() == QEvent::Paint) rects.append(static_cast<QPaintEvent*>(event)->rect());
            return false;
        }
    } painted;
    view.installEventFilter(&painted);
    // A copy of what is on screen, kept up to date below with nothing but the painted rectangles.
    QImage screen = view.renderFrame(view.currentFrame(), view.size());
    int partial = 0;
    // 600 steps of 10 ms are 6 s, so frames are painted in the first loop as well as in later
    // play.
    for (int step = 0; step < 600; ++step) {
        advance(0.01);
        // Emptied before the events are processed, so the list holds only the paints that this
        // step caused.
        painted.rects.clear();
        QCoreApplication::processEvents();
        for (const QRect& rect : painted.rects) {
            partial += rect != view.rect();
            QPainter painter(&screen);
            // Replaces the pixels, clear ones included. The default mode would blend, and old
            // lines would show through where the new frame is transparent.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(rect, view.renderFrame(view.currentFrame(), view.size()), rect);
        }
        if (!painted.rects.isEmpty()) {
            // A change outside the painted rectangles leaves old pixels in `screen` and is caught
            // here.
            ASSERT_EQ(screen, view.renderFrame(view.currentFrame(), view.size())) << "at " << step * 10 << " ms";
        }
    }
    EXPECT_GT(partial, 10) << "the sheet's lines change a part of it";
}

// A single play's end drives popups on: it comes on time though nobody sees the view.
TEST_F(LottieAnimationViewTest, AnUnseenSinglePlayStillEndsOnTime) {
    LottieAnimationView view(shippedAnimation("animation_connection_failed"));
    view.resize(120, 120);
    view.show();
    play(view);
    advance(0.1);
    QCoreApplication::processEvents();
    view.hide();
    // 0.1 + 1.3 = 1.4 s is short of the 1.5 s duration; the 0.11 s further down bring it to 1.51
    // s.
    advance(1.3);
    EXPECT_TRUE(ends.isEmpty());
    // At most one call waits, though many frames have gone by unseen.
    EXPECT_LE(queue.pendingCount(), 1u);
    advance(0.11);
    EXPECT_EQ(ends, QList<int>{1});
    EXPECT_EQ(view.currentFrame(), view.frameCount() - 1);
}

TEST_F(LottieAnimationViewTest, MakeUsesTheInstalledFactoryUntilItIsRemoved) {
    test::FakeAnimationView::install();
    // make() hands over a plain pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<AnimationView> fake(AnimationView::make(shippedAnimation("animation_legal")));
    ASSERT_EQ(test::FakeAnimationView::last(), fake.get());
    // The factory is shared by the whole process, so one left installed would also serve later
    // tests.
    test::FakeAnimationView::remove();
    std::unique_ptr<AnimationView> real(AnimationView::make(shippedAnimation("animation_legal")));
    EXPECT_NE(dynamic_cast<LottieAnimationView*>(real.get()), nullptr);
    EXPECT_TRUE(real->hasAnimation());
}

}  // namespace
