/*
 * Shows a robot model as a picture above its name. The cell picks the interface style first, then
 * asks the model for a picture in that style, and falls back to a bundled drawing when there is
 * none. Each configuration sets both the text and the image, so a reused cell keeps nothing of its
 * previous robot.
 */
#include "app/robot/screens/SupportedRobotCollectionViewCell.h"

#include "app/platform/Window.h"
#include "app/content/robots/RobotModel.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

SupportedRobotCollectionViewCell::SupportedRobotCollectionViewCell(QWidget* parent) : CollectionViewCell(parent) {
    auto* column = new QVBoxLayout(contentView());
    column->setContentsMargins(4, 4, 4, 4);
    robotImage_ = new ImageView({}, contentView());
    robotImage_->setObjectName(QStringLiteral("robotImage"));
    robotImage_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    robotNameLabel_ = new QLabel(contentView());
    robotNameLabel_->setObjectName(QStringLiteral("robotNameLabel"));
    robotNameLabel_->setAlignment(Qt::AlignCenter);
    robotNameLabel_->setFont(TrovFont::regularTrovFontOfSize(13));
    // Stretch 1 gives the picture the spare height, and the name keeps the height it needs.
    column->addWidget(robotImage_, 1);
    column->addWidget(robotNameLabel_);
}

void SupportedRobotCollectionViewCell::configureForRobot(const RobotModel& robot) {
    robotNameLabel_->setText(robot.name.value_or(QString()));
    const Window* shown = qobject_cast<const Window*>(window());
    // A cell that is not yet inside a Window takes the style of the key window, and Light when
    // there is no such window either.
    if (!shown) shown = Window::keyWindow();
    const InterfaceStyle style = shown ? shown->traitCollection().userInterfaceStyle : InterfaceStyle::Light;
    const std::optional<QImage> picture = robot.contentDetailsRobotImageForInterfaceStyle(style);
    if (picture) {
        robotImage_->setImage(Image(*picture));
        return;
    }
    // The model table looks for bitmaps only; the bundle's model pictures are drawings.
    const RobotTypeDictionary* row = robot.robotInfoDict();
    const QString suffix = style == InterfaceStyle::Dark ? QStringLiteral("White") : QStringLiteral("Black");
    // The suffix names the drawing's colour, so the dark style takes the "White" one. A model
    // without a table row gets an empty image.
    robotImage_->setImage(row ? ImageColor::bundledImageNamed(row->imageName() + suffix) : Image());
}

}  // namespace kuldar
