/*
 * Builds the card layouts in code and registers each under a layout name, so that lists can ask
 * for a card by name. A builder assembles the parts its kind needs in one column, notes them in an
 * Outlets record and hands that to the card before waking it. registerNibs has to put the names in
 * place before instantiateCard can find them; the latter gives back one card under the given
 * parent, or null with a warning.
 */
#include "app/browse/lists/ContentCardNibs.h"

#include "app/browse/progress/ActivityProgressView.h"
#include "app/browse/lists/ContentCardView.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewTint.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>
#include <QLabel>

namespace kuldar {

namespace {

// Decides which parts buildCard puts together. Content, Program and Workbook have badges on the
// picture, Activity and Workbook have a progress row, and only Program has the sharing controls;
// AddProgram and SeeMore are plain tiles without any of these.
enum class CardKind { Content, Program, AddProgram, SeeMore, Activity, Workbook };

constexpr int badgeSide = 23;
constexpr int smallIconSide = 16;
constexpr int footerMargin = 8;
constexpr int progressBarHeight = 6;

// An empty name makes a blank view whose picture is set later. The fixed square keeps layouts from
// stretching it, whatever the size of its picture.
ImageView* icon(QWidget* parent, const QString& name, int side, const char* objectName) {
    auto* view = new ImageView(name.isEmpty() ? Image() : ImageColor::bundledImageNamed(name), parent);
    view->setObjectName(QLatin1String(objectName));
    view->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    view->setFixedSize(side, side);
    return view;
}

// The sharing marks are white drawings: on the white card they take the share button's blue.
ImageView* sharingMark(QWidget* parent, const QString& name, const char* objectName) {
    ImageView* view = icon(parent, QString(), smallIconSide, objectName);
    view->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(name)));
    ViewTint::set(view, QColor(TrovColor::quevBlue()));
    return view;
}

QLabel* label(QWidget* parent, const QFont& font, const char* objectName) {
    auto* text = new QLabel(parent);
    text->setObjectName(QLatin1String(objectName));
    text->setFont(font);
    return text;
}

// The picture fills the card above the footer; the canvas badge sits in its top-left corner and
// the sync icon in its top-right one.
void addMedia(ContentCardView* card, QVBoxLayout* column, ContentCardView::Outlets& outlets, bool badges) {
    outlets.mediaImage = new ImageView(ImageColor::contentPlaceHolderImage(), card);
    outlets.mediaImage->setObjectName(QStringLiteral("mediaImage"));
    // The only stretch factor in the column, so the picture takes the height the progress row and
    // footer leave over.
    column->addWidget(outlets.mediaImage, 1);
    if (!badges) return;
    // The layout sits on the image view itself, which makes the badges its children, drawn over
    // the picture. The stretch between them holds them to opposite corners, also while the sync
    // icon is hidden.
    auto* corners = new QHBoxLayout(outlets.mediaImage);
    corners->setContentsMargins(6, 6, 6, 6);
    outlets.canvasTypeIcon = icon(outlets.mediaImage, QString(), badgeSide, "canvasTypeIcon");
    outlets.syncIcon = icon(outlets.mediaImage, QStringLiteral("iconRefresh"), badgeSide, "syncIcon");
    outlets.syncIcon->hide();
    corners->addWidget(outlets.canvasTypeIcon, 0, Qt::AlignTop);
    corners->addStretch();
    corners->addWidget(outlets.syncIcon, 0, Qt::AlignTop);
}

// The status image, the public status, a divider and the date in one row.
QWidget* statusRow(ContentCardView* card, ContentCardView::Outlets& outlets) {
    auto* row = new QWidget(card);
    row->setObjectName(QStringLiteral("statusAndDateContainer"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    outlets.statusImageView = icon(row, QString(), smallIconSide, "statusImageView");
    outlets.publicStatusLabel = label(row, TrovFont::mediumTrovFontOfSize(12), "publicStatusLabel");
    line->addWidget(outlets.statusImageView);
    line->addWidget(outlets.publicStatusLabel);
    // Keeps the icon and text together at the left when the row is given more width than they
    // need.
    line->addStretch();
    outlets.statusAndDateContainer = row;
    return row;
}

QWidget* titleRow(ContentCardView* card, ContentCardView::Outlets& outlets, bool sharing) {
    auto* row = new QWidget(card);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    outlets.titleLabel = label(row, TrovFont::boldTrovFontOfSize(15), "titleLabel");
    outlets.titleLabel->setMinimumWidth(1);
    // With the Ignored policy the text's own width no longer counts, so a long title cannot widen
    // the card or push the sharing controls out; the label gets whatever width is left.
    outlets.titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(outlets.titleLabel, 1);
    // Without sharing, the two marks and the button are never made and their outlets stay unset.
    if (!sharing) return row;
    outlets.sharedWithTeacherImageView = sharingMark(row, QStringLiteral("classTeacherSelected"), "sharedWithTeacherImageView");
    outlets.sharedWithClassmatesImageView = sharingMark(row, QStringLiteral("classStudentsSelected"), "sharedWithClassmatesImageView");
    outlets.shareButton = new Button(row);
    outlets.shareButton->setObjectName(QStringLiteral("shareButton"));
    outlets.shareButton->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("share"))));
    // Only a minimum, unlike the height: the button may grow wider than 28 but not taller.
    outlets.shareButton->setMinimumWidth(28);
    outlets.shareButton->setFixedHeight(28);
    line->addWidget(outlets.sharedWithTeacherImageView);
    line->addWidget(outlets.sharedWithClassmatesImageView);
    line->addWidget(outlets.shareButton);
    return row;
}

// The date under the title (or beside the status), and the pending-sync text.
void addFooter(ContentCardView* card, QVBoxLayout* column, ContentCardView::Outlets& outlets, bool sharing) {
    auto* footer = new QWidget(card);
    auto* lines = new QVBoxLayout(footer);
    lines->setContentsMargins(footerMargin, 6, footerMargin, footerMargin);
    lines->setSpacing(3);
    // The rows are created as children of the card; placing them in the footer's layout moves them
    // under the footer, so they hide and move with it.
    lines->addWidget(titleRow(card, outlets, sharing));
    auto* dates = new QHBoxLayout;
    dates->setSpacing(4);
    dates->addWidget(statusRow(card, outlets));
    outlets.dateLabel = label(footer, TrovFont::regularTrovFontOfSize(12), "dateLabel");
    outlets.pendingSyncLabel = label(footer, TrovFont::mediumTrovFontOfSize(12), "pendingSyncLabel");
    // Takes no room while hidden. Once shown it stands at the right edge, pushed there by the
    // stretch added before it.
    outlets.pendingSyncLabel->hide();
    dates->addWidget(outlets.dateLabel);
    dates->addStretch();
    dates->addWidget(outlets.pendingSyncLabel);
    lines->addLayout(dates);
    column->addWidget(footer);
}

// Must run before addFooter, since the column stacks its parts in the order they are added and the
// bar belongs between picture and footer.
void addProgress(ContentCardView* card, QVBoxLayout* column, ContentCardView::Outlets& outlets) {
    outlets.progressContainer = new QWidget(card);
    outlets.progressContainer->setObjectName(QStringLiteral("progressContainer"));
    auto* row = new QHBoxLayout(outlets.progressContainer);
    row->setContentsMargins(footerMargin, 0, footerMargin, 0);
    outlets.progressView = new ActivityProgressView(outlets.progressContainer);
    outlets.progressView->setObjectName(QStringLiteral("progressView"));
    outlets.progressView->setFixedHeight(progressBarHeight);
    row->addWidget(outlets.progressView, 1);
    outlets.progressLabel = label(outlets.progressContainer, TrovFont::regularTrovFontOfSize(12), "progressLabel");
    row->addWidget(outlets.progressLabel);
    // A hidden widget takes no space in the layout, so until the row is shown the picture gets its
    // height as well.
    outlets.progressContainer->hide();
    column->addWidget(outlets.progressContainer);
}

// The selected look: a tint over the card and its border, both hidden until a list selects.
void addSelection(ContentCardView* card, ContentCardView::Outlets& outlets) {
    // Neither this view nor the border joins a layout, so their geometry has to be set apart from
    // the column. Being created after the other parts, they lie above them.
    outlets.selectedView = new QWidget(card);
    outlets.selectedView->setObjectName(QStringLiteral("selectedView"));
    // Lets clicks through to the card and its share button, which would otherwise be covered while
    // the card is selected.
    outlets.selectedView->setAttribute(Qt::WA_TransparentForMouseEvents);
    QColor tint(TrovColor::quevBlue());
    tint.setAlphaF(0.15);
    ViewQuadrilateral::setBackgroundColor(outlets.selectedView, tint);
    outlets.selectedView->hide();
    outlets.boarderView = new QWidget(card);
    outlets.boarderView->setObjectName(QStringLiteral("boarderView"));
    outlets.boarderView->setAttribute(Qt::WA_TransparentForMouseEvents);
    outlets.boarderView->hide();
}

// A tile of one picture over one line of text (the "Create Program" and see-more tiles).
void addTile(ContentCardView* card, QVBoxLayout* column, ContentCardView::Outlets& outlets, const QString& image) {
    // This stretch and the one at the end share the spare height equally, which centres picture
    // and title as a group.
    column->addStretch();
    // The tile's picture is part of its look, not media of an item.
    // A template, drawn in the card's text colour (ContentCardView::applyColours).
    ImageView* tile = icon(card, QString(), 64, "tileImage");
    tile->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(image)));
    column->addWidget(tile, 0, Qt::AlignHCenter);
    outlets.titleLabel = label(card, TrovFont::boldTrovFontOfSize(17), "titleLabel");
    outlets.titleLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(outlets.titleLabel);
    column->addStretch();
}

// Makes a new card without a parent on each call. As an example, Workbook gets the picture with
// badges, the progress row, a footer without sharing controls and the selection views, in that
// order.
QList<QObject*> buildCard(CardKind kind) {
    auto* card = new ContentCardView;
    auto* column = new QVBoxLayout(card);
    // No margins or spacing, so the picture reaches the card's edges; the footer and progress row
    // bring their own insets.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ContentCardView::Outlets outlets;
    // There is no default branch, so a new kind needs its own case here or its card stays empty.
    switch (kind) {
    case CardKind::AddProgram: addTile(card, column, outlets, QStringLiteral("pencil")); break;
    case CardKind::SeeMore: addTile(card, column, outlets, QStringLiteral("forward")); break;
    case CardKind::Content:
    case CardKind::Program:
    case CardKind::Activity:
    case CardKind::Workbook:
        addMedia(card, column, outlets, kind != CardKind::Activity);
        if (kind != CardKind::Content && kind != CardKind::Program) addProgress(card, column, outlets);
        addFooter(card, column, outlets, kind == CardKind::Program);
        addSelection(card, outlets);
        break;
    }
    // Every part must be in `outlets` by now, as the card gets them here, before its title is set
    // and it is woken.
    card->setOutlets(outlets);
    // The tile's own title is part of its look, which the card takes back when it is reused.
    if (kind == CardKind::SeeMore) card->setTitle(localized(QStringLiteral("See More")));
    card->awakeFromNib();
    // instantiateCard looks only at the first object for the card, so the card has to lead this
    // list.
    return {card};
}

}  // namespace

// Stores builders only; the owner they are given is ignored, as the cards need none.
void ContentCardNibs::registerNibs() {
    Nib::registerNib(contentCard, [](QObject*) { return buildCard(CardKind::Content); });
    Nib::registerNib(programCard, [](QObject*) { return buildCard(CardKind::Program); });
    Nib::registerNib(addProgramCard, [](QObject*) { return buildCard(CardKind::AddProgram); });
    Nib::registerNib(seeMoreCard, [](QObject*) { return buildCard(CardKind::SeeMore); });
    Nib::registerNib(activityCard, [](QObject*) { return buildCard(CardKind::Activity); });
    Nib::registerNib(workbookCard, [](QObject*) { return buildCard(CardKind::Workbook); });
}

// Returns null when the name is unknown or the layout does not begin with a card. With a null
// parent the caller owns the result.
ContentCardView* ContentCardNibs::instantiateCard(const QString& layout, QObject* owner, QWidget* parent) {
    const std::optional<Nib> nib = Nib::nibWithNibName(layout);
    const QList<QObject*> objects = nib ? nib->instantiateWithOwner(owner) : QList<QObject*>{};
    auto* card = objects.isEmpty() ? nullptr : qobject_cast<ContentCardView*>(objects.first());
    // Everything but the card would leak, so it is deleted. If the first object is not a card,
    // `card` is null and the whole list goes, even if a card stood further on.
    for (QObject* object : objects)
        if (object != card) delete object;
    if (!card) {
        qWarning("No card layout \"%s\"", qPrintable(layout));
        return nullptr;
    }
    // Setting a parent does not show the widget; that is left to the caller or to the layout it is
    // put in.
    card->setParent(parent);
    return card;
}

}  // namespace kuldar
