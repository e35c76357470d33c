/*
 * Draws a robot tile as a picture and a caption on a painted card, and restyles it as its state
 * changes. The setters for the picture, highlight and selection store their value and then call
 * applyLook, which chooses the picture and caption colour and asks for a repaint; paintEvent then
 * takes the card's colour from backgroundColor. Both read showsHighlight, so card and contents
 * change together. Being disabled is kept apart from this: it moves a veil and a flag and leaves
 * the look alone.
 */
#include "app/robot/screens/ChooseRobotConnectionCollectionViewCell.h"

#include "app/platform/Window.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace kuldar {

namespace {

constexpr int imageSide = 44;
constexpr double veilAlpha = 0.6;

// A tile whose top-level widget is no Window, such as one built without a parent, takes the style
// of the key window instead. With no window at all it counts as light.
bool isDark(const QWidget* widget) {
    const Window* window = qobject_cast<const Window*>(widget->window());
    if (!window) window = Window::keyWindow();
    return window && window->traitCollection().userInterfaceStyle == InterfaceStyle::Dark;
}

// The veil over a disabled tile: the card's colour, half see-through, in the card's shape.
class Veil : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor colour = TrovColor::cardViewBackgroundColor().value_or(TrovColor::fromBytes(255, 255, 255)).toQColor();
        // Sets the alpha outright, so the tile beneath still shows through at 40 percent.
        colour.setAlphaF(veilAlpha);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), ChooseRobotConnectionCollectionViewCell::cornerRadius,
                             ChooseRobotConnectionCollectionViewCell::cornerRadius);
        painter.fillPath(shape, colour);
    }
};

}  // namespace

ChooseRobotConnectionCollectionViewCell::ChooseRobotConnectionCollectionViewCell(QWidget* parent)
    : CollectionViewCell(parent), row_(new QWidget(contentView())) {
    auto* fill = new QHBoxLayout(contentView());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(row_);
    auto* layout = new QHBoxLayout(row_);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(14);
    robotImage_ = new ImageView({}, row_);
    robotImage_->setObjectName(QStringLiteral("robotImage"));
    robotImage_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    robotImage_->setFixedSize(imageSide, imageSide);
    robotName_ = new QLabel(row_);
    robotName_->setObjectName(QStringLiteral("robotName"));
    robotName_->setFont(TrovFont::mediumTrovFontOfSize(17));
    layout->addWidget(robotImage_);
    layout->addWidget(robotName_, 1);
    // A child of the cell itself and in no layout, so that it can cover the whole card; its
    // geometry is therefore set by hand in setEnabled and layoutSubviews.
    overlayView_ = new Veil(this);
    overlayView_->setObjectName(QStringLiteral("overlayView"));
    overlayView_->hide();
    // A virtual call in a constructor runs this class's applyLook, so a subclass that overrides it
    // has to call it again itself to get its own look from the start.
    applyLook();
}

void ChooseRobotConnectionCollectionViewCell::setupWithRootImageName(const QString& imageName, const QString& robotName) {
    imageName_ = imageName;
    robotName_->setText(robotName);
    applyLook();
}

void ChooseRobotConnectionCollectionViewCell::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    applyLook();
}

void ChooseRobotConnectionCollectionViewCell::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    applyLook();
}

void ChooseRobotConnectionCollectionViewCell::setEnabled(bool enabled) {
    interactionEnabled_ = enabled;
    // Placed here too, since the veil may be shown before the next layout pass; raise puts it
    // above children added after it.
    overlayView_->setGeometry(rect());
    overlayView_->setVisible(!enabled);
    if (enabled) overlayView_->lower();
    else overlayView_->raise();
}

QColor ChooseRobotConnectionCollectionViewCell::backgroundColor() const {
    if (showsHighlight()) return TrovColor::quevStudentLightBlue().toQColor();
    return TrovColor::cardViewBackgroundColor().value_or(TrovColor::fromBytes(255, 255, 255)).toQColor();
}

void ChooseRobotConnectionCollectionViewCell::applyLook() {
    const QString suffix = showsHighlight() || isDark(this) ? QStringLiteral("White") : QStringLiteral("Black");
    // No stem yet gives an empty picture rather than a lookup of the bare suffix.
    robotImage_->setImage(imageName_.isEmpty() ? Image() : ImageColor::bundledImageNamed(imageName_ + suffix));
    const QColor text = showsHighlight()
                            ? TrovColor::fromBytes(255, 255, 255).toQColor()
                            : TrovColor::filterCellTitleColor().value_or(TrovColor::fromBytes(51, 51, 51)).toQColor();
    QPalette palette = robotName_->palette();
    palette.setColor(QPalette::WindowText, text);
    robotName_->setPalette(palette);
    // The card is painted, not a child widget, so its new colour shows only after a repaint.
    update();
}

void ChooseRobotConnectionCollectionViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, backgroundColor());
}

void ChooseRobotConnectionCollectionViewCell::layoutSubviews() { overlayView_->setGeometry(rect()); }

// The style may change while the tile is shown (the window's override or the system's).
void ChooseRobotConnectionCollectionViewCell::changeEvent(QEvent* event) {
    CollectionViewCell::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) applyLook();
}

}  // namespace kuldar
