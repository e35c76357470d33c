/*
 * Looks up the section's colours on each call and falls back to a fixed one where the style names
 * none. Nothing is cached, so views must ask again after a style change.
 */
#include "app/classes/assignments/TeacherClassesLook.h"

#include "app/ui/kit/base/TrovColor.h"

#include <QWidget>

namespace kuldar {

QColor TeacherClassesLook::ground() { return TrovColor::collectionBackgroundColor().value_or(TrovColor::quevLightGray()); }

QColor TeacherClassesLook::card() { return TrovColor::cardViewBackgroundColor().value_or(TrovColor::fromQColor(Qt::white)); }

QColor TeacherClassesLook::text() { return TrovColor::popupTitleColor().value_or(TrovColor::quevDarkGray()); }

QColor TeacherClassesLook::secondaryText() { return TrovColor::cardViewInlineDetailTextColor().value_or(TrovColor::quevMediumGray()); }

QColor TeacherClassesLook::chosenCard() { return TrovColor::quevBlue(); }

void TeacherClassesLook::paintGround(QWidget* view) {
    QPalette colours = view->palette();
    colours.setColor(QPalette::Window, ground());
    colours.setColor(QPalette::WindowText, text());
    view->setPalette(colours);
    // Without this Qt would leave the palette's window colour unpainted on a plain child widget.
    view->setAutoFillBackground(true);
}

}  // namespace kuldar
