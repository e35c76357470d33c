/*
 * Builds and fills the card that shows one announcement in a list: title, day, a badge for new
 * ones and a share button. The factory function makes the views, hands them to the cell through
 * its setters and then calls awakeFromNib(), which styles whatever was set. After that
 * configureForContent() swaps the announcement as the cell is reused, and event() repaints the
 * colours when the appearance changes. The stored message links the two ends: pressing share
 * passes on the one shown last.
 */
#include "app/content/ui/ProfileMessageCollectionViewCell.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/ColorTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/Label.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTint.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QEvent>

namespace kuldar {

namespace {

constexpr double cardCornerRadius = 8;
constexpr double shadowOpacity = 0.2;

void setTextColour(QLabel* label, const QColor& colour) {
    if (!label) return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The card keeps clear of the cell's edges by the shadow's reach (offset 2, radius 4).
QList<QObject*> profileMessageCell(QObject*) {
    // Made without a parent, so whoever asked for the cell has to take it over.
    auto* cell = new ProfileMessageCollectionViewCell;
    auto* card = new QWidget(cell->contentView());
    auto* outer = new QVBoxLayout(cell->contentView());
    outer->setContentsMargins(8, 4, 8, 8);
    outer->addWidget(card);

    auto* title = new Label(card);
    title->setFont(TrovFont::mediumTrovFontOfSize(16));
    title->setAdjustsFontSizeToFitWidth(true);
    // The title may shrink to three quarters of its size, from 16 down to 12.
    title->setMinimumScaleFactor(0.75);
    auto* date = new Label(card);
    date->setFont(TrovFont::regularTrovFontOfSize(13));
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    // This stretch and the one after the date share the spare height, which centres the two lines
    // in the card.
    texts->addStretch();
    texts->addWidget(title);
    texts->addWidget(date);
    texts->addStretch();

    auto* badge = new ImageView(ImageColor::bundledImageNamed(QStringLiteral("messageNew")), card);
    badge->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    badge->setFixedSize(40, 18);
    auto* share = new Button(card);
    share->setImage(ImageColor::bundledImageNamed(QStringLiteral("messageShare")));
    share->setFixedSize(40, 40);
    QObject::connect(share, &Button::clicked, cell, &ProfileMessageCollectionViewCell::pressedShare);

    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 0, 6, 0);
    row->setSpacing(10);
    // The texts take all the spare width. Badge and button have fixed sizes, and a hidden badge
    // leaves its room to the texts, as Qt layouts skip hidden widgets.
    row->addLayout(texts, 1);
    row->addWidget(badge, 0, Qt::AlignVCenter);
    row->addWidget(share, 0, Qt::AlignVCenter);

    cell->setContainerView(card);
    cell->setTextLabel(title);
    cell->setDateLabel(date);
    cell->setNewImage(badge);
    cell->setShareButton(share);
    // Must follow the setters: it rounds, shades and names only the views it finds, and the
    // constructor does not call it.
    cell->awakeFromNib();
    return {cell};
}

}  // namespace

void ProfileMessageCollectionViewCell::registerNib() { Nib::registerNib(identifier(), profileMessageCell); }

ProfileMessageCollectionViewCell::ProfileMessageCollectionViewCell(QWidget* parent) : CollectionViewCell(parent) {
    setObjectName(identifier());
}

void ProfileMessageCollectionViewCell::awakeFromNib() {
    if (containerView_) {
        ViewQuadrilateral::makeRounded(containerView_, cardCornerRadius);
        ViewQuadrilateral::addDropShadow(containerView_, shadowOpacity);
    }
    if (shareButton_)
        shareButton_->setAccessibleName(
            Macros::trovString(QStringLiteral("Share This Message"), QStringLiteral("Accessibility Label for Share Message button")));
    applyColours();
}

// The picture is turned into a template so that the tint colours it. This happens once, when the
// view is set; configureForContent() later only shows or hides it.
void ProfileMessageCollectionViewCell::setNewImage(ImageView* image) {
    newImage_ = image;
    if (!image) return;
    image->setImage(ImageColor::templateImage(image->image()));
    ViewTint::set(image, QColor(TrovColor::quevRed()));
}

void ProfileMessageCollectionViewCell::setShareButton(Button* button) {
    shareButton_ = button;
    if (!button) return;
    // Only the normal state's picture is read and replaced, so it has to be set on the button
    // before this call.
    button->setImage(ImageColor::templateImage(button->imageForState(Button::Normal)));
    button->setTintColor(QColor(TrovColor::quevBlue()));
}

void ProfileMessageCollectionViewCell::configureForContent(const std::shared_ptr<MessageModel>& message) {
    // Kept for pressedShare(). A null message is allowed: it empties both texts, hides the badge
    // and leaves the share button without effect.
    message_ = message;
    const std::optional<QDateTime> date = message ? message->date() : std::nullopt;
    if (textLabel_) textLabel_->setText(message ? message->title().value_or(QString()) : QString());
    // A reused cell must not keep the day of the announcement it showed before.
    if (dateLabel_) dateLabel_->setText(date ? MessageModel::stringFromDate(*date) : QString());
    if (newImage_) newImage_->setHidden(!message || !message->isNew());
}

void ProfileMessageCollectionViewCell::pressedShare() {
    if (!message_ || !onShare_) return;
    // A copy: the callback may replace the cell's callbacks.
    const MessageBlock share = onShare_;
    share(message_);
}

bool ProfileMessageCollectionViewCell::event(QEvent* event) {
    // A cell joins its list's window after it was made, so it also looks again when shown.
    if (ViewTraits::isTraitChange(event) || event->type() == QEvent::Show) applyColours();
    // The event goes on to the base class in either case; the repaint above does not consume it.
    return CollectionViewCell::event(event);
}

void ProfileMessageCollectionViewCell::applyColours() {
    // The cell's own window decides, which need not be the key window.
    const InterfaceStyle style = ViewTraits::of(this).userInterfaceStyle;
    const bool dark = style == InterfaceStyle::Dark;
    const ColorTable& colours = ColorTable::shared();
    // A colour missing from the table falls back to black or white for the card and to one dark
    // gray for the date. The title does not use the table at all.
    if (containerView_)
        ViewQuadrilateral::setBackgroundColor(
            containerView_, colours.color(QStringLiteral("cardViewBackgroundColor"), style).value_or(dark ? Qt::black : Qt::white));
    setTextColour(textLabel_, dark ? QColor(Qt::white) : QColor(TrovColor::quevBlack()));
    setTextColour(dateLabel_, colours.color(QStringLiteral("cardViewInlineDetailTextColor"), style).value_or(TrovColor::quevDarkGray()));
}

}  // namespace kuldar
