/*
 * Shows one robot type as a picture button with its name below and reports taps. The constructor
 * builds the widgets and their fixed look; setupWithRobotType then fills in type, state and
 * delegate, and can do so again for a reused cell. Pictures and colours are set in updateImages,
 * which runs after each set-up and on each style change and looks the type up again from the
 * stored number.
 */
#include "app/browse/picker/EditProgramRobotButtonCell.h"

#include "app/content/robots/RobotTypeDictionary.h"
#include "app/robot/screens/SelectRobotButton.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/Label.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

namespace {

// In a grid item 100 high, the button's 66, the margins of 2 + 2 and the spacing of 4 leave 26 for
// the name.
constexpr int buttonHeight = 66;

}  // namespace

EditProgramRobotButtonCell::EditProgramRobotButtonCell(QWidget* parent) : CollectionViewCell(parent) {
    auto* layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    robotButton_ = new SelectRobotButton(contentView());
    robotButton_->setObjectName(QStringLiteral("robotButton"));
    robotButton_->setFixedHeight(buttonHeight);
    robotButton_->setTintColor(QColor(TrovColor::quevBlue()));
    robotButton_->setBorderColor(QColor(TrovColor::quevBlue()));
    ViewLayer::of(robotButton_).setMasksToBounds(true);
    // Long model names shrink to fit under their button.
    auto* label = new Label(contentView());
    label->setAdjustsFontSizeToFitWidth(true);
    // Relative to the font size of 13 set below, this lets a long name go down to about 7.8.
    label->setMinimumScaleFactor(0.6);
    robotLabel_ = label;
    robotLabel_->setObjectName(QStringLiteral("robotLabel"));
    robotLabel_->setAlignment(Qt::AlignCenter);
    robotLabel_->setFont(TrovFont::regularTrovFontOfSize(13));
    layout->addWidget(robotButton_);
    layout->addWidget(robotLabel_);
    // The lambda has no type of its own: the stored one is read at the moment of the click, so a
    // reused cell reports the type it shows now.
    connect(robotButton_, &QAbstractButton::clicked, this, [this] { robotButtonTapped(); });
}

// Disabled takes precedence over selected, and the style matters for the disabled picture alone.
// For the stem "X", an enabled selected button gives "XWhite" in either style, while a disabled
// one gives "XBlack" in light and "XWhite" in dark.
QString EditProgramRobotButtonCell::imageNameFor(const QString& stem, bool selectedOrHighlighted, bool enabled, bool dark) {
    if (!enabled) return stem + (dark ? QStringLiteral("White") : QStringLiteral("Black"));
    return stem + (selectedOrHighlighted ? QStringLiteral("White") : QStringLiteral("Blue"));
}

void EditProgramRobotButtonCell::setupWithRobotType(int robotType, bool selected, EditProgramRobotButtonCellDelegate* delegate,
                                                    bool enabled) {
    // Stored before updateImages, which finds the pictures through it. Everything that varies
    // between items is written on each call, because the cell may have shown another type before.
    robotType_ = robotType;
    delegate_.set(delegate);
    const RobotTypeDictionary* row = RobotTypeDictionary::robotTypeDictionaryForType(robotType);
    robotLabel_->setText(row ? row->name() : QString());
    // The button itself shows a picture without text, so the model name is given to screen readers
    // here.
    robotButton_->setAccessibleName(robotLabel_->text());
    robotButton_->setSelected(selected);
    robotButton_->setEnabled(enabled);
    updateImages();
}

// The disabled picture follows the window's style, so it is chosen again when the style changes.
bool EditProgramRobotButtonCell::event(QEvent* event) {
    if (ViewTraits::isTraitChange(event)) updateImages();
    return CollectionViewCell::event(event);
}

void EditProgramRobotButtonCell::updateImages() {
    const RobotTypeDictionary* row = RobotTypeDictionary::robotTypeDictionaryForType(robotType_);
    // For a type that the table doesn't know, pictures and colours are left untouched.
    if (!row) return;
    const bool dark = ViewTraits::isDark(this);
    // The pictures for all four button states are loaded together, so selecting, pressing or
    // disabling the button needs no further call. Selected and highlighted share the white one.
    robotButton_->setImage(ImageColor::bundledImageNamed(imageNameFor(row->imageName(), false, true, dark)), Button::Normal);
    const Image white = ImageColor::bundledImageNamed(imageNameFor(row->imageName(), true, true, dark));
    robotButton_->setImage(white, Button::Selected);
    robotButton_->setImage(white, Button::Highlighted);
    robotButton_->setImage(ImageColor::bundledImageNamed(imageNameFor(row->imageName(), false, false, dark)), Button::Disabled);
    if (const std::optional<TrovColor> card = TrovColor::cardViewBackgroundColor()) robotButton_->setBackgroundColor(*card);
    const std::optional<TrovColor> text = TrovColor::filterCellTitleColor();
    // The style sheet holds a fixed colour value that can't follow the style by itself, which is
    // why it is written again on a style change.
    if (text) robotLabel_->setStyleSheet(QStringLiteral("color: %1").arg(text->hexString()));
}

void EditProgramRobotButtonCell::robotButtonTapped() {
    // The cell passes on the type and leaves the selection alone. A new selected state comes back
    // through setupWithRobotType when the picker reloads.
    if (EditProgramRobotButtonCellDelegate* delegate = delegate_.get()) delegate->robotButtonTapped(robotType_);
}

}  // namespace kuldar
