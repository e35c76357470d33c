/*
 * Builds a step's header row and keeps its look in line with the step's state and the style in
 * force. configureWithIndex stores the state, fills the labels and ends in drawRect; event calls
 * drawRect again when the cell is shown or its traits change. drawRect may therefore run many
 * times over the same state, and it makes a gradient only when the bar has none. The arrow can
 * also be turned on its own through setArrowRotation, which leaves the folded flag and the corners
 * as they were.
 */
#include "app/activities/steps/StepHeaderCell.h"

#include "app/activities/steps/StepHeaderBar.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/AdjustableFontLabel.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTint.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLocale>

#include <cmath>

namespace kuldar {

namespace {

StepHeaderBar::Gradient lightGradient(bool rightToLeft) {
    // The stops are counted from the leading edge, and right to left sets the flip. On a bar 300
    // wide the third stop lies about 126 from the left edge, or 126 from the right edge when
    // flipped.
    return {{{0, QColor(0xF5, 0xFB, 0xFA)}, {0.1076, QColor(0xE3, 0xF4, 0xF3)}, {0.4203, QColor(0xBB, 0xE4, 0xE8)}, {1, QColor(0x33, 0x9E, 0xD4)}},
            rightToLeft};
}

// At pi the cosine is -1 and the sine is practically 0, so (x, y) goes to (-x, -y) and the arrow
// stands on its head.
Transform3D rotation(double radians) {
    Transform3D turned;
    turned.m[0][0] = std::cos(radians);
    turned.m[0][1] = std::sin(radians);
    turned.m[1][0] = -std::sin(radians);
    turned.m[1][1] = std::cos(radians);
    return turned;
}

}  // namespace

StepHeaderCell::StepHeaderCell(QWidget* parent)
    : StepBaseCollectionViewCell(parent),
      containerView_(new StepHeaderBar(backgroundCardView())),
      stepIndexLabel_(new AdjustableFontLabel(containerView_)),
      stepTitleLabel_(new AdjustableFontLabel(containerView_)),
      // Points up while the card is open (tap to fold); turned, it points down on a folded card.
      arrowImageView_(new ImageView(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("stepArrow"))), containerView_)) {
    cardLayout()->setContentsMargins(0, 0, 0, 0);
    cardLayout()->addWidget(containerView_);
    containerView_->setBackgroundColor(openColor);
    stepIndexLabel_->setFont(TrovFont::boldTrovFontOfSize(14));
    stepIndexLabel_->setAlignment(Qt::AlignCenter);
    stepIndexLabel_->setMarkCircle(true);
    stepIndexLabel_->setPadding({5, 5, 5, 5});
    stepIndexLabel_->setMinimumSize(30, 30);
    stepIndexLabel_->awakeFromNib();
    stepTitleLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(16));
    stepTitleLabel_->awakeFromNib();
    arrowImageView_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    arrowImageView_->setFixedSize(20, 20);
    auto* row = new QHBoxLayout(containerView_);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(12);
    row->addWidget(stepIndexLabel_, 0, Qt::AlignVCenter);
    // Only the title stretches, which keeps the number and the arrow at the two ends of the row.
    row->addWidget(stepTitleLabel_, 1, Qt::AlignVCenter);
    row->addWidget(arrowImageView_, 0, Qt::AlignVCenter);
}

void StepHeaderCell::configureWithIndex(qint64 index, const QString& title, bool completed, bool collapsed, CanvasActivityDisplayMode mode) {
    completed_ = completed;
    collapsed_ = collapsed;
    stepIndex_ = index;
    stepTitleLabel_->setText(title);
    // The index counts from 0 and the label from 1, in the locale's digits and without a group
    // separator: index 999 reads 1000, not 1,000.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    stepIndexLabel_->setText(locale.toString(index + 1));
    ViewLayer& circle = ViewLayer::of(stepIndexLabel_);
    circle.setBorderColor(QColor(Qt::white));
    circle.setBorderWidth(1.5);
    circle.setShadowColor(QColor(TrovColor::quevGray()));
    circle.setShadowRadius(4);
    circle.setShadowOffset({0, 1});
    circle.setShadowOpacity(1);
    // Being done shows in the circle's colour alone. Folding comes in as a separate flag, so a
    // done step can be open.
    ViewQuadrilateral::setBackgroundColor(stepIndexLabel_, completed ? completedColor : openColor);
    stepIndexLabel_->setStyleSheet(QStringLiteral("color: white;"));
    stepIndexLabel_->adjustFontSizeFor(mode);
    stepTitleLabel_->adjustFontSizeFor(mode);
    ViewTint::set(arrowImageView_, QColor(Qt::white));
    updateArrowWithState(collapsed);
    updateCorners();
    drawRect();
}

void StepHeaderCell::updateArrowWithState(bool collapsed) { setArrowRotation(collapsed ? collapsedArrowAngle : 0); }

void StepHeaderCell::setArrowRotation(double radians) {
    arrowRotation_ = radians;
    ViewLayer::of(arrowImageView_).setTransform(radians == 0 ? Transform3D::identity() : rotation(radians));
}

void StepHeaderCell::updateCorners() {
    const int top = ViewLayer::MinXMinYCorner | ViewLayer::MaxXMinYCorner;
    // An open card goes on below its header, so the bottom corners stay square to meet the next
    // item.
    containerView_->setRoundedCorners(collapsed_ ? int(ViewLayer::AllCorners) : top);
}

bool StepHeaderCell::hasGradientLayer() const { return containerView_->gradient().has_value(); }

void StepHeaderCell::drawRect() {
    if (ViewTraits::isDark(this)) {
        // Without a gradient the bar falls back on its background colour, set once in the
        // constructor.
        containerView_->setGradient(std::nullopt);
    } else if (!hasGradientLayer()) {
        containerView_->setGradient(lightGradient(isRightToLeft()));
        ++gradientsMade_;
    }
    applyTitleColour();
    updateCorners();
}

void StepHeaderCell::applyTitleColour() {
    const bool dark = ViewTraits::isDark(this);
    const QColor text = dark ? QColor(Qt::white) : QColor(TrovColor::quevBlack());
    // drawRect comes here on each run, so there is nothing to do while the colour is already in
    // place.
    if (stepTitleLabel_->palette().color(QPalette::WindowText) == text) return;
    QPalette palette = stepTitleLabel_->palette();
    // Changing a copy of the label's own palette leaves its other colour roles as they were.
    palette.setColor(QPalette::WindowText, text);
    stepTitleLabel_->setPalette(palette);
}

bool StepHeaderCell::event(QEvent* event) {
    // A header joins its list's window after it was made, and a change of style redraws it.
    if (ViewTraits::isTraitChange(event) || event->type() == QEvent::Show) drawRect();
    // The event is passed on after the redraw, since the base class still has to do its own work
    // for it.
    return StepBaseCollectionViewCell::event(event);
}

}  // namespace kuldar
