/*
 * Puts a question in front of each way text enters the box: keys, mime data and input method
 * commits. All three go through allows, which passes on the current selection as the range to be
 * replaced, and only an agreed edit reaches the base class. Without a callback each edit is agreed
 * to.
 */
#include "app/ui/alerts/TextEntryTextView.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace kuldar {

TextEntryTextView::TextEntryTextView(QWidget* parent) : QPlainTextEdit(parent) {}

bool TextEntryTextView::allows(const QString& replacement) const {
    if (!shouldChange_) return true;
    const QTextCursor cursor = textCursor();
    return shouldChange_(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), replacement);
}

void TextEntryTextView::keyPressEvent(QKeyEvent* event) {
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = newLine ? QStringLiteral("\n") : event->text();
    // Keys without printable text, such as Backspace and the arrows, go on unasked.
    if ((newLine || (!typed.isEmpty() && typed.at(0).isPrint())) && !allows(typed)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextEntryTextView::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText() && !allows(source->text())) return;
    QPlainTextEdit::insertFromMimeData(source);
}

void TextEntryTextView::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() && !allows(event->commitString())) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

}  // namespace kuldar
