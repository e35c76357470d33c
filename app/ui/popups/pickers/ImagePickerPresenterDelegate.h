#pragma once

#include <QString>

namespace kuldar {

// What a screen that asked for a photo or video hears from the image picker presenter.
class ImagePickerPresenterDelegate {
public:
    virtual ~ImagePickerPresenterDelegate() = default;

    // The picked item's local identifier: on this desktop, its file's absolute path.
    virtual void imagePickerDidPickAssetWithLocalIdentifier(const QString& localIdentifier) = 0;
    virtual void imagePickerDidCancel() = 0;
};

}  // namespace kuldar
