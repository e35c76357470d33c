/*
 * Builds and lays out a footer cell whose button runs a block given by its owner. The registered
 * factory makes the card and the button, hands both to the cell and then calls awakeFromNib(),
 * which connects the click. Configuring stores the block and spacing and lays the cell out again.
 */
#include "app/browse/lists/ButtonFooterCollectionViewCell.h"

#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/ReusableCell.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

namespace kuldar {

namespace {

constexpr int buttonHeight = 44;
constexpr int sideMargin = 20;
constexpr int bottomMargin = 20;

QList<QObject*> footerCell(QObject*) {
    auto* cell = new ButtonFooterCollectionViewCell;
    auto* card = new QWidget(cell->contentView());
    card->setObjectName(QStringLiteral("backgroundCardView"));
    ViewQuadrilateral::setBackgroundColor(card, QColor(Qt::white));
    auto* button = new SolidButton(card);
    button->setObjectName(QStringLiteral("actionButton"));
    button->setTitleFont(TrovFont::boldTrovFontOfSize(17));
    button->setTitleColor(QColor(Qt::white));
    cell->setBackgroundCardView(card);
    cell->setActionButton(button);
    // Comes after both setters: awakeFromNib() skips a missing card or button, which would leave
    // the corners unmasked and the click unconnected.
    cell->awakeFromNib();
    return {cell};
}

}  // namespace

void ButtonFooterCollectionViewCell::registerNib() { Nib::registerNib(ReusableCell::identifierOf(staticMetaObject), footerCell); }

ButtonFooterCollectionViewCell::ButtonFooterCollectionViewCell(QWidget* parent) : ContentDetailBaseCollectionViewCell(parent) {}

void ButtonFooterCollectionViewCell::awakeFromNib() {
    ContentDetailBaseCollectionViewCell::awakeFromNib();
    if (QWidget* card = backgroundCardView()) ViewQuadrilateral::maskBottomLeftRightDefaultCornerRadius(card);
    // Connected once here and not when configuring, so a reused cell runs its current block once
    // per click.
    if (actionButton_) connect(actionButton_, &SolidButton::clicked, this, [this] { actionButtonTapped(actionButton_); });
}

void ButtonFooterCollectionViewCell::configureWithButtonBackgroundColor(const QColor& color, const QString& text,
                                                                        ActionBlock actionBlock, double topSpacing) {
    topSpacing_ = topSpacing;
    actionBlock_ = std::move(actionBlock);
    if (actionButton_) {
        actionButton_->setFillColor(color);
        actionButton_->setTitle(text);
    }
    layoutSubviews();
}

void ButtonFooterCollectionViewCell::actionButtonTapped(QObject* sender) {
    if (actionBlock_) actionBlock_(sender);
}

void ButtonFooterCollectionViewCell::layoutSubviews() {
    const QRect bounds = contentView()->rect();
    if (QWidget* card = backgroundCardView()) card->setGeometry(bounds);
    if (!actionButton_) return;
    const int top = int(topSpacing_);
    // The button shrinks when the cell is low and never gets a negative height. With a top spacing
    // of 16, a cell 100 high gives min(44, 64) = 44, one 50 high gives 14, and one 30 high gives
    // 0.
    const int height = std::max(0, std::min(buttonHeight, bounds.height() - top - bottomMargin));
    actionButton_->setGeometry(sideMargin, top, std::max(0, bounds.width() - 2 * sideMargin), height);
    ViewQuadrilateral::makeRounded(actionButton_);
}

}  // namespace kuldar
