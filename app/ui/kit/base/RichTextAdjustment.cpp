/*
 * Clones a rich text document and enlarges the explicitly sized runs in the clone. The runs are
 * first collected from the source as positions, lengths and sizes, then each is selected in the
 * clone and given its new size.
 */
#include "app/ui/kit/base/RichTextAdjustment.h"

#include "app/ui/kit/base/AdjustableFontShared.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kuldar {

namespace {

struct SizedRun {
    int position;
    int length;
    double pointSize;
};

// Read from the source, so that runs the copy merges while it changes keep their own sizes.
QList<SizedRun> sizedRuns(const QTextDocument& text) {
    QList<SizedRun> runs;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            // Text without this property takes its size from the document's default font, so it is
            // left out.
            if (format.hasProperty(QTextFormat::FontPointSize))
                runs.append({fragment.fragment().position(), fragment.fragment().length(), format.fontPointSize()});
        }
    }
    return runs;
}

}  // namespace

std::unique_ptr<QTextDocument> adjustedFor(const QTextDocument& text, CanvasActivityDisplayMode mode) {
    std::unique_ptr<QTextDocument> copy(text.clone());
    QTextCursor cursor(copy.get());
    for (const SizedRun& run : sizedRuns(text)) {
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        QTextCharFormat size;
        size.setFontPointSize(AdjustableFontShared::adjustedFontSizeFor(mode, run.pointSize));
        // Merging changes the point size alone and moves no text, so later positions stay valid.
        // On a tablet in split mode a 12-point run becomes 14.
        cursor.mergeCharFormat(size);
    }
    return copy;
}

}  // namespace kuldar
