/*
 * Builds the card and title widgets of a form row and keeps their colours in step with the
 * interface style. One helper object per row filters the cell's events and repaints the card,
 * title and inputs when a trait change arrives. The watched widgets are held weakly, so a row may
 * drop one without telling the helper.
 */
#include "app/programs/form/ProgramFormLook.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QLabel>

namespace kuldar {

QWidget* ProgramFormLook::makeCard(QWidget* contentView) {
    auto* card = new QWidget(contentView);
    card->setObjectName(QStringLiteral("backgroundCardView"));
    return card;
}

QLabel* ProgramFormLook::makeTitleLabel(QWidget* card) {
    auto* label = new QLabel(card);
    label->setObjectName(QStringLiteral("titleLabel"));
    label->setFont(TrovFont::boldTitleTrovFontOfSize(16));
    return label;
}

void ProgramFormLook::follow(QWidget* cell, QWidget* card, QLabel* title, const QList<QWidget*>& inputs) {
    // No pointer is kept because the cell is the helper's QObject parent and deletes it along with
    // itself.
    auto* look = new ProgramFormLook(cell, card, title, inputs);
    look->apply();
}

ProgramFormLook::ProgramFormLook(QWidget* cell, QWidget* card, QLabel* title, const QList<QWidget*>& inputs)
    : QObject(cell), card_(card), title_(title) {
    for (QWidget* input : inputs) inputs_.append(input);
    cell->installEventFilter(this);
}

bool ProgramFormLook::eventFilter(QObject* watched, QEvent* event) {
    if (ViewTraits::isTraitChange(event)) apply();
    // The event is passed on, so the cell still handles its own trait change.
    return QObject::eventFilter(watched, event);
}

void ProgramFormLook::apply() {
    const std::optional<TrovColor> card = TrovColor::cardViewBackgroundColor();
    const std::optional<TrovColor> text = TrovColor::popupTitleColor();
    if (card_ && card) ViewQuadrilateral::setBackgroundColor(card_, card->toQColor());
    if (title_ && text) title_->setStyleSheet(QStringLiteral("color: %1").arg(text->hexString()));
    // Style is read from the card, so once the card is gone the inputs get the light field colour.
    const bool dark = card_ && ViewTraits::isDark(card_);
    const QColor field = dark ? QColor(QStringLiteral("#3a3a3c")) : TrovColor::quevLightGray().toQColor();
    for (const QPointer<QWidget>& input : inputs_) {
        // An input deleted since the row was built leaves a null entry here.
        if (!input) continue;
        QPalette palette = input->palette();
        palette.setColor(QPalette::Base, field);
        palette.setColor(QPalette::Window, field);
        if (text) palette.setColor(QPalette::Text, *text);
        input->setPalette(palette);
        input->setAutoFillBackground(true);
        ViewQuadrilateral::makeRounded(input, inputCornerRadius);
    }
}

}  // namespace kuldar
