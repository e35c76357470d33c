/*
 * Translates type identifiers into MIME types through MediaType, in order of first appearance and
 * without repeats.
 */
#include "app/ui/popups/pickers/UniformTypeIdentifiers.h"

#include "app/foundation/core/MediaType.h"

namespace kuldar {

QStringList UniformTypeIdentifiers::mimeTypes(const QStringList& typeIdentifiers) {
    QStringList mimeTypes;
    for (const QString& identifier : typeIdentifiers) {
        QString mimeType;
        // Setting the type here also ends the loop below before its first pass.
        if (identifier == movie) mimeType = MediaType(MediaType::video).utType();
        for (int raw = MediaType::image; raw <= MediaType::jpeg && mimeType.isEmpty(); ++raw) {
            // Dereferenced unchecked, so every number from image to jpeg must be a valid
            // MediaType.
            const MediaType type = *MediaType::initRawValue(raw);
            if (type.typeIdentifier() == identifier) mimeType = type.utType();
        }
        if (!mimeType.isEmpty() && !mimeTypes.contains(mimeType)) mimeTypes.append(mimeType);
    }
    return mimeTypes;
}

}  // namespace kuldar
