/*
 * Colours connection screens and their labels by writing the kit's colours into each widget's
 * palette, with a fixed fallback where the kit gives none.
 */
#include "app/robot/screens/ConnectionScreenLook.h"

#include "app/ui/kit/base/TrovColor.h"

#include <QLabel>
#include <QWidget>

namespace kuldar {

// Starts from the screen's current palette so that its other roles survive. The fill flag is
// needed because a child widget does not paint its Window colour by default.
void ConnectionScreenLook::applyBackground(QWidget* screen) {
    QPalette palette = screen->palette();
    palette.setColor(QPalette::Window, TrovColor::colorNamed(QStringLiteral("collectionBackgroundColor"))
                                           .value_or(TrovColor::quevLightGray())
                                           .toQColor());
    screen->setPalette(palette);
    screen->setAutoFillBackground(true);
}

QLabel* ConnectionScreenLook::makeLabel(QWidget* parent, const QFont& font, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    applyTextColor(label);
    return label;
}

void ConnectionScreenLook::applyTextColor(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     TrovColor::popupTitleColor().value_or(TrovColor::fromBytes(51, 51, 51)).toQColor());
    label->setPalette(palette);
}

}  // namespace kuldar
