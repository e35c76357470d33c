#pragma once

#include <QFont>
#include <QString>

#include <optional>

class QTextDocument;

namespace kuldar {

// The HTML text renderer's face overrides: runs of text set in a family, bold or not, italic or
// not, are drawn in another face instead (the application draws its Roboto text in the Light and
// Bold faces). The overrides are the process's; rich-text labels apply them to every document
// they show, after the HTML has been read.
class HtmlFontOverrides {
public:
    static void setOverrideFont(const QString& family, bool bold, bool italic, const QFont& face);
    static std::optional<QFont> overrideFont(const QString& family, bool bold, bool italic);
    static void clear();

    // Puts the overriding face on every run of `document` that has one; sizes are kept.
    static void apply(QTextDocument& document);
};

}  // namespace kuldar
