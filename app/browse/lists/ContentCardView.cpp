/*
 * Shows one item of a content list and returns to its layout's look before it serves another item.
 * The calls come in order: setOutlets, then awakeFromNib, which records the title, title alignment
 * and share button width the layout gave, and later prepareForReuse, which puts those back. A new
 * title, line count or label width ends in showTitle, which cuts the text again only when one of
 * its inputs differs. Any outlet may be null, so each is tested before use. Colours come from the
 * light or dark trait and are taken again when it changes.
 */
#include "app/browse/lists/ContentCardView.h"

#include "app/browse/lists/ContentCardImageLoader.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/MainScreen.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTint.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QEvent>
#include <QLabel>
#include <QTextLayout>

namespace kuldar {

namespace {

// The text laid out in at most `lines` lines of `width`, the last one cut with an ellipsis.
QString elidedLines(const QString& text, const QFont& font, int width, int lines) {
    // A label that has no width yet gets the whole text; the resize that later gives it a width
    // has it cut.
    if (width <= 0 || lines <= 0) return text;
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList shown;
    for (int index = 0; index < lines; ++index) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        const QString rest = text.mid(line.textStart());
        if (index == lines - 1) shown.append(metrics.elidedText(rest.simplified(), Qt::ElideRight, width));
        else shown.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return shown.join(QLatin1Char('\n'));
}

}  // namespace

ContentCardView::ContentCardView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ContentCardView"));
    setAttribute(Qt::WA_StyledBackground, true);
}

void ContentCardView::setOutlets(const Outlets& outlets) { outlets_ = outlets; }

void ContentCardView::awakeFromNib() {
    if (outlets_.shareButton) {
        // Read before updateShareButton can set the width to 0, since this is the value both it
        // and prepareForReuse restore.
        origShareButtonWidth_ = outlets_.shareButton->minimumWidth();
        // The block is looked up at each click, so it may be set or replaced after this. A second
        // call of awakeFromNib would add a second connection and run the block twice per click.
        connect(outlets_.shareButton, &Button::clicked, this, [this] { pressedShareButton(outlets_.shareButton); });
    }
    // The title is cut to its lines at the width its row gives it.
    if (outlets_.titleLabel) outlets_.titleLabel->installEventFilter(this);
    // A title set before this point counts as the layout's own and comes back at each reuse.
    layoutTitle_ = title_;
    if (outlets_.titleLabel) layoutTitleAlignment_ = outlets_.titleLabel->alignment();
    ViewQuadrilateral::addDropShadow(this, shadowOpacity);
    ViewLayer::of(this).setCornerRadius(cornerRadius);
    applyColours();
}

void ContentCardView::prepareForReuse() {
    const Outlets& views = outlets_;
    for (ImageView* animated : {views.mediaImage, views.syncIcon})
        if (animated) ViewQuadrilateral::clearAnimations(animated);
    if (ImageView* media = views.mediaImage) {
        // Loads still under way are dropped before the placeholder goes in, so that the earlier
        // item's picture does not replace it later.
        ContentCardImageLoader::forgetLoads(media);
        media->setContentMode(ImageView::ContentMode::ScaleToFill);
        media->setImage(ImageColor::contentPlaceHolderImage());
    }
    if (views.canvasTypeIcon) views.canvasTypeIcon->setImage(Image());
    if (views.syncIcon) views.syncIcon->hide();
    resetStatusRow();
    if (views.dateLabel) views.dateLabel->clear();
    if (views.pendingSyncLabel) {
        views.pendingSyncLabel->clear();
        views.pendingSyncLabel->hide();
    }
    for (QWidget* shown : {static_cast<QWidget*>(views.sharedWithTeacherImageView), static_cast<QWidget*>(views.sharedWithClassmatesImageView)})
        if (shown) shown->show();
    if (Button* button = views.shareButton) {
        // updateShareButton fixes both the minimum and the maximum width, so both are undone here;
        // with a maximum still at 0 the button would be shown but have no room.
        button->setMinimumWidth(origShareButtonWidth_);
        button->setMaximumWidth(QWIDGETSIZE_MAX);
        button->show();
    }
    shareTappedBlock_ = {};
    for (QWidget* overlay : {views.selectedView, views.boarderView})
        if (overlay) overlay->hide();
    titleCentered_ = false;
    if (views.titleLabel) views.titleLabel->setAlignment(layoutTitleAlignment_);
    title_ = layoutTitle_;
    // The fields are set directly, not through setTitle and setTitleLines, so the title is cut
    // once with all the values in place.
    titleLines_ = 2;
    showTitle();
}

// The status row shows, with no image, text or colour of its own.
void ContentCardView::resetStatusRow() {
    if (outlets_.statusAndDateContainer) outlets_.statusAndDateContainer->show();
    if (ImageView* status = outlets_.statusImageView) {
        status->setImage(Image());
        status->show();
        ViewTint::set(status, std::nullopt);
    }
    if (QLabel* label = outlets_.publicStatusLabel) {
        label->clear();
        // An empty palette drops the label's own colours, and it takes the card's text colour from
        // applyColours again.
        label->setPalette(QPalette());
    }
}

void ContentCardView::setTitle(const QString& title) {
    title_ = title;
    showTitle();
}

void ContentCardView::setTitleLines(int lines) {
    titleLines_ = lines;
    showTitle();
}

void ContentCardView::showTitle() {
    QLabel* label = outlets_.titleLabel;
    if (!label) return;
    // A configuration asks for the title several times; it is laid out again only when what it is
    // cut for has changed.
    const TitleCut cut{title_, label->font(), label->width(), titleLines_};
    // The alignment is not part of the cut: it moves the text in the label without changing where
    // the lines break.
    if (shownCut_ == cut) return;
    shownCut_ = cut;
    // The tooltip keeps the full title, which the label itself may show only in part.
    label->setToolTip(title_);
    label->setText(elidedLines(title_, label->font(), label->width(), titleLines_));
}

// The status row and the pending-sync label trade places: one is hidden exactly when the other is
// not. The label's text is left as it is.
void ContentCardView::updateStatusVisibility(bool hide) {
    if (outlets_.statusAndDateContainer) outlets_.statusAndDateContainer->setHidden(hide);
    if (outlets_.pendingSyncLabel) outlets_.pendingSyncLabel->setHidden(!hide);
    // Drawn in the status colour the card's owner gave the view, as the status text is.
    if (!hide && outlets_.statusImageView)
        outlets_.statusImageView->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("pending_review_small"))));
}

// Hides both sides of the pair, a state updateStatusVisibility cannot give.
void ContentCardView::hideStatusVisibility() {
    if (outlets_.statusAndDateContainer) outlets_.statusAndDateContainer->hide();
    if (outlets_.pendingSyncLabel) outlets_.pendingSyncLabel->hide();
}

void ContentCardView::updateShareButton(bool hide) {
    titleCentered_ = hide;
    if (outlets_.titleLabel)
        outlets_.titleLabel->setAlignment((hide ? Qt::AlignHCenter : Qt::AlignLeading) | Qt::AlignVCenter);
    if (Button* button = outlets_.shareButton) {
        button->setHidden(hide);
        button->setFixedWidth(hide ? 0 : origShareButtonWidth_);
    }
    // The row is laid out now so that the label already has its new width when showTitle reads it.
    // Otherwise the title would first be cut for the old width, with the share button's room
    // wrongly counted in or out.
    if (layout()) layout()->activate();
    showTitle();
}

void ContentCardView::pressedShareButton(QObject* sender) {
    // Calling an empty std::function throws, and the block is empty until it is set and again
    // after each reuse.
    if (shareTappedBlock_) shareTappedBlock_(sender);
}

void ContentCardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutOverlays();
    // A hairline on a double-density screen, a whole point elsewhere.
    if (outlets_.mediaImage)
        ViewQuadrilateral::makeBordered(outlets_.mediaImage, MainScreen::scale() == 2 ? 0.5 : 1, QColor(TrovColor::quevGray()));
}

bool ContentCardView::event(QEvent* event) {
    if (ViewTraits::isTraitChange(event)) applyColours();
    return QWidget::event(event);
}

bool ContentCardView::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed: the base result goes back, so the label still handles its own
    // resize.
    if (watched == outlets_.titleLabel && event->type() == QEvent::Resize) showTitle();
    return QWidget::eventFilter(watched, event);
}

void ContentCardView::layoutOverlays() {
    // The overlays are placed by hand over the whole card. boarderView is raised last and so ends
    // above selectedView.
    for (QWidget* overlay : {outlets_.selectedView, outlets_.boarderView}) {
        if (!overlay) continue;
        overlay->setGeometry(rect());
        overlay->raise();
    }
}

void ContentCardView::applyColours() {
    const bool dark = ViewTraits::isDark(this);
    ViewQuadrilateral::setBackgroundColor(this, dark ? QColor(TrovColor::quevDarkGray()) : QColor(Qt::white));
    const QColor text = dark ? QColor(Qt::white) : QColor(TrovColor::quevDarkGray());
    QPalette palette = this->palette();
    // QLabel draws its text in WindowText, and child labels inherit it from the card unless they
    // set a colour of their own.
    palette.setColor(QPalette::WindowText, text);
    setPalette(palette);
    // The picture of a tile card ("See More", a new program) is drawn like its title.
    if (auto* tile = findChild<ImageView*>(QStringLiteral("tileImage"), Qt::FindDirectChildrenOnly)) ViewTint::set(tile, text);
}

}  // namespace kuldar
