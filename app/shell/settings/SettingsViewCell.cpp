/*
 * Builds the plain settings row in code and registers the builder as its layout. The builder makes
 * the cell, gives it a title label and then wakes it, which translates any title already set.
 * Later the cell only adjusts that label: its opacity while pressed, and its colour when the style
 * changes or the row appears.
 */
#include "app/shell/settings/SettingsViewCell.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

namespace kuldar {

namespace {

QList<QObject*> settingsViewCell(QObject*) {
    auto* cell = new SettingsViewCell;
    auto* row = new QHBoxLayout(cell->contentView());
    row->setContentsMargins(SettingsViewCell::horizontalInset, 0, SettingsViewCell::horizontalInset, 0);
    // The label has to be set before awakeFromNib, which works on it.
    cell->setTitleLabel(SettingsViewCell::makeTitleLabel(cell->contentView()));
    row->addWidget(cell->titleLabel());
    cell->awakeFromNib();
    return {cell};
}

}  // namespace

void SettingsViewCell::registerNib() { Nib::registerNib(cellId(), settingsViewCell); }

QLabel* SettingsViewCell::makeTitleLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFont(TrovFont::regularTrovFontOfSize(17));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // Clicks pass through the label to the row beneath, which would otherwise miss those that land
    // on the title.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void SettingsViewCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    // A label made by makeTitleLabel is still empty here, so there is nothing to look up until a
    // title is set; a title set later is not translated by this cell.
    if (titleLabel_ && !titleLabel_->text().isEmpty())
        titleLabel_->setText(Macros::trovString(titleLabel_->text(), QString()));
}

// The base class is not called, so dimming the title is all that happens here.
void SettingsViewCell::setHighlighted(bool highlighted) {
    if (titleLabel_) ViewQuadrilateral::setAlpha(titleLabel_, highlighted ? 0.5 : 1.0);
}

// The title reads as the other rows' do in either style.
bool SettingsViewCell::event(QEvent* event) {
    if ((ViewTraits::isTraitChange(event) || event->type() == QEvent::Show) && titleLabel_) {
        QPalette colours = titleLabel_->palette();
        colours.setColor(QPalette::WindowText, TableView::labelColor(ViewTraits::isDark(this)));
        titleLabel_->setPalette(colours);
    }
    return TableViewCell::event(event);
}

}  // namespace kuldar
