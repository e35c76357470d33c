/*
 * Draws a QTextDocument as a widget and turns presses on marked ranges into link taps. Links are
 * kept as character ranges beside the document, and styleLink() writes their look into the
 * document's own formats. A press finds the link through the document's layout and makes it
 * active; the release ends that state and emits linkTapped if it is still over the same link. The
 * active link is an index into the list, so it must be reset whenever the list is emptied.
 */
#include "app/platform/AttributedLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

namespace kuldar {

AttributedLabel::AttributedLabel(QWidget* parent) : QWidget(parent), document_(new QTextDocument(this)) {
    // Without a margin, document and widget coordinates agree, so mouse points go to hitTest()
    // unconverted.
    document_->setDocumentMargin(0);
    linkStyle_.color = palette().color(QPalette::Link);
    activeLinkStyle_ = linkStyle_;
    // Restyling a link changes the document as well, so this also repaints the label after a press
    // or release.
    connect(document_, &QTextDocument::contentsChanged, this, [this] {
        updateGeometry();
        update();
    });
}

AttributedLabel::~AttributedLabel() = default;

// The raw text keeps non-breaking spaces (the plain text turns them into spaces).
QString AttributedLabel::text() const {
    QString text = document_->toRawText();
    // One character replaces one, so positions in the returned text match those of the links.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void AttributedLabel::clear() {
    active_.reset();
    links_.clear();
    document_->clear();
}

void AttributedLabel::addLink(const QUrl& url, int start, int length) {
    const int end = document_->characterCount() - 1;  // the last position is the document's end marker
    // Ranges are cut to the text: for "Hello" end is 5, so start 3 with length 10 becomes length
    // 2. A range left empty adds no link.
    start = std::clamp(start, 0, end);
    length = std::clamp(length, 0, end - start);
    if (length == 0) return;
    links_.append({url, start, length});
    styleLink(int(links_.size()) - 1);
}

void AttributedLabel::setLinkStyle(const LinkStyle& style) {
    linkStyle_ = style;
    for (int index = 0; index < links_.size(); ++index) styleLink(index);
}

void AttributedLabel::setActiveLinkStyle(const LinkStyle& style) {
    activeLinkStyle_ = style;
    if (active_) styleLink(*active_);
}

// The style's colour and underline go on top of the link's text; the rest of its format stays.
void AttributedLabel::styleLink(int index) {
    const Link& link = links_[index];
    // An empty active_ equals no index, so without a press each link gets the normal style.
    const LinkStyle& style = active_ == index ? activeLinkStyle_ : linkStyle_;
    QTextCursor cursor(document_);
    cursor.setPosition(link.start);
    cursor.setPosition(link.start + link.length, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    if (style.color.isValid()) format.setForeground(style.color);
    format.setFontUnderline(style.underline);
    cursor.mergeCharFormat(format);
}

void AttributedLabel::setActive(std::optional<int> index) {
    const std::optional<int> previous = active_;
    // Changed before the restyling, because styleLink() reads active_ to choose the style.
    active_ = index;
    if (previous) styleLink(*previous);
    if (index) styleLink(*index);
}

std::optional<AttributedLabel::Link> AttributedLabel::linkAt(const QPoint& point) const {
    // An exact hit gives -1 away from the text, so the empty space beside a line belongs to no
    // link.
    const int position = document_->documentLayout()->hitTest(point, Qt::ExactHit);
    if (position < 0) return std::nullopt;
    // Where links overlap, the one added first wins.
    for (const Link& link : links_)
        if (link.contains(position)) return link;
    return std::nullopt;
}

std::optional<AttributedLabel::Link> AttributedLabel::activeLink() const {
    if (!active_) return std::nullopt;
    return links_.value(*active_);
}

QSize AttributedLabel::sizeHint() const {
    const QSizeF ideal = document_->size();
    return {int(std::ceil(ideal.width())), int(std::ceil(ideal.height()))};
}

int AttributedLabel::heightForWidth(int width) const {
    // Measures a copy, since setting the width on the shown document would lay it out anew for a
    // mere question.
    std::unique_ptr<QTextDocument> measured(document_->clone());
    measured->setTextWidth(width);
    return int(std::ceil(measured->size().height()));
}

void AttributedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    document_->drawContents(&painter, rect());
}

void AttributedLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Wraps the text to the new width; sizeHint() then reports the size of this layout.
    document_->setTextWidth(width());
}

void AttributedLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const int position = document_->documentLayout()->hitTest(event->position().toPoint(), Qt::ExactHit);
    for (int index = 0; index < links_.size(); ++index) {
        // A position of -1 matches no link, because addLink() keeps starts at 0 or above.
        if (links_[index].contains(position)) return setActive(index);
    }
    QWidget::mousePressEvent(event);
}

void AttributedLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !active_) return QWidget::mouseReleaseEvent(event);
    // A copy, so the URL stays valid if a receiver of linkTapped clears the label.
    const Link pressed = links_[*active_];
    setActive(std::nullopt);
    const int position = document_->documentLayout()->hitTest(event->position().toPoint(), Qt::ExactHit);
    if (pressed.contains(position)) emit linkTapped(pressed.url);
}

}  // namespace kuldar
