/*
 * Builds a column of an optional icon over an optional label inside a container that spans the
 * button less its insets. The constructor does all the building; later only the container's alpha
 * changes, when the button is enabled or disabled.
 */
#include "app/ui/kit/views/VerticalButton.h"

#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

VerticalButton::VerticalButton(const std::optional<QString>& title, const std::optional<QString>& imageName, const EdgeInsets& insets,
                               double fontSize, QWidget* parent)
    : Button(parent), containerView_(new QWidget(this)) {
    auto* column = new QVBoxLayout(containerView_);
    // The insets are applied to the container as a whole below, so the layout adds no margin of
    // its own.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    containerView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ViewQuadrilateral::makeFullSizeInView(containerView_, this, insets);

    if (imageName) {
        icon_ = new ImageView(ImageColor::bundledImageNamed(*imageName));
        icon_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
        // Stretch 1 gives the icon the spare height, while the label, added without stretch, keeps
        // to the height its text needs.
        column->addWidget(icon_, 1);
    }
    if (title) {
        label_ = new QLabel(*title);
        label_->setFont(TrovFont::regularTrovFontOfSize(fontSize));
        QPalette palette = label_->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label_->setPalette(palette);
        // Inside a button a label would draw in the palette's button text colour otherwise.
        label_->setForegroundRole(QPalette::WindowText);
        label_->setAutoFillBackground(false);
        label_->setAlignment(Qt::AlignCenter);
        label_->setWordWrap(true);
        label_->adjustSize();
        column->addWidget(label_);
    }
    setSelected(false);
}

void VerticalButton::enabledDidChange() {
    Button::enabledDidChange();
    // The pointer turns null when the container is deleted, and setContainerView() may set none.
    if (!containerView_) return;
    // Disabled gives 0.5, but 1.0 when adjustsImageWhenDisabled() is off.
    const double alpha = isEnabled() || !adjustsImageWhenDisabled() ? 1.0 : disabledAlpha;
    if (ViewQuadrilateral::alpha(containerView_) != alpha) ViewQuadrilateral::setAlpha(containerView_, alpha);
}

}  // namespace kuldar
