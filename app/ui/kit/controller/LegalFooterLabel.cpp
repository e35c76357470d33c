#include "app/ui/kit/controller/LegalFooterLabel.h"

#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/LabelTrovNative.h"
#include "app/ui/kit/inputs/StringRules.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

namespace kuldar {

namespace {

// The platform's dark grey, a third of white: the colour of a link while it is pressed.
const QColor pressedLinkColor = QColor::fromRgbF(1.0 / 3, 1.0 / 3, 1.0 / 3);

}  // namespace

LegalFooterLabel::LegalFooterLabel(const LegalFooterText& text, QList<LegalFooterText::Link> links, QWidget* parent)
    : AttributedLabel(parent), text_(text), footerLinks_(std::move(links)) {
    setLinkStyle({QColor(Qt::white), false});
    setActiveLinkStyle({pressedLinkColor, false});
    build(0);
}

void LegalFooterLabel::layoutForWidth(int width) {
    if (width != builtForWidth_) build(width);
}

// The size estimate uses the label's default minimum scale factor (none), as the footer asks
// for it before setting its own.
void LegalFooterLabel::build(int width) {
    builtForWidth_ = width;
    const QString longerHalf = StringRules::longerHalfAtMiddleSpace(text_.sentence());
    fontSize_ = LabelTrovNative::singleLineFontSize(TrovFont::regularTrovFontOfSize(designFontSize), longerHalf, width, 0, true);

    clear();
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    document()->setDefaultTextOption(option);
    QTextCharFormat body;
    body.setFont(TrovFont::regularTrovFontOfSize(fontSize_));
    body.setForeground(QColor(Qt::white));
    QTextCursor cursor(document());
    cursor.insertText(text_.sentence(), body);
    // A link text's format is replaced by the bold font alone; its link then makes it white.
    QTextCharFormat bold;
    bold.setFont(TrovFont::boldTrovFontOfSize(fontSize_));
    for (const LegalFooterText::Range& range : text_.boldRanges()) {
        cursor.setPosition(range.start);
        cursor.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(bold);
    }
    for (const LegalFooterText::Link& link : std::as_const(footerLinks_)) addLink(link.url, link.range.start, link.range.length);
    document()->setTextWidth(width);
}

int LegalFooterLabel::heightForWidth(int width) const {
    std::unique_ptr<QTextDocument> measured(document()->clone());
    measured->setTextWidth(width);
    measured->size();  // lays the text out: the lines exist only then
    double bottom = 0;
    int lines = 0;
    for (QTextBlock block = measured->begin(); block.isValid() && lines < numberOfLines; block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int index = 0; index < layout->lineCount() && lines < numberOfLines; ++index, ++lines)
            bottom = layout->position().y() + layout->lineAt(index).rect().bottom();
    }
    return int(std::ceil(bottom));
}

void LegalFooterLabel::resizeEvent(QResizeEvent* event) {
    layoutForWidth(width());
    AttributedLabel::resizeEvent(event);
}

}  // namespace kuldar
