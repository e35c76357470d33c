#include "app/platform/LottieAnimationView.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QPainter>

#include <rlottie.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace kuldar {

namespace {
// Far more than any animation of the application; a larger file is not read.
constexpr qint64 largestFile = 8 * 1024 * 1024;

// Where two pictures of one size and format (32 bits a pixel) differ, in pixels; empty if nowhere.
QRect differingRect(const QImage& a, const QImage& b) {
    const int width = a.width();
    const int height = a.height();
    const auto rowBytes = static_cast<size_t>(width) * 4;
    const auto sameRow = [&](int y) { return std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) == 0; };
    int top = 0;
    while (top < height && sameRow(top)) ++top;
    if (top == height) return {};
    int bottom = height - 1;
    while (bottom > top && sameRow(bottom)) --bottom;
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const auto* rowA = reinterpret_cast<const quint32*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const quint32*>(b.constScanLine(y));
        for (int x = 0; x < left; ++x) {
            if (rowA[x] != rowB[x]) left = x;
        }
        for (int x = width - 1; x > right; --x) {
            if (rowA[x] != rowB[x]) right = x;
        }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
}  // namespace

LottieAnimationView::LottieAnimationView(const QString& filePath, QWidget* parent) : AnimationView(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!filePath.isEmpty()) load(filePath);
}

LottieAnimationView::~LottieAnimationView() = default;

// rlottie's parser is checked for plain JSON first: a broken file is reported in words and never
// reaches the renderer.
void LottieAnimationView::load(const QString& filePath) {
    QFile file(filePath);
    if (file.size() > largestFile || !file.open(QIODevice::ReadOnly)) {
        qWarning("The animation \"%s\" cannot be read", qPrintable(filePath));
        return;
    }
    const QByteArray data = file.readAll();
    QJsonParseError error;
    if (!QJsonDocument::fromJson(data, &error).isObject()) {
        qWarning("The animation \"%s\" is not an animation file", qPrintable(filePath));
        return;
    }
    auto animation = rlottie::Animation::loadFromData(data.toStdString(), filePath.toStdString(),
                                                      QFileInfo(filePath).absolutePath().toStdString(), false);
    size_t width = 0;
    size_t height = 0;
    if (animation) animation->size(width, height);
    if (!animation || animation->totalFrame() == 0 || !(animation->frameRate() > 0) || width == 0 || height == 0) {
        qWarning("The animation \"%s\" has nothing to play", qPrintable(filePath));
        return;
    }
    frameCount_ = static_cast<int>(animation->totalFrame());
    frameRate_ = animation->frameRate();
    naturalSize_ = QSize(static_cast<int>(width), static_cast<int>(height));
    animation_ = std::move(animation);
}

double LottieAnimationView::duration() const { return frameRate_ > 0 ? frameCount_ / frameRate_ : 0; }

double LottieAnimationView::currentProgress() const {
    return frameCount_ > 1 ? static_cast<double>(currentFrame()) / (frameCount_ - 1) : 0;
}

int LottieAnimationView::currentFrame() const { return playing_ ? frameAtPlayedTime() : frame_; }

void LottieAnimationView::startPlay(Completion completion) {
    if (!animation_) return;
    if (playing_) endPlay(false);
    playing_ = true;
    paused_ = false;
    playedBefore_ = {};
    resumedAt_ = MainQueue::shared().now();
    completion_ = std::move(completion);
    frame_ = -1;
    showFrame(0);
    scheduleTick();
}

void LottieAnimationView::stop() {
    if (!playing_) return;
    frame_ = frameAtPlayedTime();
    endPlay(false);
}

void LottieAnimationView::pausePlay() {
    if (!playing_ || paused_) return;
    playedBefore_ = playedTime();
    paused_ = true;
    timer_.stop();
}

void LottieAnimationView::resumePlay() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    resumedAt_ = MainQueue::shared().now();
    waitingToBeSeen_ = false;
    scheduleTick();
}

MainQueue::Duration LottieAnimationView::playedTime() const {
    return paused_ ? playedBefore_ : playedBefore_ + (MainQueue::shared().now() - resumedAt_);
}

double LottieAnimationView::playedFrames() const {
    return std::chrono::duration<double>(playedTime()).count() * frameRate_;
}

int LottieAnimationView::frameAtPlayedTime() const {
    const double played = playedFrames();
    if (loopMode() == LoopMode::PlayOnce) return std::min(static_cast<int>(played), frameCount_ - 1);
    return static_cast<int>(std::fmod(played, frameCount_));
}

// At the start of the next frame that may look different: a frame known to look as the one before
// it is passed over, a single play's end never.
void LottieAnimationView::scheduleTick() {
    const double played = playedFrames();
    double due = std::floor(played) + 1;
    int frame = frameAfter(frameAtPlayedTime());
    const bool looksHold = looksSize_ == (QSizeF(size()) * devicePixelRatioF()).toSize();
    for (int passed = 0; looksHold && passed < frameCount_ && frame < frameCount_; ++passed) {
        if (frame >= static_cast<int>(looks_.size()) || looks_[static_cast<size_t>(frame)] != Look::AsBefore) break;
        frame = frameAfter(frame);
        due += 1;
    }
    const auto delay = std::chrono::duration<double>((due - played) / frameRate_);
    timer_.start(std::chrono::ceil<MainQueue::Duration>(delay), [this] { tick(); });
}

int LottieAnimationView::frameAfter(int frame) const {
    if (loopMode() == LoopMode::PlayOnce) return std::min(frame + 1, frameCount_);
    return (frame + 1) % frameCount_;
}

// Learnt for one picture size: fitted to another, frames may round alike or apart differently.
void LottieAnimationView::learnLook(int from, int to, bool same) {
    if (looksSize_ != picture_.size() || static_cast<int>(looks_.size()) != frameCount_) {
        looks_.assign(static_cast<size_t>(frameCount_), Look::Unknown);
        looksSize_ = picture_.size();
    }
    if (from < 0 || to < 0 || to >= frameCount_ || from == to) return;
    for (int between = frameAfter(from); between != to; between = frameAfter(between)) {
        if (between >= frameCount_ || looks_[static_cast<size_t>(between)] != Look::AsBefore) return;
    }
    looks_[static_cast<size_t>(to)] = same ? Look::AsBefore : Look::Changed;
}

// Unseen, a looping play waits for its next paint alone; a single play still ends on time.
void LottieAnimationView::scheduleEndUnseen() {
    waitingToBeSeen_ = true;
    timer_.stop();
    if (loopMode() != LoopMode::PlayOnce) return;
    const auto remaining = std::chrono::duration<double>(std::max(0.0, (frameCount_ - playedFrames()) / frameRate_));
    timer_.start(std::chrono::ceil<MainQueue::Duration>(remaining), [this] { tick(); });
}

// Only the part that changed is painted again (the parents under it too: the view is
// transparent), unless nothing of that part is seen: the paint then tells whether the view is.
void LottieAnimationView::showFrame(int frame) {
    changed_ = QRect();
    if (frame == frame_ || drawsAsShown(frame)) return;
    frame_ = frame;
    awaitingPaint_ = true;
    if (changed_.isEmpty() || !visibleRegion().intersects(changed_)) update();
    else update(changed_);
}

// A frame whose picture is the one on screen is taken without a repaint: a looping animation
// rests on a still picture for much of its loop. Only a shown view renders ahead; the picture is
// kept for the paint either way.
bool LottieAnimationView::drawsAsShown(int frame) {
    if (awaitingPaint_ || !isVisible() || pictureFrame_ != frame_ || picture_.isNull()) return false;
    if (picture_.size() != (QSizeF(size()) * devicePixelRatioF()).toSize()) return false;
    QImage next = renderFrame(frame, picture_.size());
    next.setDevicePixelRatio(picture_.devicePixelRatio());
    const QRect differing = differingRect(next, picture_);
    const bool same = differing.isEmpty();
    if (!same) {
        const QRectF logical(QRectF(differing).topLeft() / next.devicePixelRatio(), QRectF(differing).size() / next.devicePixelRatio());
        changed_ = logical.toAlignedRect() & rect();
    }
    learnLook(pictureFrame_, frame, same);
    picture_ = std::move(next);
    pictureFrame_ = frame;
    if (same) frame_ = frame;
    return same;
}

void LottieAnimationView::tick() {
    const bool ended = loopMode() == LoopMode::PlayOnce && playedFrames() >= frameCount_;
    // The frame asked for at the last tick was never painted: nobody sees this view.
    const bool unseen = awaitingPaint_;
    showFrame(frameAtPlayedTime());
    if (ended) endPlay(true);
    else if (unseen) scheduleEndUnseen();
    else scheduleTick();
}

// The completion is taken out first: it may start a new play or delete this view.
void LottieAnimationView::endPlay(bool finished) {
    playing_ = false;
    paused_ = false;
    waitingToBeSeen_ = false;
    timer_.stop();
    if (Completion completion = std::exchange(completion_, {})) completion(finished);
}

QImage LottieAnimationView::renderFrame(int frame, QSize size) const {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!animation_ || size.isEmpty()) return image;
    const QSize fitted = naturalSize_.scaled(size, Qt::KeepAspectRatio);
    if (fitted.isEmpty()) return image;
    QImage content(fitted, QImage::Format_ARGB32_Premultiplied);
    content.fill(Qt::transparent);
    rlottie::Surface surface(reinterpret_cast<uint32_t*>(content.bits()), static_cast<size_t>(fitted.width()),
                             static_cast<size_t>(fitted.height()), static_cast<size_t>(content.bytesPerLine()));
    animation_->renderSync(static_cast<size_t>(std::clamp(frame, 0, frameCount_ - 1)), surface, true);
    QPainter painter(&image);
    painter.drawImage((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2, content);
    return image;
}

// Still frames were learnt at the old size: the tick that passes over them is taken back.
void LottieAnimationView::resizeEvent(QResizeEvent* event) {
    AnimationView::resizeEvent(event);
    if (playing_ && !paused_ && !waitingToBeSeen_ && timer_.isWaiting()) scheduleTick();
}

void LottieAnimationView::paintEvent(QPaintEvent*) {
    awaitingPaint_ = false;
    if (waitingToBeSeen_ && playing_ && !paused_) {
        // Seen again: the frame of this moment, and the ticks from here.
        waitingToBeSeen_ = false;
        frame_ = frameAtPlayedTime();
        scheduleTick();
    }
    if (!animation_ || width() <= 0 || height() <= 0) return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (pictureFrame_ != frame_ || picture_.size() != pixels) {
        picture_ = renderFrame(frame_, pixels);
        picture_.setDevicePixelRatio(ratio);
        pictureFrame_ = frame_;
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

}  // namespace kuldar
