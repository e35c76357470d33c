/*
 * Lays out a heading, a message and an initially empty column of controls, held in the vertical
 * middle by equal stretches above and below. Text goes through setMessage and colours through
 * applyColors, which runs again at each trait change.
 */
#include "app/shell/startup/StartupPlaceholderScreen.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

namespace {

void setRoleColor(QWidget* widget, QPalette::ColorRole role, const std::optional<TrovColor>& color) {
    QPalette palette = widget->palette();
    // Without a colour the role takes the one from the default palette, so a colour set earlier
    // does not linger. The widget's other roles are kept.
    palette.setColor(role, color ? color->toQColor() : QPalette().color(role));
    widget->setPalette(palette);
}

}  // namespace

StartupPlaceholderScreen::StartupPlaceholderScreen(const QString& heading, const QString& message, QWidget* parent)
    : AppViewController(parent), heading_(new QLabel(heading, this)), message_(new QLabel(this)),
      controls_(new QVBoxLayout), column_(new QVBoxLayout(this)) {
    setAutoFillBackground(true);
    heading_->setFont(TrovFont::boldTitleTrovFontOfSize(40));
    heading_->setAlignment(Qt::AlignCenter);
    heading_->setWordWrap(true);
    message_->setFont(TrovFont::regularTrovFontOfSize(18));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    // Must come before setMessage, which reads this width to work out the height.
    message_->setFixedWidth(560);
    setMessage(message);
    controls_->setAlignment(Qt::AlignHCenter);
    controls_->setSpacing(12);
    column_->setContentsMargins(40, 40, 40, 40);
    column_->setSpacing(20);
    column_->addStretch(1);
    column_->addWidget(heading_);
    column_->addWidget(message_, 0, Qt::AlignHCenter);
    column_->addSpacing(12);
    column_->addLayout(controls_);
    column_->addStretch(1);
    applyColors();
}

void StartupPlaceholderScreen::setMessage(const QString& message) {
    message_->setText(message);
    // A wrapped label's height depends on its width, so the height the text needs at 560 is
    // reserved to keep the layout from squeezing it. It is worked out anew for each message, so a
    // shorter text lowers the minimum again.
    message_->setMinimumHeight(message_->heightForWidth(message_->width()));
}

void StartupPlaceholderScreen::traitCollectionDidChange(const TraitCollection&) { applyColors(); }

void StartupPlaceholderScreen::applyColors() {
    setRoleColor(this, QPalette::Window, TrovColor::collectionBackgroundColor());
    setRoleColor(heading_, QPalette::WindowText, TrovColor::quevBlue());
    setRoleColor(message_, QPalette::WindowText, TrovColor::popupTitleColor());
}

}  // namespace kuldar
