/*
 * Shows how far the saving of an animation's frames has come. The reports set two counters, the
 * total and the number of frames saved, and then run updateProgress, which derives one share from
 * them for the percentage label and the fill panel; the frames label reads the counters
 * themselves. A start report resets the count, so it has to come before the frame reports it
 * covers. Success and failure both dismiss the panel.
 */
#include "app/program/editor/MatrixAnimationLoadingModalViewController.h"

#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/program/editor/MatrixAnimationLoadingModalDelegate.h"
#include "app/robot/screens/FirmwareFillView.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

QLabel* centredLabel(const QFont& font) {
    auto* label = new QLabel;
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// The widgets are made without a parent. The layout is installed on this panel and makes each one
// its child as it is added, so Qt deletes them with the panel.
MatrixAnimationLoadingModalViewController::MatrixAnimationLoadingModalViewController(QWidget* parent)
    : ModalViewController(parent),
      titleLabel_(centredLabel(TrovFont::boldTitleTrovFontOfSize(20))),
      fillView_(new FirmwareFillView),
      progressPercentageLabel_(centredLabel(TrovFont::boldTitleTrovFontOfSize(28))),
      framesLabel_(centredLabel(TrovFont::regularTrovFontOfSize(14))),
      cancelButton_(new Button) {
    setObjectName(QStringLiteral("MatrixAnimationLoadingModalViewController"));
    titleLabel_->setWordWrap(true);
    fillView_->setFixedSize(fillSide, fillSide);
    // Qt paints a child's Window colour by itself only with auto-fill on; the grey track set in
    // the palette below depends on it.
    fillView_->setAutoFillBackground(true);
    QPalette track = fillView_->palette();
    track.setColor(QPalette::Window, TrovColor::quevLightGray());
    fillView_->setPalette(track);
    cancelButton_->setTitle(localized(QStringLiteral("Cancel")));
    connect(cancelButton_, &Button::clicked, this, &MatrixAnimationLoadingModalViewController::cancelPressed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(titleLabel_);
    // This stretch and the equal one after the frames label keep the fill and its labels together
    // in the middle of the free height.
    layout->addStretch(1);
    layout->addWidget(fillView_, 0, Qt::AlignHCenter);
    layout->addWidget(progressPercentageLabel_);
    layout->addWidget(framesLabel_);
    layout->addStretch(1);
    layout->addWidget(cancelButton_, 0, Qt::AlignHCenter);
}

MatrixAnimationLoadingModalViewController::~MatrixAnimationLoadingModalViewController() = default;

void MatrixAnimationLoadingModalViewController::viewDidLoad() {
    ModalViewController::viewDidLoad();
    // A hidden widget takes no room in the layout, so the lower stretch then reaches down to the
    // margin.
    cancelButton_->hide();
    titleLabel_->setText(localized(QStringLiteral("Loading Animations")));
    // A start report may already have set the total; without one the labels begin at zero frames
    // of zero and no share.
    updateProgress();
}

void MatrixAnimationLoadingModalViewController::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    const std::optional<TrovColor> color = TrovColor::cardViewBackgroundColor();
    painter.fillPath(card, color ? QColor(*color) : palette().color(QPalette::Window));
}

// Clearing the count lets the same panel follow a second saving from the start.
void MatrixAnimationLoadingModalViewController::matrixAnimationLoadingDidStartWithFramesCount(std::uint64_t framesCount) {
    framesCount_ = framesCount;
    currentFrameIndex_ = 0;
    updateProgress();
}

void MatrixAnimationLoadingModalViewController::matrixAnimationLoadedFrameWithIndex(std::uint64_t frameIndex) {
    // The index counts from 0, so index 3 means four frames are saved: with a total of 10 the
    // share becomes 0.4.
    currentFrameIndex_ = frameIndex + 1;
    updateProgress();
}

void MatrixAnimationLoadingModalViewController::matrixAnimationLoadingSuccess() { dismiss(true); }

void MatrixAnimationLoadingModalViewController::matrixAnimationLoadingFailure() { dismiss(true); }

void MatrixAnimationLoadingModalViewController::cancelPressed() {
    if (delegate_) delegate_->cancelAnimationLoading();
}

double MatrixAnimationLoadingModalViewController::fraction() const {
    // Without the test, no frames at all would divide zero by zero and give a value that is not a
    // number.
    return framesCount_ == 0 ? 0.0 : double(currentFrameIndex_) / double(framesCount_);
}

QString MatrixAnimationLoadingModalViewController::percentText(double fraction) {
    // A fraction that is not a number (an animation of no frames) rounded to the most negative
    // integer; shown, it is nothing saved yet.
    const double shown = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    const QLocale locale;
    // A half rounds up: 1 frame of 8 is 0.125, which makes 12.5 and is shown as 13.
    return locale.toString(qRound64(shown * 100)) + locale.percent();
}

QString MatrixAnimationLoadingModalViewController::framesText(std::uint64_t current, std::uint64_t total) {
    // The wording follows the current count alone, so the total never changes it. Both numbers go
    // in as text already written for the locale, hence the text placeholders.
    const QString format = current == 1 ? QStringLiteral("Frame %1$@ of %2$@") : QStringLiteral("Frames %1$@ of %2$@");
    const QLocale locale;
    return localizedFormat(format, {locale.toString(qulonglong(current)), locale.toString(qulonglong(total))});
}

// Has to run after each change of a counter, since nothing else refreshes the labels and the fill.
void MatrixAnimationLoadingModalViewController::updateProgress() {
    const double shown = fraction();
    updateLoadingLabels(shown);
    fillView_->setProgress(shown);
    fillView_->update();
}

void MatrixAnimationLoadingModalViewController::updateLoadingLabels(double fraction) {
    progressPercentageLabel_->setText(percentText(fraction));
    framesLabel_->setText(framesText(currentFrameIndex_, framesCount_));
}

}  // namespace kuldar
