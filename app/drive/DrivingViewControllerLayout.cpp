// The driving screen's widgets: built in code in place of a layout file, and the rules that
// move them (slider orientation, the keyboard switch, the close button).
#include "app/drive/DrivingViewController.h"

#include "app/drive/DriveSlider.h"
#include "app/drive/controls/BrightnessControlView.h"
#include "app/drive/controls/CartesianJoystickControl.h"
#include "app/drive/controls/ColorPicker.h"
#include "app/drive/controls/JoystickControl.h"
#include "app/drive/controls/KeyboardControl.h"
#include "app/drive/controls/KeyboardLabel.h"
#include "app/platform/StringTable.h"
#include "app/platform/TraitCollection.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/Switch.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kuldar {

namespace {

constexpr int topBarHeight = 44;
constexpr int statusHeight = 6;
constexpr int pickerSide = 170;
constexpr int sideColumnWidth = 230;
constexpr int joystickSide = 180;
constexpr int throttleSide = 120;
constexpr int aimButtonSide = 56;
// Windows below this height count as short (a compact vertical size class).
constexpr int compactWindowHeight = 480;

QString roundButtonStyle(const QColor& fill, int radius) {
    return QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: %2px; }"
                          "QPushButton:pressed { background: %3; }")
        .arg(fill.name())
        .arg(radius)
        .arg(fill.darker(120).name());
}

QLabel* captionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(TrovFont::mediumTrovFontOfSize(14));
    return label;
}

// A key cap with what the key does beside it.
QWidget* keyHint(const QString& key, const QString& meaning, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* cap = new KeyboardLabel(key, row);
    cap->setFixedSize(64, 28);
    layout->addWidget(cap);
    layout->addWidget(captionLabel(meaning, row), 1);
    return row;
}

}  // namespace

void DrivingViewController::applyColours() {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, TrovColor::collectionBackgroundColor().value_or(TrovColor::quevLightGray()).toQColor());
    colours.setColor(QPalette::WindowText, TrovColor::popupTitleColor().value_or(TrovColor::quevBlack()).toQColor());
    setPalette(colours);
}

void DrivingViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    applyColours();
}

void DrivingViewController::buildLayout() {
    setAutoFillBackground(true);
    applyColours();
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    statusView_ = new QWidget(this);
    statusView_->setFixedHeight(statusHeight);
    statusView_->setAutoFillBackground(true);
    column->addWidget(statusView_);
    column->addWidget(buildTopBar());
    auto* body = new QHBoxLayout;
    body->setContentsMargins(16, 0, 16, 12);
    body->setSpacing(16);
    body->addWidget(buildLightColumn());
    body->addWidget(buildDriveArea(), 1);
    body->addWidget(buildSpeedColumn());
    column->addLayout(body, 1);
}

QWidget* DrivingViewController::buildTopBar() {
    auto* bar = new QWidget(this);
    bar->setFixedHeight(topBarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 4, 16, 4);
    closeButton_ = new QPushButton(bar);
    closeButton_->setFocusPolicy(Qt::NoFocus);
    closeButton_->setFlat(true);
    closeButton_->setFixedSize(36, 36);
    closeButton_->setIconSize(QSize(24, 24));
    closeButton_->setCursor(Qt::PointingHandCursor);
    closeButton_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    row->addWidget(closeButton_);
    row->addStretch(1);
    auto* keyboardLabel = new QLabel(localized(QStringLiteral("Keyboard")), bar);
    keyboardLabel->setFont(TrovFont::mediumTrovFontOfSize(15));
    row->addWidget(keyboardLabel);
    keyboardToggle_ = new Switch(bar);
    keyboardToggle_->setFocusPolicy(Qt::NoFocus);
    keyboardToggle_->setOnTintColor(TrovColor::quevBlue().toQColor());
    keyboardToggle_->setAccessibleName(keyboardLabel->text());
    row->addWidget(keyboardToggle_);
    return bar;
}

QWidget* DrivingViewController::buildLightColumn() {
    auto* light = new QWidget(this);
    light->setFixedWidth(sideColumnWidth);
    auto* column = new QVBoxLayout(light);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    colorContainer_ = new QWidget(light);
    colorContainer_->setFixedSize(pickerSide, pickerSide);
    auto* pickerRow = new QHBoxLayout(colorContainer_);
    pickerRow->setContentsMargins(0, 0, 0, 0);
    colorPicker_ = new ColorPicker(colorContainer_);
    colorPicker_->setFixedSize(pickerSide, pickerSide);
    pickerRow->addWidget(colorPicker_, 0, Qt::AlignCenter);
    column->addWidget(colorContainer_, 0, Qt::AlignHCenter);
    unsupportedColorPickerView_ = new QLabel(light);
    unsupportedColorPickerView_->setFixedSize(pickerSide, pickerSide);
    unsupportedColorPickerView_->setAlignment(Qt::AlignCenter);
    unsupportedColorPickerView_->hide();
    column->addWidget(unsupportedColorPickerView_, 0, Qt::AlignHCenter);
    brightnessSlider_ = new DriveSlider(Qt::Horizontal, light);
    column->addWidget(brightnessSlider_);
    brightnessControlView_ = new BrightnessControlView(light);
    brightnessControlView_->setFixedSize(brightnessControlView_->sizeHint());
    column->addWidget(brightnessControlView_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return light;
}

QWidget* DrivingViewController::buildDriveArea() {
    driveArea_ = new QWidget(this);
    joystickControl_ = new JoystickControl(driveArea_);
    // The puck travels to the pad's rim and no further: beyond it, it would be cut off by the
    // control's edge.
    joystickControl_->setPuckInset(0.5);
    keyboardControl_ = new KeyboardControl(driveArea_);
    joystickControl_->setKeyboardView(keyboardControl_);
    // The rover's throttles are never shown on the desktop, which drives the rover with the
    // round joystick and the keys; they stay in place so that stopping them is the same.
    leftThrottle_ = new CartesianJoystickControl(driveArea_);
    leftThrottle_->setLockHorizontal(true);
    rightThrottle_ = new CartesianJoystickControl(driveArea_);
    rightThrottle_->setLockVertical(true);
    leftThrottle_->hide();
    rightThrottle_->hide();
    driveArea_->installEventFilter(this);
    return driveArea_;
}

QWidget* DrivingViewController::buildSpeedColumn() {
    auto* speed = new QWidget(this);
    speed->setFixedWidth(sideColumnWidth);
    auto* column = new QVBoxLayout(speed);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    aimButtons_ = new QWidget(speed);
    auto* aimRow = new QHBoxLayout(aimButtons_);
    aimRow->setContentsMargins(0, 0, 0, 0);
    aimRow->setSpacing(10);
    aimRow->addStretch(0);
    const QColor blue = TrovColor::quevBlue().toQColor();
    calibrateButton_ = new QPushButton(localized(QStringLiteral("Aim")), aimButtons_);
    calibrateButton_->setFixedSize(aimButtonSide, aimButtonSide);
    calibrateButton_->setFont(TrovFont::boldTrovFontOfSize(15));
    calibrateButton_->setStyleSheet(roundButtonStyle(blue, aimButtonSide / 2));
    autoAimButton_ = new QPushButton(localized(QStringLiteral("Auto Aim")), aimButtons_);
    autoAimButton_->setFixedSize(110, aimButtonSide);
    autoAimButton_->setFont(TrovFont::boldTrovFontOfSize(15));
    autoAimButton_->setStyleSheet(roundButtonStyle(TrovColor::quevNavy().toQColor(), 12));
    reverseButton_ = new QPushButton(localized(QStringLiteral("Reverse")), aimButtons_);
    for (QPushButton* button : {calibrateButton_, autoAimButton_, reverseButton_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
    }
    aimRow->addWidget(calibrateButton_);
    aimRow->addWidget(autoAimButton_);
    aimRow->addWidget(reverseButton_);
    // Until a robot is known only what every model has shows.
    autoAimButton_->hide();
    reverseButton_->hide();
    aimRow->addStretch(1);
    column->addWidget(aimButtons_);

    calibrationHintView_ = new QWidget(speed);
    auto* hintRow = new QHBoxLayout(calibrationHintView_);
    hintRow->setContentsMargins(10, 4, 10, 4);
    calibrationHintLabel_ = new QLabel(calibrationHintView_);
    calibrationHintLabel_->setFont(TrovFont::mediumTrovFontOfSize(14));
    calibrationHintLabel_->setWordWrap(true);
    hintRow->addWidget(calibrationHintLabel_);
    calibrationHintView_->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 8px;").arg(blue.name()));
    column->addWidget(calibrationHintView_);

    auto* speedRow = new QHBoxLayout;
    speedSlider_ = new DriveSlider(Qt::Vertical, speed);
    speedSlider_->setMinimumHeight(110);
    speedRow->addWidget(speedSlider_);
    speedRow->addWidget(captionLabel(localized(QStringLiteral("Speed")), speed), 0, Qt::AlignVCenter);
    speedRow->addStretch(1);
    column->addLayout(speedRow, 1);

    rcDriveShiftUi_ = keyHint(localized(QStringLiteral("shift")), localized(QStringLiteral("Boost")), speed);
    rcDriveControlUi_ = keyHint(localized(QStringLiteral("control")), localized(QStringLiteral("Slow")), speed);
    column->addWidget(rcDriveShiftUi_);
    column->addWidget(rcDriveControlUi_);
    rcDriveShiftUi_->hide();
    rcDriveControlUi_->hide();
    return speed;
}

// The joystick and the key picture share the bottom of the drive area, so the aim ring (laid
// over the joystick's frame) sits where the user drives; both keep their frame while hidden.
void DrivingViewController::layoutDriveArea() {
    // The aim ring's dot stands out of the ring by half its size: room is kept for it below.
    const QRect area = driveArea_->rect().adjusted(0, 0, 0, -CalibrationOverlayView::dotSide / 2);
    const int side = std::max(0, std::min({joystickSide, area.width(), area.height()}));
    joystickControl_->setGeometry(area.center().x() - side / 2, area.bottom() + 1 - side, side, side);
    const QSize keys = keyboardControl_->sizeHint();
    keyboardControl_->setGeometry(area.center().x() - keys.width() / 2, area.bottom() + 1 - side / 2 - keys.height() / 2,
                                  keys.width(), keys.height());
    leftThrottle_->setGeometry(0, area.bottom() + 1 - throttleSide, throttleSide, throttleSide);
    rightThrottle_->setGeometry(area.right() + 1 - throttleSide, area.bottom() + 1 - throttleSide, throttleSide, throttleSide);
}

QRectF DrivingViewController::joystickFrame() const { return QRectF(joystickControl_->geometry()); }

// Upright: the speed slider on the tablet idiom (this desktop) and in short windows, else the
// brightness slider; the other lies flat.
void DrivingViewController::rotateSliders() {
    const bool compactHeight = window() && window()->height() < compactWindowHeight;
    const bool speedUpright = Device::isPad() || compactHeight;
    speedSlider_->setOrientation(speedUpright ? Qt::Vertical : Qt::Horizontal);
    brightnessSlider_->setOrientation(speedUpright ? Qt::Horizontal : Qt::Vertical);
}

void DrivingViewController::pressedKeyboardToggle() {
    const bool keyboard = keyboardToggle_->isChecked();
    keyboardControl_->setVisible(keyboard);
    joystickControl_->setVisible(!keyboard);
    brightnessControlView_->setVisible(keyboard);
    // The aim buttons centre in their column with the keys and line up at its leading edge
    // beside the joystick.
    static_cast<QHBoxLayout*>(aimButtons_->layout())->setStretch(0, keyboard ? 1 : 0);
    layoutDriveArea();
    if (QLayout* own = layout()) own->activate();
}

void DrivingViewController::updateCloseButton() {
    const bool plain = drivingMode_ == aimOnlyMode || (!calibrationOverlayView_ && !autoAimOverlayView_);
    // The desktop counts as the tablet idiom, where the sheet closes by a click beside it; the
    // button only shows to close an overlay.
    closeButton_->setVisible(!(Device::isPad() && plain));
    if (plain) {
        closeButton_->setIcon(ImageColor::bundledImageNamed(QStringLiteral("close")).pixmap(TrovColor::quevBlue().toQColor()));
        closeButton_->setToolTip(localized(QStringLiteral("Close")));
    } else {
        const QColor tint = TrovColor::filterCellTitleColor().value_or(TrovColor::quevDarkGray()).toQColor();
        closeButton_->setIcon(ImageColor::bundledImageNamed(QStringLiteral("back")).pixmap(tint));
        closeButton_->setToolTip(localized(QStringLiteral("Back")));
    }
}

}  // namespace kuldar
