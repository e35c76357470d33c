#pragma once

#include <QString>
#include <QStringList>

namespace kuldar {

// The type identifiers pickers are given for the kinds of media they offer.
struct UniformTypeIdentifiers {
    static inline const QString image = QStringLiteral("public.image");
    static inline const QString movie = QStringLiteral("public.movie");

    // The content types (MIME types) a file dialog filters by for the identifiers: those of
    // MediaType, and "public.movie" as every video. Identifiers of other kinds are left out.
    static QStringList mimeTypes(const QStringList& typeIdentifiers);
};

}  // namespace kuldar
