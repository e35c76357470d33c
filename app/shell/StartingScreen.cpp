/*
 * Dresses the placeholder screen in the application's fonts and adds a strip of fixed height that
 * holds the legal footer. The constructor builds the strip before it first applies the colours,
 * and a trait change applies them again.
 */
#include "app/shell/StartingScreen.h"

#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/AttributedLabelUrlOpener.h"
#include "app/ui/kit/controller/ViewControllerLegalFooter.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"

#include <QLabel>
#include <QLayout>

namespace kuldar {

namespace {

void setRoleColor(QWidget* widget, QPalette::ColorRole role, const std::optional<TrovColor>& color) {
    // Works on a copy of the widget's palette, so its other roles keep their colours. Without a
    // given colour the role takes a default palette's, so one set earlier does not linger.
    QPalette palette = widget->palette();
    palette.setColor(role, color ? color->toQColor() : QPalette().color(role));
    widget->setPalette(palette);
}

}  // namespace

StartingScreen::StartingScreen(QWidget* parent)
    : PlaceholderScreen(localized(QStringLiteral("Kuldar Quev")), localized(QStringLiteral("Starting…")), parent),
      footer_(new QWidget(this)) {
    headingLabel()->setFont(TrovFont::boldTitleTrovFontOfSize(40));
    messageLabel()->setFont(TrovFont::regularTrovFontOfSize(18));
    layout()->setContentsMargins(0, 0, 0, 0);
    footer_->setFixedHeight(footerHeight);
    // A child widget does not paint its Window colour by itself; without this the strip's colour
    // would not show.
    footer_->setAutoFillBackground(true);
    layout()->addWidget(footer_);
    applyColors();
    footerLinks_ = addLegalFooterToView(*this, *footer_, [this] { noUserData_.show(); });
}

// Defined here, where AttributedLabelUrlOpener is a complete type, which the unique_ptr needs to
// delete it.
StartingScreen::~StartingScreen() = default;

void StartingScreen::traitCollectionDidChange(const TraitCollection& /*previous*/) { applyColors(); }

void StartingScreen::applyColors() {
    setRoleColor(this, QPalette::Window, TrovColor::collectionBackgroundColor());
    setRoleColor(headingLabel(), QPalette::WindowText, TrovColor::quevBlue());
    setRoleColor(messageLabel(), QPalette::WindowText, TrovColor::popupTitleColor());
    setRoleColor(footer_, QPalette::Window, colorForNavigationBar(*this));
}

}  // namespace kuldar
