#include "app/classes/activitycode/PopupActivityCodeViewController.h"

#include "app/platform/SceneRegistry.h"
#include "app/shell/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace kuldar {

PopupActivityCodeViewController::PopupActivityCodeViewController(QWidget* parent)
    : ActivityCodePopupScreen(parent),
      titleLabel_(new QLabel(this)),
      codeTextField_(new TextField(this)),
      oKButton_(new SolidButton(this)),
      closeButton_(new Button(this)) {
    setPreferredContentSize({420, 280});
    titleLabel_->setText(Macros::trovString(QStringLiteral("Enter your Activity Code"), QStringLiteral("Activity code popup title")));
    titleLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(22));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setWordWrap(true);
    codeTextField_->setAttributedPlaceholder(Macros::trovString(QStringLiteral("Enter Code"), QStringLiteral("Activity code placeholder")),
                                             TrovColor::quevPlaceholderText());
    codeTextField_->setFont(TrovFont::regularTrovFontOfSize(18));
    codeTextField_->setAlignment(Qt::AlignCenter);
    codeTextField_->setMinimumHeight(56);
    codeTextField_->setFrame(false);
    ViewQuadrilateral::setBackgroundColor(codeTextField_, QColor(Qt::transparent));
    ViewQuadrilateral::makeRounded(codeTextField_, 28);
    ViewQuadrilateral::makeBordered(codeTextField_, 2, TrovColor::quevAzure());
    oKButton_->setTitle(Macros::trovString(QStringLiteral("OK"), QStringLiteral("OK button")));
    oKButton_->setTitleFont(TrovFont::boldTrovFontOfSize(18));
    oKButton_->setFillColor(TrovColor::quevAzure());
    oKButton_->setTitleColor(QColor(Qt::white));
    oKButton_->setCornerRadius(28);
    oKButton_->setMinimumHeight(56);
    closeButton_->setImage(ImageColor::bundledImageNamed(QStringLiteral("close")));
    closeButton_->setFixedSize(44, 44);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(closeButton_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(18);
    column->addLayout(top);
    column->addWidget(titleLabel_);
    column->addWidget(codeTextField_);
    column->addWidget(oKButton_);
    column->addStretch(1);
    connect(oKButton_, &Button::clicked, this, &PopupActivityCodeViewController::tappedAtOkButton);
    connect(codeTextField_, &QLineEdit::returnPressed, this, &PopupActivityCodeViewController::tappedAtOkButton);
    connect(closeButton_, &Button::clicked, this, &PopupActivityCodeViewController::tappedAtCloseButton);
    applyStyle();
}

void PopupActivityCodeViewController::registerScene(SceneRegistry& registry) {
    registry.registerScene(storyboardName, sceneIdentifier, [] { return new PopupActivityCodeViewController; });
}

void PopupActivityCodeViewController::tappedAtOkButton() {
    const QString code = codeTextField_->text();
    if (code.isEmpty()) return;
    finishWithActivity(code);
}

void PopupActivityCodeViewController::tappedAtCloseButton() { dismiss(true); }

void PopupActivityCodeViewController::applyStyle() {
    const QColor text = TableView::labelColor(ViewTraits::isDark(this));
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, text);
    colors.setColor(QPalette::Text, text);
    setPalette(colors);
    closeButton_->setTintColor(text);
    update();
}

// The card with its rounded corners, in the cards' colour.
void PopupActivityCodeViewController::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    const std::optional<TrovColor> colour = TrovColor::cardViewBackgroundColor();
    painter.fillPath(card, colour ? QColor(*colour) : TableView::backgroundColor(ViewTraits::isDark(this)));
}

bool PopupActivityCodeViewController::event(QEvent* event) {
    if (ViewTraits::isTraitChange(event)) applyStyle();
    return ActivityCodePopupScreen::event(event);
}

}  // namespace kuldar
