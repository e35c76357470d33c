/*
 * Offers the program kinds as a row of buttons of which at most one is selected. Taps go through
 * buttonTapped, which changes the selection and then tells the delegate; configuring changes it
 * silently through selectProgramType. Both meet in selectButton and deselect, which keep
 * selectedButton_, selectedProgramType_ and virtualEnv_ in step. The block and virtual buttons
 * share the type "block", and virtualEnv_ alone tells them apart.
 */
#include "app/browse/filters/FilterProgramTypeCell.h"

#include "app/platform/StringTable.h"
#include "app/robot/screens/SelectRobotButton.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

namespace {

constexpr int buttonWidth = 70;
constexpr int buttonHeight = 44;

}  // namespace

FilterProgramTypeCell::FilterProgramTypeCell(QWidget* parent) : CollectionViewCell(parent) {
    auto* layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(6);
    programTypeLabel_ = new QLabel(contentView());
    programTypeLabel_->setObjectName(QStringLiteral("programTypeLabel"));
    programTypeLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(16));
    layout->addWidget(programTypeLabel_);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    drawProgramButton_ = addKind(QStringLiteral("draw"), localized(QStringLiteral("Draw")), QStringLiteral("canvas_draw"), row);
    blockProgramButton_ = addKind(QStringLiteral("block"), localized(QStringLiteral("Blocks")), QStringLiteral("canvas_block"), row);
    textProgramButton_ = addKind(QStringLiteral("text"), localized(QStringLiteral("Text")), QStringLiteral("canvas_text"), row);
    virtualProgramButton_ = addKind(QStringLiteral("virtual"), localized(QStringLiteral("Virtual Bot")), QStringLiteral("virtual_bot"), row);
    // The button's parent is the stack made in addKind, which also holds the label; hiding it
    // therefore removes both.
    virtualProgramStackView_ = virtualProgramButton_->parentWidget();
    virtualProgramStackView_->setObjectName(QStringLiteral("virtualProgramStackView"));
    const QColor purple = TrovColor::quevPurple();
    virtualProgramButton_->setTintColor(purple);
    virtualProgramButton_->setBorderColor(purple);
    virtualProgramButton_->setupBackGroundImage();
    layout->addLayout(row);
    layout->addStretch(1);
    // The virtual kind is hidden until the owner asks for it. This needs virtualProgramStackView_,
    // set above.
    setShowsVirtualBot(false);
    applyColors();
}

// The labels take the style's title colour, again whenever the window's style changes.
bool FilterProgramTypeCell::event(QEvent* event) {
    if (ViewTraits::isTraitChange(event)) applyColors();
    return CollectionViewCell::event(event);
}

void FilterProgramTypeCell::applyColors() {
    // Without a named colour the present one is left as it is; the same goes for the buttons'
    // background below.
    if (const std::optional<TrovColor> title = TrovColor::filterCellTitleColor())
        setStyleSheet(QStringLiteral("QLabel { color: %1 }").arg(title->hexString()));
    if (const std::optional<TrovColor> card = TrovColor::cardViewBackgroundColor())
        for (SelectRobotButton* button : {drawProgramButton_, blockProgramButton_, textProgramButton_, virtualProgramButton_})
            button->setBackgroundColor(*card);
}

// One kind: its button over its name, stacked, so that the virtual robot's can hide as one.
SelectRobotButton* FilterProgramTypeCell::addKind(const QString& name, const QString& title, const QString& imageName, QLayout* row) {
    auto* stack = new QWidget(contentView());
    auto* column = new QVBoxLayout(stack);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* button = new SelectRobotButton(stack);
    button->setObjectName(name + QStringLiteral("ProgramButton"));
    button->setFixedSize(buttonWidth, buttonHeight);
    // The button shows only a picture, so its name is given here for screen readers.
    button->setAccessibleName(title);
    button->setTintColor(QColor(TrovColor::quevBlue()));
    button->setBorderColor(QColor(TrovColor::quevBlue()));
    ViewLayer::of(button).setMasksToBounds(true);
    const Image normal = ImageColor::bundledImageNamed(imageName);
    // The chosen picture is found by a suffix: "canvas_draw" goes with "canvas_draw_selected", so
    // a new kind needs both images.
    const Image chosen = ImageColor::bundledImageNamed(imageName + QStringLiteral("_selected"));
    button->setImage(normal, Button::Normal);
    // While pressed, a button shows the picture of the opposite state: a selected one looks plain,
    // and an unselected one looks chosen.
    button->setImage(normal, Button::State(Button::Selected | Button::Highlighted));
    button->setImage(chosen, Button::Selected);
    button->setImage(chosen, Button::Highlighted);
    auto* label = new QLabel(title, stack);
    label->setObjectName(name + QStringLiteral("ProgramLabel"));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(TrovFont::regularTrovFontOfSize(13));
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addWidget(label);
    row->addWidget(stack);
    connect(button, &QAbstractButton::clicked, this, [this, button] { buttonTapped(button); });
    return button;
}

void FilterProgramTypeCell::configureForProgramTypeSelected(const std::optional<QString>& programType, const QString& title,
                                                            bool allowDeselect) {
    programTypeLabel_->setText(title);
    // Only marks the button; the delegate hears of taps, not of configuration.
    selectProgramType(programType);
    allowDeselect_ = allowDeselect;
}

void FilterProgramTypeCell::setShowsVirtualBot(bool shows) {
    showsVirtualBot_ = shows;
    virtualProgramStackView_->setVisible(shows);
}

void FilterProgramTypeCell::selectProgramType(const std::optional<QString>& programType) {
    SelectRobotButton* button = nullptr;
    if (programType == QStringLiteral("draw")) button = drawProgramButton_;
    else if (programType == QStringLiteral("block")) button = virtualEnv_ ? virtualProgramButton_ : blockProgramButton_;
    else if (programType == QStringLiteral("text")) button = textProgramButton_;
    // No type, or one that matches none of the three, leaves no button selected.
    if (button) selectButton(button);
    else deselect();
    // Must come after the calls above, which write this field themselves. An unmatched type is
    // kept here as given, although deselect has just cleared it.
    selectedProgramType_ = programType;
}

void FilterProgramTypeCell::selectButton(SelectRobotButton* button) {
    // The old button is released before the new one is marked; in the other order, selecting the
    // same button twice would leave it unselected.
    if (selectedButton_) selectedButton_->setSelected(false);
    button->setSelected(true);
    selectedButton_ = button;
    virtualEnv_ = button == virtualProgramButton_;
    // The virtual button falls to the last branch and yields "block", like the plain one.
    if (button == drawProgramButton_) selectedProgramType_ = QStringLiteral("draw");
    else if (button == textProgramButton_) selectedProgramType_ = QStringLiteral("text");
    else selectedProgramType_ = QStringLiteral("block");
}

void FilterProgramTypeCell::deselect() {
    if (selectedButton_) selectedButton_->setSelected(false);
    selectedButton_ = nullptr;
    selectedProgramType_.reset();
    // Reset as well, so that a later "block" goes to the plain block button.
    virtualEnv_ = false;
}

void FilterProgramTypeCell::buttonTapped(SelectRobotButton* button) {
    if (button == selectedButton_) {
        // Where a choice is required, a tap on the chosen button changes nothing and isn't
        // reported.
        if (!allowDeselect_) return;
        deselect();
    } else {
        selectButton(button);
    }
    // Runs after the state has changed, so the delegate gets the new one: a tap on "Virtual Bot"
    // reports "block" and true, a deselection reports no type and false.
    if (FilterProgramTypeDelegate* delegate = delegate_.get()) delegate->programTypeSelected(selectedProgramType_, virtualEnv_);
}

// Pills: the buttons' ends are half circles at whatever size they get.
void FilterProgramTypeCell::layoutSubviews() {
    // At the fixed height of 44 the radius is 22.
    for (SelectRobotButton* button : {drawProgramButton_, blockProgramButton_, textProgramButton_, virtualProgramButton_})
        ViewQuadrilateral::makeRounded(button, button->height() / 2.0);
}

}  // namespace kuldar
