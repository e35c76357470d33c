/*
 * Builds its widgets in the constructor, fills in the texts when the view loads, and changes the
 * facts while the screen is visible. Progress comes from outside through updateProgress(), which
 * passes it to both the percentage label and the fill view. The facts run on their own one-shot
 * timer, started on appearing and stopped on disappearing, and do not depend on progress.
 */
#include "app/robot/screens/FirmwareUpdateViewController.h"

#include "app/platform/CrossDissolveTransition.h"
#include "app/platform/StringTable.h"
#include "app/robot/screens/FirmwareFillView.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace kuldar {

namespace {

constexpr int kFillSide = 220;
constexpr int kHintWidth = 440;
constexpr double kHintFade = 0.2;

// QLabel draws its text in the palette's WindowText colour, so the colour is set there. The parent
// owns the label.
QLabel* label(QWidget* parent, const QFont& font, const QColor& colour) {
    auto* made = new QLabel(parent);
    made->setFont(font);
    made->setAlignment(Qt::AlignCenter);
    made->setWordWrap(true);
    QPalette palette = made->palette();
    palette.setColor(QPalette::WindowText, colour);
    made->setPalette(palette);
    return made;
}

}  // namespace

FirmwareUpdateViewController* FirmwareUpdateViewController::createAndPresentFromViewController(
    ViewController* controller) {
    if (!controller) return nullptr;
    auto* screen = new FirmwareUpdateViewController;
    screen->setModalPresentationStyle(PresentationStyle::Custom);
    screen->setTransitioningDelegate(&CrossDissolveTransition::shared());
    // Walks up the chain of presented screens: if the controller presents A and A presents B, the
    // new screen is presented from B, which is not itself presenting anything.
    ViewController* top = controller;
    while (ViewController* presented = top->presentedViewController()) top = presented;
    // This is set on the topmost screen found, which is the controller itself only when it
    // presents nothing.
    top->setDefinesPresentationContext(false);
    top->present(screen, true);
    return screen;
}

// The widgets must exist before the view loads, because viewDidLoad() writes into them. An empty
// draw leaves the choice of facts to the default random generator.
FirmwareUpdateViewController::FirmwareUpdateViewController(FirmwareUpdateHints::Draw draw, QWidget* parent)
    : AppViewController(parent), hints_(std::move(draw)) {
    buildLayout();
}

// The title at the top, the fill panel with the percentage over it in the middle, the fact panel
// under it; all centred on the dark background, so the blue fill and the white texts stand out.
void FirmwareUpdateViewController::buildLayout() {
    const QColor white = TrovColor::fromBytes(255, 255, 255);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 60, 40, 60);
    column->setSpacing(28);
    titleLabel_ = label(this, TrovFont::boldTitleTrovFontOfSize(32), white);
    column->addWidget(titleLabel_);
    column->addStretch(1);

    fillView_ = new FirmwareFillView(this);
    fillView_->setFixedSize(kFillSide, kFillSide);
    // The grey comes from the palette's Window colour and is painted before the view's own
    // paintEvent(), so it stays visible above the blue fill.
    fillView_->setAutoFillBackground(true);
    QPalette fillPalette = fillView_->palette();
    fillPalette.setColor(QPalette::Window, TrovColor::fromBytes(84, 84, 84).toQColor());
    fillView_->setPalette(fillPalette);
    // A layout on the fill view itself keeps the percentage centred over the fill, as a child
    // drawn on top of it.
    auto* over = new QVBoxLayout(fillView_);
    progressLabel_ = label(fillView_, TrovFont::boldTitleTrovFontOfSize(44), white);
    over->addWidget(progressLabel_);
    column->addWidget(fillView_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    hintPanel_ = new QWidget(this);
    hintPanel_->setFixedWidth(kHintWidth);
    auto* hint = new QVBoxLayout(hintPanel_);
    hint->setContentsMargins(0, 0, 0, 0);
    hint->setSpacing(8);
    hintTitleLabel_ = label(hintPanel_, TrovFont::boldTitleTrovFontOfSize(20), TrovColor::quevTeal().toQColor());
    hintMessageLabel_ = label(hintPanel_, TrovFont::regularTrovFontOfSize(17), white);
    // Room for the longest fact, so the panel keeps its place as the facts change.
    hintMessageLabel_->setMinimumHeight(hintMessageLabel_->fontMetrics().lineSpacing() * 4);
    hint->addWidget(hintTitleLabel_);
    hint->addWidget(hintMessageLabel_);
    column->addWidget(hintPanel_, 0, Qt::AlignHCenter);
}

// The first fact is the one at index 0, not a drawn one; draws begin with the first timer step.
void FirmwareUpdateViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    titleLabel_->setText(localized(QStringLiteral("Firmware Update")));
    hintTitleLabel_->setText(localized(QStringLiteral("Did you know?")));
    hintMessageLabel_->setText(hints_.current());
    updateProgress(0.0);
}

void FirmwareUpdateViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    scheduleNextHint();
}

// Ends the chain of timers, which would otherwise go on changing facts on a hidden screen.
// Appearing again starts a full 8 second wait.
void FirmwareUpdateViewController::viewWillDisappear(bool animated) {
    AppViewController::viewWillDisappear(animated);
    hintTimer_.stop();
}

// The main queue's timers fire once: each fact schedules the next.
void FirmwareUpdateViewController::scheduleNextHint() {
    hintTimer_.start(hintInterval, [this] {
        nextHint();
        scheduleNextHint();
    });
}

// The fill view does not repaint when its progress is set, so it is told to here.
void FirmwareUpdateViewController::updateProgress(double progress) {
    progress_ = progress;
    progressLabel_->setText(percentText(progress));
    fillView_->setProgress(progress);
    fillView_->update();
}

// The fade runs over the whole fact panel, its title included, and lasts 0.2 s, well within the 8
// s between facts.
void FirmwareUpdateViewController::nextHint() {
    hintMessageLabel_->setText(hints_.next());
    ViewQuadrilateral::crossFadeWithDuration(hintPanel_, kHintFade);
}

// Rounds to the nearest whole number: 0.004 gives 0 and 0.996 gives 100, so a full percentage can
// show shortly before the progress reaches 1. Values outside 0 to 1 are not clamped.
QString FirmwareUpdateViewController::percentText(double progress, const QLocale& locale) {
    return locale.toString(static_cast<qlonglong>(std::llround(progress * 100))) + locale.percent();
}

void FirmwareUpdateViewController::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), TrovColor::quevDarkGray().toQColor());
}

}  // namespace kuldar
