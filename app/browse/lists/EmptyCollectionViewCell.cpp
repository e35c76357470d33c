/*
 * Builds the cell's layout in code and hands it to the nib registry, which makes cells through the
 * builder function. The builder creates the two labels, passes them in as outlets and then wakes
 * the cell, which colours them. The text comes later through configureWithTitleLabel, while
 * colours are worked out again whenever the style changes or the cell is shown.
 */
#include "app/browse/lists/EmptyCollectionViewCell.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QEvent>

namespace kuldar {

namespace {

QList<QObject*> emptyCell(QObject*) {
    auto* cell = new EmptyCollectionViewCell;
    auto* title = new QLabel(cell->contentView());
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setFont(TrovFont::boldTitleTrovFontOfSize(22));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    auto* detail = new QLabel(cell->contentView());
    detail->setObjectName(QStringLiteral("detailLabel"));
    detail->setFont(TrovFont::regularTrovFontOfSize(16));
    detail->setAlignment(Qt::AlignCenter);
    detail->setWordWrap(true);
    auto* column = new QVBoxLayout(cell->contentView());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    // The stretch here and the one after the labels share the spare height, which keeps the pair
    // centred vertically.
    column->addStretch();
    column->addWidget(title);
    column->addWidget(detail);
    column->addStretch();
    // Outlets go in before the wake-up call: applyColours passes over null labels, so in the other
    // order they would stay uncoloured until the next show or style change.
    cell->setOutlets(title, detail);
    cell->awakeFromNib();
    return {cell};
}

// Changes a copy of the label's own palette, so its other colour roles are kept.
void setTextColour(QLabel* label, const QColor& colour) {
    if (!label) return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

void EmptyCollectionViewCell::registerNib() { Nib::registerNib(ReusableCell::identifierOf(staticMetaObject), emptyCell); }

std::optional<Nib> EmptyCollectionViewCell::nib() { return ReusableCell::nibOf(staticMetaObject); }

EmptyCollectionViewCell::EmptyCollectionViewCell(QWidget* parent) : CollectionViewCell(parent) { setObjectName(reuseIdentifier); }

void EmptyCollectionViewCell::setOutlets(QLabel* title, QLabel* detail) {
    titleLabel_ = title;
    detailLabel_ = detail;
}

void EmptyCollectionViewCell::awakeFromNib() { applyColours(); }

void EmptyCollectionViewCell::configureWithTitleLabel(const QString& title, const QString& detail) {
    if (titleLabel_) titleLabel_->setText(title);
    if (detailLabel_) detailLabel_->setText(detail);
}

// The event still goes to the base class after recolouring, so its own handling is not lost.
bool EmptyCollectionViewCell::event(QEvent* event) {
    if (ViewTraits::isTraitChange(event) || event->type() == QEvent::Show) applyColours();
    return CollectionViewCell::event(event);
}

void EmptyCollectionViewCell::applyColours() {
    const bool dark = ViewTraits::isDark(this);
    setTextColour(titleLabel_, dark ? QColor(Qt::white) : QColor(TrovColor::quevDarkGray()));
    setTextColour(detailLabel_, dark ? QColor(TrovColor::quevGray()) : QColor(TrovColor::quevMediumGray()));
}

}  // namespace kuldar
