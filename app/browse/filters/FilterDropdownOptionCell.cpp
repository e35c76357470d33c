/*
 * Builds a table row from a single centred label inside the content view; the row has no text of
 * its own until the list writes it through textLabel().
 */
#include "app/browse/filters/FilterDropdownOptionCell.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

FilterDropdownOptionCell::FilterDropdownOptionCell(QWidget* parent) : TableViewCell(parent) {
    auto* layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(8, 0, 8, 0);
    textLabel_ = new QLabel(contentView());
    textLabel_->setObjectName(QStringLiteral("textLabel"));
    textLabel_->setAlignment(Qt::AlignCenter);
    textLabel_->setFont(TrovFont::regularTrovFontOfSize(20));
    // The colour is turned into text once, when the row is built.
    textLabel_->setStyleSheet(QStringLiteral("color: %1").arg(TrovColor::quevBlue().hexString()));
    layout->addWidget(textLabel_);
}

}  // namespace kuldar
