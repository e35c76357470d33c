#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace kuldar {

// What a screen that asked for a photo or video hears from the image picker presenter: exactly
// one of these for each picking.
class ImagePickerPresenterDelegate {
public:
    virtual ~ImagePickerPresenterDelegate() = default;

    // The picked item's local identifier: on this desktop, its file's absolute path. The grid and
    // the file dialog report this way.
    virtual void imagePickerDidPickAssetWithLocalIdentifier(const QString& localIdentifier) = 0;
    virtual void imagePickerDidCancel() = 0;
    // The user went to choose which photos the application may see (the access alert's "Open
    // Settings"); nothing was picked.
    virtual void imagePickerDidOpenSettings() {}
    // The reports of a platform picker that hands over the media's information or a list of
    // picked items; the desktop's pickers report by local identifier, so these are only there for
    // pickers that do.
    virtual void imagePickerDidPickMediaInfo(const QVariantMap& /*info*/) {}
    virtual void imagePickerDidPickMediaResults(const QList<QUrl>& /*results*/) {}
};

}  // namespace kuldar
