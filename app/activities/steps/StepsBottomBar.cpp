/*
 * Centres one button in a bar of fixed height and, while the gradient flag is set, paints a white
 * fade behind it.
 */
#include "app/activities/steps/StepsBottomBar.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/AdjustableFontSolidButton.h"

#include <QBoxLayout>
#include <QLinearGradient>
#include <QPainter>

namespace kuldar {

StepsBottomBar::StepsBottomBar(QWidget* parent) : QWidget(parent), actionButton_(new AdjustableFontSolidButton(this)) {
    setObjectName(QStringLiteral("footerView"));
    setFixedHeight(barHeight);
    actionButton_->setTitleFont(TrovFont::mediumTrovFontOfSize(16));
    actionButton_->setFillColor(QColor(TrovColor::quevBlue()));
    actionButton_->setTitleColor(QColor(Qt::white));
    actionButton_->setFixedHeight(46);
    actionButton_->setMinimumWidth(220);
    actionButton_->setContentEdgeInsets({0, 24, 0, 24});
    actionButton_->setTitleEdgeInsets({0, 8, 0, -8});
    actionButton_->awakeFromNib();
    auto* layout = new QHBoxLayout(this);
    // The margins leave 84 - 18 - 20 = 46 for the button, exactly its fixed height, so the three
    // values and barHeight must change together.
    layout->setContentsMargins(16, 18, 16, 20);
    layout->addStretch(1);
    layout->addWidget(actionButton_);
    layout->addStretch(1);
}

void StepsBottomBar::setGradientLayer(bool present) {
    // An unchanged value asks for no repaint.
    if (gradient_ == present) return;
    gradient_ = present;
    update();
}

// The radius is computed once from the current height, 46 / 2 = 23, so a change of height needs
// another call.
void StepsBottomBar::roundButton() { actionButton_->setCornerRadius(actionButton_->height() / 2.0); }

void StepsBottomBar::paintEvent(QPaintEvent*) {
    if (!gradient_) return;
    QPainter painter(this);
    QLinearGradient fade(0, 0, 0, height());
    // Alpha climbs evenly to the 0.8 stop: at 0.4 of the height it is 0.8.
    QColor translucent(Qt::white);
    translucent.setAlphaF(0.6f);
    fade.setColorAt(0, translucent);
    fade.setColorAt(0.8, QColor(Qt::white));
    fade.setColorAt(1, QColor(Qt::white));
    painter.fillRect(rect(), fade);
}

}  // namespace kuldar
