/*
 * Styles what it is given on the spot: each call reads the current TrovColor values and writes
 * them into the button or the widget's palette, and nothing is remembered here. A caller whose
 * colours must follow a change of style has to call again.
 */
#include "app/programs/ProgramsLook.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/SolidButton.h"

namespace kuldar {

SolidButton* ProgramsLook::pillButton(const QString& title, bool filled, QWidget* parent) {
    auto* button = new SolidButton(parent);
    button->setTitle(title);
    button->setTitleFont(TrovFont::boldTitleTrovFontOfSize(pillTitleSize));
    button->setContentEdgeInsets({0, 16, 0, 16});
    button->setFixedHeight(pillHeight);
    // Half the height, 17.5 for the 35 here, rounds each end into a half circle.
    button->setCornerRadius(pillHeight / 2.0);
    button->setAdjustsFontSizeToFitWidth(true);
    setPillFilled(button, filled);
    return button;
}

void ProgramsLook::setPillFilled(SolidButton* button, bool filled) {
    const QColor blue = TrovColor::quevStudentLightBlue();
    button->setFillColor(filled ? std::optional<QColor>(blue) : std::nullopt);
    button->setBorderColor(blue);
    button->setBorderWidth(filled ? 0 : 1);
    button->setTitleColor(filled ? QColor(Qt::white) : blue);
}

void ProgramsLook::applyCardColors(QWidget* view) { applyColors(view, TrovColor::cardViewBackgroundColor()); }

void ProgramsLook::applyScreenColors(QWidget* screen) {
    applyColors(screen, TrovColor::collectionBackgroundColor());
    // Qt does not paint a child widget's Window colour unless this is set.
    screen->setAutoFillBackground(true);
}

// Starts from the widget's present palette, so a colour that is absent leaves its role as it was.
void ProgramsLook::applyColors(QWidget* view, const std::optional<TrovColor>& background) {
    QPalette palette = view->palette();
    if (background) palette.setColor(QPalette::Window, *background);
    if (const std::optional<TrovColor> card = TrovColor::cardViewBackgroundColor()) palette.setColor(QPalette::Base, *card);
    if (const std::optional<TrovColor> text = TrovColor::popupTitleColor()) {
        palette.setColor(QPalette::WindowText, *text);
        palette.setColor(QPalette::Text, *text);
    }
    view->setPalette(palette);
}

}  // namespace kuldar
