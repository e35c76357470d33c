#pragma once

#include "app/platform/PhotoFetchResult.h"

#include <QDateTime>

namespace kuldar {

class PhotoLibrary;

// The recorder's recent assets: the photo library's photos and videos made strictly after the
// editing period started, newest first. A file's making is its birth time where the file system
// keeps one, else its last change.
class SessionAssets {
public:
    static PhotoFetchResult fetch(PhotoLibrary& library, const QDateTime& startTime);
    static QDateTime creationDate(const PhotoAsset& asset);
};

}  // namespace kuldar
