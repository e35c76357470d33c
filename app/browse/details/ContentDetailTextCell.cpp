/*
 * Lays out and fills a text card, and decides what its links may open. configureWithHeaderText()
 * stores the texts and showTexts() writes them, splitting HTML descriptions from plain ones. The
 * stored texts are written again from event() when the interface style differs from the one last
 * used. Tapped links from both labels go through openLink(), which shares one application opener
 * among all cards.
 */
#include "app/browse/details/ContentDetailTextCell.h"

#include "app/browse/details/DetailCellLook.h"
#include "app/content/records/StepDescriptionModel.h"
#include "app/platform/AttributedLabel.h"
#include "app/platform/UrlOpener.h"
#include "app/foundation/util/TextHelpers.h"
#include "app/foundation/util/TrovUrl.h"
#include "app/ui/kit/base/ColorTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/ReusableCell.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace kuldar {

namespace {

constexpr int sideMargin = DetailCellLook::sideMargin;

// Empty until the shell installs an opener. Being a static inside the function, it is ready
// whenever it is first asked for.
ContentDetailTextCell::LinkOpener& applicationLinkOpener() {
    static ContentDetailTextCell::LinkOpener opener;
    return opener;
}

QList<QObject*> textCell(QObject*) {
    auto* cell = new ContentDetailTextCell;
    QWidget* card = DetailCellLook::addCard(cell);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(sideMargin, 0, sideMargin, 0);
    column->setSpacing(6);
    auto* header = new AttributedLabel(card);
    header->setObjectName(QStringLiteral("headerLabel"));
    auto* description = new AttributedLabel(card);
    description->setObjectName(QStringLiteral("descriptionTextView"));
    auto* divider = new QWidget(card);
    divider->setObjectName(QStringLiteral("bottomDivider"));
    divider->setFixedHeight(1);
    ViewQuadrilateral::setBackgroundColor(divider, QColor(TrovColor::quevLightGray()));
    column->addWidget(header);
    column->addWidget(description);
    column->addWidget(divider);
    // Outlets come first: awakeFromNib() styles and connects only the labels it finds set.
    cell->setOutlets(header, description, divider, column);
    cell->awakeFromNib();
    return {cell};
}

// The first case-insensitive occurrence of `part` in `text`: start and length, or none.
std::optional<std::pair<int, int>> rangeOf(const QString& text, const QString& part) {
    // An empty part would otherwise match at 0, and styling that range with a paragraph format
    // would change the first paragraph.
    if (part.isEmpty()) return std::nullopt;
    const qsizetype at = text.indexOf(part, 0, Qt::CaseInsensitive);
    if (at < 0) return std::nullopt;
    return std::make_pair(int(at), int(part.size()));
}

// Positions in the plain text serve as document positions because a line break counts as one
// character in both. The optional paragraph format applies to every paragraph the range touches,
// not just to the characters inside it.
void styleRange(QTextDocument* document, std::pair<int, int> range, const QFont& font, const QColor& colour,
                const std::optional<QTextBlockFormat>& block = std::nullopt) {
    QTextCursor cursor(document);
    cursor.setPosition(range.first);
    cursor.setPosition(range.first + range.second, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(colour);
    cursor.mergeCharFormat(format);
    if (block) cursor.mergeBlockFormat(*block);
}

// The document's anchors become the label's links.
void addAnchorLinks(AttributedLabel* label) {
    for (QTextBlock block = label->document()->begin(); block.isValid(); block = block.next()) {
        // A fragment is a stretch of one character format, so an anchor that is partly bold gives
        // several links with the same address.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isAnchor())
                label->addLink(QUrl(fragment.charFormat().anchorHref()), fragment.position(), fragment.length());
        }
    }
}

}  // namespace

void ContentDetailTextCell::registerNib() { Nib::registerNib(ReusableCell::identifierOf(staticMetaObject), textCell); }

ContentDetailTextCell::ContentDetailTextCell(QWidget* parent) : ContentDetailBaseCollectionViewCell(parent) {}

// Replaces the opener for every card, including those already made.
void ContentDetailTextCell::installApplicationLinkOpener(LinkOpener opener) { applicationLinkOpener() = std::move(opener); }

void ContentDetailTextCell::setOutlets(AttributedLabel* header, AttributedLabel* description, QWidget* bottomDivider, QBoxLayout* spacing) {
    headerLabel_ = header;
    descriptionTextView_ = description;
    bottomDivider_ = bottomDivider;
    spacing_ = spacing;
}

void ContentDetailTextCell::awakeFromNib() {
    ContentDetailBaseCollectionViewCell::awakeFromNib();
    for (AttributedLabel* label : {headerLabel_, descriptionTextView_}) {
        if (!label) continue;
        label->setLinkStyle({TrovColor::quevBlue(), false});
        label->setActiveLinkStyle({TrovColor::quevBlue(), false});
        connect(label, &AttributedLabel::linkTapped, this, [](const QUrl& url) { openLink(url); });
    }
}

// Links in user-made descriptions are outside input: only the application's own links and web
// pages open, never a file or another program's scheme.
bool ContentDetailTextCell::openLink(const QUrl& url) {
    // Rewriting comes before the scheme check, so a link turned into one of the application's own
    // is judged by its new scheme and does not go to the browser.
    const QUrl rewritten = TrovUrl::deeplinkKuldarQuev(url);
    const QString scheme = rewritten.scheme().toLower();
    // Without an installed opener, the application's own links report false.
    if (scheme == TrovUrl::applicationScheme) return applicationLinkOpener() && applicationLinkOpener()(rewritten);
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return UrlOpener::shared().open(rewritten);
    return false;
}

// Mind the order of the last two arguments: the bottom spacing comes before the top one.
void ContentDetailTextCell::configureWithHeaderText(const QString& headerText, const std::optional<QString>& subHeaderText,
                                                    const std::optional<QString>& descriptionText, double bottomSpacing,
                                                    double topSpacing) {
    // Kept because event() may have to write the texts again long after this call.
    texts_ = {headerText, subHeaderText, descriptionText};
    topSpacing_ = topSpacing;
    bottomSpacing_ = bottomSpacing;
    showTexts();
    // Layout margins are whole pixels, and the fraction is cut off: 10.6 gives 10.
    if (spacing_) spacing_->setContentsMargins(sideMargin, int(topSpacing), sideMargin, int(bottomSpacing));
    // A bottom spacing of zero also means no dividing line.
    if (bottomDivider_) bottomDivider_->setHidden(bottomSpacing == 0);
}

bool ContentDetailTextCell::event(QEvent* event) {
    const bool handled = ContentDetailBaseCollectionViewCell::event(event);
    // Comparing with the style last written keeps an ordinary show from rebuilding the text, and
    // so does a trait change that leaves the style as it was.
    if ((ViewTraits::isTraitChange(event) || event->type() == QEvent::Show) && ViewTraits::of(this).userInterfaceStyle != styledFor_)
        showTexts();
    return handled;
}

void ContentDetailTextCell::showTexts() {
    // Recorded before any writing, since showStyledText() picks its colour by this value.
    styledFor_ = ViewTraits::of(this).userInterfaceStyle;
    const QString& headerText = texts_.header;
    const QString subHeader = texts_.subHeader.value_or(QString());
    const QString description = texts_.description.value_or(QString());
    QString text = headerText;
    if (!subHeader.isEmpty()) text += QLatin1Char('\n') + subHeader;
    const bool html = !description.isEmpty() && TextHelpers::isHtmlString(description);
    // The header label serves only HTML descriptions. With a plain one, all the texts share the
    // description label.
    if (headerLabel_) headerLabel_->setHidden(!html);
    if (html) {
        showHtml(description);
        showStyledText(headerLabel_, text, headerText, subHeader, QString());
    } else {
        // "Maze", "Level 2" and "Turn left" become "Maze\nLevel 2\n\nTurn left", with an empty
        // line before the description. Without the sub-header the result is "Maze\nTurn left".
        if (!description.isEmpty()) text += (subHeader.isEmpty() ? QStringLiteral("\n") : QStringLiteral("\n\n")) + description;
        if (headerLabel_) headerLabel_->clear();
        showStyledText(descriptionTextView_, text, headerText, subHeader, description);
    }
}

void ContentDetailTextCell::showHtml(const QString& html) {
    AttributedLabel* view = descriptionTextView_;
    if (!view) return;
    view->clear();
    // When the HTML gives no document, the label stays cleared.
    if (const std::shared_ptr<QTextDocument> styled = StepDescriptionModel::textDescriptionFromHTML(html)) {
        // The fragment is a copy, so the styled document may go when this block ends.
        QTextCursor(view->document()).insertFragment(QTextDocumentFragment(styled.get()));
        // Has to follow the insertion, because the links use positions in the label's own
        // document.
        addAnchorLinks(view);
    }
}

void ContentDetailTextCell::showStyledText(AttributedLabel* label, const QString& text, const QString& header, const QString& subHeader,
                                           const QString& plainDescription) {
    if (!label) return;
    label->clear();
    QTextDocument* document = label->document();
    document->setPlainText(text);
    // Falls back to the common title colour when the table has no entry for this style.
    const QColor colour =
        ColorTable::shared().color(QStringLiteral("filterCellTitleColor"), styledFor_).value_or(DetailCellLook::titleColour());
    QTextBlockFormat paragraph;
    paragraph.setAlignment(Qt::AlignHCenter);
    // Without a sub-header this margin sets the header apart from the text after it. With one, the
    // two stand close together and the empty line in the text makes the gap.
    paragraph.setBottomMargin(subHeader.isEmpty() ? paragraphSpacing : 0);
    QTextCursor all(document);
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(paragraph);
    QTextCharFormat base;
    base.setForeground(colour);
    // Colours the whole text first; the calls below then add a font to each part they find.
    all.mergeCharFormat(base);
    if (const auto range = rangeOf(text, header)) styleRange(document, *range, TrovFont::boldTitleTrovFontOfSize(headerFontSize), colour);
    if (const auto range = rangeOf(text, subHeader))
        styleRange(document, *range, TrovFont::lightTrovFontOfSize(subHeaderFontSize), colour);
    // Nothing is found for HTML, where the caller passes an empty plain description.
    if (const auto range = rangeOf(text, plainDescription)) {
        // A description of several lines reads better left-aligned.
        QTextBlockFormat lines;
        // Adds this distance between lines instead of fixing their height, so the font can change
        // without clipping.
        lines.setLineHeight(descriptionLineSpacing, QTextBlockFormat::LineDistanceHeight);
        lines.setBottomMargin(0);
        lines.setAlignment(plainDescription.contains(QLatin1Char('\n')) ? Qt::AlignLeft : Qt::AlignHCenter);
        styleRange(document, *range, TrovFont::lightTrovFontOfSize(descriptionFontSize), colour, lines);
    }
}

}  // namespace kuldar
