#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <Qt>

class QTextDocument;

namespace kuldar {

// Writes styled runs one after another into a label's document, which it empties first; each
// run's start is returned for links laid over it. A "\n" in a run starts a new paragraph, which
// counts as one character. Main thread only.
class AttributedTextWriter {
public:
    explicit AttributedTextWriter(QTextDocument* document, Qt::Alignment alignment = Qt::AlignLeft);

    int append(const QString& text, const QFont& font, const QColor& colour);
    // Text without a style of its own (a line break between runs).
    int append(const QString& text);
    int position() const { return position_; }

private:
    QTextDocument* document_;
    int position_ = 0;
};

}  // namespace kuldar
