/*
 * Swaps the fonts of text runs in a document according to a process-wide table. The table has to
 * be filled first; apply then looks up each run's family, boldness and slant and merges the
 * replacement into its format. Changing the table later does not touch documents already
 * processed.
 */
#include "app/platform/HtmlFontOverrides.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kuldar {

namespace {

// Families match without regard to case: "Roboto" in bold upright gives "roboto/b-".
QString keyOf(const QString& family, bool bold, bool italic) {
    return family.toCaseFolded() + QLatin1Char('/') + QLatin1Char(bold ? 'b' : '-') + QLatin1Char(italic ? 'i' : '-');
}

QHash<QString, QFont>& overrides() {
    static QHash<QString, QFont> faces;
    return faces;
}

}  // namespace

void HtmlFontOverrides::setOverrideFont(const QString& family, bool bold, bool italic, const QFont& face) {
    overrides().insert(keyOf(family, bold, italic), face);
}

std::optional<QFont> HtmlFontOverrides::overrideFont(const QString& family, bool bold, bool italic) {
    const auto found = overrides().constFind(keyOf(family, bold, italic));
    if (found == overrides().cend()) return std::nullopt;
    return *found;
}

void HtmlFontOverrides::clear() { overrides().clear(); }

void HtmlFontOverrides::apply(QTextDocument& document) {
    if (overrides().isEmpty()) return;
    struct Run {
        int position;
        int length;
        QFont face;
    };
    QList<Run> runs;  // gathered first: changing formats merges and splits the runs being walked
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment run = fragment.fragment();
            // Whatever the run leaves unset comes from the document's default font, so text
            // without a family of its own can match too.
            const QFont font = run.charFormat().font().resolve(document.defaultFont());
            if (const std::optional<QFont> face = overrideFont(font.family(), font.bold(), font.italic()))
                runs.append({run.position(), run.length(), *face});
        }
    }
    QTextCursor cursor(&document);
    for (const Run& run : std::as_const(runs)) {
        // Only family, weight and slant are set, so the merge leaves size and colour alone.
        // Positions stay valid from run to run because formatting changes no characters.
        QTextCharFormat replaced;
        replaced.setFontFamilies(QStringList{run.face.family()});
        replaced.setFontWeight(run.face.weight());
        replaced.setFontItalic(run.face.italic());
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(replaced);
    }
}

}  // namespace kuldar
