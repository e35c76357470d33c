#include "app/shell/StartingScreen.h"

#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QLabel>

namespace kuldar {

namespace {

void setRoleColor(QWidget* widget, QPalette::ColorRole role, const std::optional<TrovColor>& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color ? color->toQColor() : QPalette().color(role));
    widget->setPalette(palette);
}

}  // namespace

StartingScreen::StartingScreen(QWidget* parent)
    : PlaceholderScreen(localized(QStringLiteral("Kuldar Quev")), localized(QStringLiteral("Starting…")), parent) {
    headingLabel()->setFont(TrovFont::boldTitleTrovFontOfSize(40));
    messageLabel()->setFont(TrovFont::regularTrovFontOfSize(18));
    applyColors();
}

void StartingScreen::traitCollectionDidChange(const TraitCollection& /*previous*/) { applyColors(); }

void StartingScreen::applyColors() {
    setRoleColor(this, QPalette::Window, TrovColor::collectionBackgroundColor());
    setRoleColor(headingLabel(), QPalette::WindowText, TrovColor::quevBlue());
    setRoleColor(messageLabel(), QPalette::WindowText, TrovColor::popupTitleColor());
}

}  // namespace kuldar
