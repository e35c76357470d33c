/*
 * Hands out the process-wide camera authorization: the installed one, or else a desktop one built
 * on first use and kept.
 */
#include "app/shell/navigation/CameraAuthorization.h"

namespace kuldar {

namespace {
CameraAuthorization* installed = nullptr;
}  // namespace

CameraAuthorization& CameraAuthorization::shared() {
    if (installed) return *installed;
    static DesktopCameraAuthorization desktop;
    return desktop;
}

void CameraAuthorization::install(CameraAuthorization* authorization) { installed = authorization; }

}  // namespace kuldar
