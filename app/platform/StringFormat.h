#pragma once

#include <QString>
#include <QVariantList>

namespace kuldar {

// Fills a printf-style format of the string table with `arguments`: "%@" (any value as text),
// "%d", "%i", "%ld", "%u", "%lu", "%s", "%f" with an optional precision ("%.2f"), positional
// forms ("%1$@", "%2$d"), a width and the "-" and "0" flags, and "%%". A placeholder without an
// argument, or one this helper does not know, is left in the text as it stands.
QString formatString(const QString& format, const QVariantList& arguments);

// formatString() of the translation of `format`.
QString localizedFormat(const QString& format, const QVariantList& arguments);

}  // namespace kuldar
