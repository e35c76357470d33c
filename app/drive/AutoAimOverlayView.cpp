/*
 * Shows the auto-aim instructions and switches one button between an idle title and a spinning
 * compass. A click goes through autoAimTapped, which tells the delegate and starts the animation;
 * the panel does not end it by itself, so the owner has to call cancelAutoAimAnimation or
 * autoAimViewWillDisappear. The constructor only builds the widgets: autoAimViewWillAppear fills
 * in the texts and hides the error line, so it must run before the panel is seen.
 */
#include "app/drive/AutoAimOverlayView.h"

#include "app/drive/CompassNeedleView.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <numbers>

namespace kuldar {

namespace {

constexpr int buttonSide = 72;
constexpr int buttonWidth = 160;
// One swing: a half turn back, then a whole turn forward, over 2 s, played forward and back.
constexpr int swingMs = 2000;

QLabel* textLabel(QWidget* parent, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

AutoAimOverlayView::AutoAimOverlayView(QWidget* parent) : QWidget(parent) {
    // Mouse events that the panel does not handle stop here instead of reaching the widget it lies
    // on.
    setAttribute(Qt::WA_NoMousePropagation);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 12, 24, 12);
    column->setSpacing(8);
    firstLabel_ = textLabel(this, TrovFont::mediumTrovFontOfSize(15));
    secondLabel_ = textLabel(this, TrovFont::mediumTrovFontOfSize(15));
    column->addWidget(firstLabel_);
    column->addWidget(secondLabel_);
    column->addStretch(1);

    autoAimButton_ = new QPushButton(this);
    // A click leaves the keyboard focus where it was.
    autoAimButton_->setFocusPolicy(Qt::NoFocus);
    autoAimButton_->setFixedSize(buttonWidth, buttonSide);
    autoAimButton_->setFont(TrovFont::boldTrovFontOfSize(18));
    autoAimButton_->setCursor(Qt::PointingHandCursor);
    const QColor blue = TrovColor::quevBlue().toQColor();
    autoAimButton_->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: 12px; }")
                                      .arg(blue.name()));
    QObject::connect(autoAimButton_, &QPushButton::clicked, this, [this] { autoAimTapped(); });
    column->addWidget(autoAimButton_, 0, Qt::AlignHCenter);
    needle_ = new CompassNeedleView(autoAimButton_);
    // Centres the 24 by 56 needle in the 160 by 72 button, at (68, 8).
    needle_->setGeometry((buttonWidth - 24) / 2, (buttonSide - 56) / 2, 24, 56);
    needle_->hide();

    column->addStretch(1);
    errorLabel_ = textLabel(this, TrovFont::mediumTrovFontOfSize(14));
    QPalette errorPalette = errorLabel_->palette();
    errorPalette.setColor(QPalette::WindowText, TrovColor::quevRed().toQColor());
    errorLabel_->setPalette(errorPalette);
    column->addWidget(errorLabel_);
    hintLabel_ = textLabel(this, TrovFont::regularTrovFontOfSize(13));
    column->addWidget(hintLabel_);

    spin_ = new QVariantAnimation(this);
    // One loop holds the swing forward and back, so 4 s, and repeats until stopped. The key values
    // mirror each other about 0.5, and both ends are 0, so the loop joins without a jump.
    spin_->setDuration(2 * swingMs);
    spin_->setLoopCount(-1);
    const double pi = std::numbers::pi;
    spin_->setKeyValueAt(0, 0.0);
    spin_->setKeyValueAt(0.15, -pi);
    spin_->setKeyValueAt(0.5, pi);
    spin_->setKeyValueAt(0.85, -pi);
    spin_->setKeyValueAt(1, 0.0);
    // The curve shapes the progress of the whole loop, not each stretch between keys, so the
    // positions above are fractions of eased progress rather than of time.
    spin_->setEasingCurve(QEasingCurve::InOutSine);
    QObject::connect(spin_, &QVariantAnimation::valueChanged, this,
                     [this](const QVariant& value) { needle_->setAngle(value.toDouble()); });
}

// Sets the texts anew on each appearance and returns the button to its title. It does not stop a
// running spin; that is left to autoAimViewWillDisappear.
void AutoAimOverlayView::autoAimViewWillAppear() {
    firstLabel_->setText(localized(QStringLiteral("1. Place KEST in front of you and stand behind it.")));
    secondLabel_->setText(localized(QStringLiteral("2. Press Auto Aim and KEST will face the same direction as your device.")));
    hintLabel_->setText(localized(QStringLiteral(
        "Try driving and if not aimed correctly, move away from metallic objects or hold KEST in your hand while Auto Aiming.")));
    errorLabel_->setText(localized(QStringLiteral("KEST is having trouble syncing to your device, please try again.")));
    updateAutoAimButtonContent(false);
    hideErrorMessage();
}

// The error of an earlier try is hidden here, so a message seen after a press belongs to that
// press.
void AutoAimOverlayView::autoAimTapped() {
    if (delegate_) delegate_->autoAimOverlayViewTapped();
    hideErrorMessage();
    updateAutoAimButtonContent(true);
    startCompassAnimation();
}

void AutoAimOverlayView::updateAutoAimButtonContent(bool compass) {
    if (compass) {
        // Without the picture the button shows the needle alone.
        const Image rose = ImageColor::bundledImageNamed(QStringLiteral("compass_rose"));
        autoAimButton_->setIcon(rose.isNull() ? QIcon() : QIcon(rose.pixmap()));
        autoAimButton_->setIconSize(QSize(buttonSide - 8, buttonSide - 8));
        autoAimButton_->setText(QString());
    } else {
        autoAimButton_->setIcon(QIcon());
        autoAimButton_->setText(localized(QStringLiteral("Auto Aim")));
    }
    needle_->setVisible(compass);
    // Keeps the needle above its siblings inside the button.
    needle_->raise();
}

void AutoAimOverlayView::startCompassAnimation() {
    spinning_ = true;
    // The robot is at work: a second press would only ask again.
    autoAimButton_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    spin_->start();
}

// Undoes startCompassAnimation: the button takes clicks again. Stopping leaves the needle at
// whatever angle it had reached, so it is set back to 0 for the next start.
void AutoAimOverlayView::stopCompassAnimation() {
    spinning_ = false;
    autoAimButton_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    spin_->stop();
    needle_->setAngle(0);
}

// Also fine when nothing is spinning, as on a disappearance without a press: the button just keeps
// its title.
void AutoAimOverlayView::cancelAutoAimAnimation() {
    updateAutoAimButtonContent(false);
    stopCompassAnimation();
}

void AutoAimOverlayView::showErrorMessage() { errorLabel_->show(); }
void AutoAimOverlayView::hideErrorMessage() { errorLabel_->hide(); }

// A child widget has no background of its own by default, so the panel fills its area to cover
// what lies beneath.
void AutoAimOverlayView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

}  // namespace kuldar
