/*
 * Draws a cell's slice of the card and keeps its edges and colours current. Two flags hold which
 * edges the slice carries, and applyEdges derives margins and corners from both whenever either is
 * set. Colours are worked out again on a trait change and whenever the cell is shown.
 */
#include "app/activities/steps/StepBaseCollectionViewCell.h"

#include "app/content/records/StepTextColour.h"
#include "app/ui/kit/base/ColorTable.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QEvent>

namespace kuldar {

StepBaseCollectionViewCell::StepBaseCollectionViewCell(QWidget* parent)
    : CollectionViewCell(parent),
      backgroundCardView_(new QWidget(contentView())),
      outerLayout_(new QVBoxLayout(contentView())),
      cardLayout_(new QVBoxLayout(backgroundCardView_)) {
    outerLayout_->setSpacing(0);
    outerLayout_->addWidget(backgroundCardView_);
    cardLayout_->setContentsMargins(12, 4, 12, 4);
    cardLayout_->setSpacing(4);
    ViewQuadrilateral::addDropShadow(backgroundCardView_, cardShadowOpacity);
    applyEdges();
    // While the base is being constructed this virtual call runs the version here, not a
    // subclass's, whose views do not exist yet.
    applyColours();
}

// Read back from the layout, so it is 2 when the slice carries the top edge and 0 otherwise.
double StepBaseCollectionViewCell::backgroundCardViewTop() const { return outerLayout_->contentsMargins().top(); }

double StepBaseCollectionViewCell::backgroundCardViewBottom() const { return outerLayout_->contentsMargins().bottom(); }

// Until the matching bottom call comes, the slice keeps the bottom edge it had before.
void StepBaseCollectionViewCell::showShadowAndMakeRoundAtTop(bool top) {
    roundTop_ = top;
    applyEdges();
}

void StepBaseCollectionViewCell::showShadowAndMakeRoundAtBottom(bool bottom) {
    roundBottom_ = bottom;
    applyEdges();
}

void StepBaseCollectionViewCell::applyEdges() {
    // A first slice that is not also the last gets margins of 6, 2, 6 and 0 (left, top, right,
    // bottom) and only its top corners rounded.
    outerLayout_->setContentsMargins(cardSideMargin, roundTop_ ? int(edgeInset) : 0, cardSideMargin, roundBottom_ ? int(edgeInset) : 0);
    int corners = 0;
    if (roundTop_) corners |= ViewLayer::MinXMinYCorner | ViewLayer::MaxXMinYCorner;
    if (roundBottom_) corners |= ViewLayer::MinXMaxYCorner | ViewLayer::MaxXMaxYCorner;
    ViewLayer& card = ViewLayer::of(backgroundCardView_);
    card.setCornerRadius(corners ? ViewQuadrilateral::defaultCornerRadius : 0);
    card.setMaskedCorners(corners ? corners : int(ViewLayer::AllCorners));
}

bool StepBaseCollectionViewCell::event(QEvent* event) {
    // A cell joins its list's window after it was made, so it also looks again when shown.
    if (ViewTraits::isTraitChange(event) || event->type() == QEvent::Show) applyColours();
    return CollectionViewCell::event(event);
}

void StepBaseCollectionViewCell::applyColours() {
    const InterfaceStyle style = ViewTraits::of(this).userInterfaceStyle;
    // Used only when the colour table has no entry for the card.
    const QColor fallback = style == InterfaceStyle::Dark ? QColor(0x2C, 0x2C, 0x2E) : QColor(Qt::white);
    ViewQuadrilateral::setBackgroundColor(backgroundCardView_,
                                          ColorTable::shared().color(QStringLiteral("cardViewBackgroundColor"), style).value_or(fallback));
    // Only the labels' colour: a field on the card keeps its own text on its own background.
    QPalette palette = backgroundCardView_->palette();
    palette.setColor(QPalette::WindowText, StepTextColour::forStyle(style));
    backgroundCardView_->setPalette(palette);
}

}  // namespace kuldar
