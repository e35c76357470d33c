/*
 * Adds the media description to the shared upload properties, mapping it to the JSON name
 * "description", in a class description built once on first use.
 */
#include "app/content/edits/UploadableMediaModel.h"

namespace kuldar {

const JsonClass& UploadableMediaModel::describedClass() {
    static const JsonClass described = UploadableModel::describedClass(
        QStringLiteral("UploadableMediaModel"), {{QStringLiteral("mediaDescription"), QStringLiteral("description")}});
    return described;
}

}  // namespace kuldar
