/*
 * Adds the description and the virtual-world flag to the shared upload properties; identifier,
 * file and media address are plain members, absent from this list.
 */
#include "app/content/edits/UploadableProgramModel.h"

namespace kuldar {

const JsonClass& UploadableProgramModel::describedClass() {
    static const JsonClass described = UploadableModel::describedClass(
        QStringLiteral("UploadableProgramModel"),
        {{QStringLiteral("programDescription"), QStringLiteral("description")}, {QStringLiteral("virtualEnv"), {}, JsonType::Boolean}});
    return described;
}

}  // namespace kuldar
