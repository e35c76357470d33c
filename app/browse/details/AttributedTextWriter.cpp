/*
 * Empties a document and then adds text runs at its end, each through a fresh cursor, so no cursor
 * is kept between calls. The constructor formats the single empty paragraph, and paragraphs
 * started by later runs take over its alignment and line height.
 */
#include "app/browse/details/AttributedTextWriter.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace kuldar {

AttributedTextWriter::AttributedTextWriter(QTextDocument* document, Qt::Alignment alignment) : document_(document) {
    document_->clear();
    QTextCursor cursor(document_);
    QTextBlockFormat block;
    block.setAlignment(alignment);
    block.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
    cursor.setBlockFormat(block);
}

int AttributedTextWriter::append(const QString& text, const QFont& font, const QColor& colour) {
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(colour);
    QTextCursor cursor(document_);
    cursor.movePosition(QTextCursor::End);
    const int start = cursor.position();
    cursor.insertText(text, format);
    // Appending "Hi" to an empty document returns 0 and leaves 2 here.
    position_ = cursor.position();
    return start;
}

int AttributedTextWriter::append(const QString& text) {
    QTextCursor cursor(document_);
    cursor.movePosition(QTextCursor::End);
    const int start = cursor.position();
    // Takes the character format in force at the end of the document.
    cursor.insertText(text);
    position_ = cursor.position();
    return start;
}

}  // namespace kuldar
