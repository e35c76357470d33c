#include "app/shell/startup/SplashViewController.h"

#include "app/platform/StringTable.h"
#include "app/shell/startup/SplashAnimation.h"
#include "app/shell/startup/SplashImageView.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <chrono>

namespace kuldar {

SplashViewController* SplashViewController::create() { return new SplashViewController; }

SplashViewController::SplashViewController()
    : face_(new SplashImageView(ImageColor::bundledImageNamed(QStringLiteral("splash_face")), this)),
      eye_(new SplashImageView(ImageColor::bundledImageNamed(QStringLiteral("splash_eye")), this)),
      // The logo shows a third of a second into the animation, when most launches are over: it
      // is drawn (its text laid out in the product's typeface) when it first shows.
      logo_(new SplashImageView([] { return ImageColor::bundledImageNamed(QStringLiteral("splash_logo")); }, this)),
      disclaimer_(new QLabel(localized(QStringLiteral("Kuldar Quev works with Kuldar robots, sold separately.")), this)) {
    setObjectName(QStringLiteral("SplashViewController"));
    setAutoFillBackground(true);
    // Face, eye and logo share one place: the eye lies on the face, the logo takes over from both.
    auto* pictures = new QGridLayout;
    for (SplashImageView* picture : {face_, eye_, logo_}) {
        picture->setMinimumSize(240, 240);
        pictures->addWidget(picture, 0, 0, Qt::AlignCenter);
    }
    logo_->setMinimumSize(480, 240);
    const SplashFrame rest;
    logo_->setAlpha(rest.logoAlpha);
    disclaimer_->setFont(TrovFont::regularTrovFontOfSize(13));
    disclaimer_->setAlignment(Qt::AlignCenter);
    disclaimer_->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 32);
    column->addStretch(1);
    column->addLayout(pictures);
    column->addStretch(1);
    column->addWidget(disclaimer_);
    applyColors();
}

SplashViewController::~SplashViewController() { stopAnimating(); }

void SplashViewController::viewDidAppear(bool animated) {
    AppViewController::viewDidAppear(animated);
    if (isAnimating()) return;
    animationStart_ = MainQueue::shared().now();
    showFrame();
}

void SplashViewController::viewWillDisappear(bool animated) {
    AppViewController::viewWillDisappear(animated);
    stopAnimating();
}

void SplashViewController::traitCollectionDidChange(const TraitCollection&) { applyColors(); }

void SplashViewController::scheduleFrame() {
    frameTask_ = MainQueue::shared().postAfter(frameInterval, [this] {
        frameTask_ = 0;
        showFrame();
    });
}

void SplashViewController::showFrame() {
    const double seconds = std::chrono::duration<double>(MainQueue::shared().now() - animationStart_).count();
    const SplashFrame frame = SplashAnimation::frameAt(seconds);
    eye_->setScaleY(frame.eyeScaleY);
    eye_->setAlpha(frame.eyeAlpha);
    face_->setAlpha(frame.faceAlpha);
    logo_->setAlpha(frame.logoAlpha);
    scheduleFrame();
}

void SplashViewController::stopAnimating() {
    if (frameTask_ != 0 && MainQueue::isInstalled()) MainQueue::shared().cancel(frameTask_);
    frameTask_ = 0;
}

// The splash keeps the product's blue in both styles: the pictures are drawn for it.
void SplashViewController::applyColors() {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, TrovColor::quevBlue().toQColor());
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    disclaimer_->setPalette(palette);
}

}  // namespace kuldar
