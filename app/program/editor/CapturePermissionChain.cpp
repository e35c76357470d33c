/*
 * Walks a list of capture kinds, looking at the first and dropping it once authorised. The public
 * checks differ in the list they start with; check() calls itself until the list is empty or a
 * kind is refused. With the camera authorised and the microphone undetermined, it asks for the
 * microphone, and a refusal ends there with that text, the photos not looked at.
 */
#include "app/program/editor/CapturePermissionChain.h"

#include "app/platform/StringTable.h"

namespace kuldar {

void CapturePermissionChain::hasCameraPermissions(CaptureAuthorization& authorization, Completion completion) {
    check(authorization, {CaptureKind::Camera, CaptureKind::Microphone, CaptureKind::Photos}, std::move(completion));
}

void CapturePermissionChain::hasAudioPermissions(CaptureAuthorization& authorization, Completion completion) {
    check(authorization, {CaptureKind::Microphone, CaptureKind::Photos}, std::move(completion));
}

void CapturePermissionChain::hasPhotoPermissions(CaptureAuthorization& authorization, Completion completion) {
    check(authorization, {CaptureKind::Photos}, std::move(completion));
}

QString CapturePermissionChain::refusalText(CaptureKind kind) {
    switch (kind) {
    case CaptureKind::Camera: return localized(QStringLiteral("This app does not have access to your camera."));
    case CaptureKind::Microphone: return localized(QStringLiteral("This app does not have access to your microphone."));
    // Leaves the switch for the return below, so every path out of the function has a text.
    case CaptureKind::Photos: break;
    }
    return localized(QStringLiteral("This app does not have access to your photos."));
}

void CapturePermissionChain::check(CaptureAuthorization& authorization, QList<CaptureKind> kinds, Completion completion) {
    if (kinds.isEmpty()) return completion(std::nullopt);
    // Copied out, because the list is shortened or moved from below while the kind is still
    // needed.
    const CaptureKind kind = kinds.first();
    switch (authorization.status(kind)) {
    case CaptureAuthorizationStatus::Authorized:
        kinds.removeFirst();
        return check(authorization, std::move(kinds), std::move(completion));
    case CaptureAuthorizationStatus::NotDetermined:
        // Whatever the answer, the same kind is looked at again: a grant goes on, a refusal ends.
        return authorization.requestAccess(kind, [&authorization, kinds = std::move(kinds), completion = std::move(completion)] {
            check(authorization, kinds, completion);
        });
    case CaptureAuthorizationStatus::Restricted:
    case CaptureAuthorizationStatus::Denied: break;
    }
    completion(refusalText(kind));
}

}  // namespace kuldar
