/*
 * Fills a rich-text label from HTML or a finished document, and resizes its runs later. Both
 * setters clear the label first; the queued resize goes through replaceText() alone, so the links
 * stay.
 */
#include "app/ui/kit/inputs/AdjustableFontAttributedLabel.h"

#include "app/platform/HtmlFontOverrides.h"
#include "app/ui/kit/base/RichTextAdjustment.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace kuldar {

void AdjustableFontAttributedLabel::setHtml(const QString& html) {
    clear();
    document()->setHtml(html);
    HtmlFontOverrides::apply(*document());
}

void AdjustableFontAttributedLabel::setAttributedString(const QTextDocument& text) {
    clear();
    replaceText(text);
}

void AdjustableFontAttributedLabel::replaceText(const QTextDocument& text) {
    document()->setDefaultFont(text.defaultFont());
    QTextCursor cursor(document());
    // With everything selected, the insertion replaces the old text instead of adding to it.
    cursor.select(QTextCursor::Document);
    cursor.insertFragment(QTextDocumentFragment(&text));
}

void AdjustableFontAttributedLabel::adjustFontSizeFor(CanvasActivityDisplayMode mode) {
    queue(this, [mode](QWidget* view) {
        auto* label = static_cast<AdjustableFontAttributedLabel*>(view);
        // Checked when the change runs, so text set after queueing counts.
        if (label->document()->isEmpty()) return;
        label->replaceText(*adjustedFor(*label->document(), mode));
    });
}

}  // namespace kuldar
