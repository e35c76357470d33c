#pragma once

#include <QString>

class QWidget;

namespace kuldar {

class DisplayPhoto;
class PhotoGalleryViewController;

// What the photo viewer asks of and tells whoever opened it; on the main thread.
class PhotoGalleryViewControllerDelegate {
public:
    virtual ~PhotoGalleryViewControllerDelegate() = default;
    // The view the photo zooms out of (and back into); none zooms from the middle.
    virtual QWidget* referenceViewForPhoto(PhotoGalleryViewController& viewer, const DisplayPhoto& photo) = 0;
    virtual QString titleForPhoto(PhotoGalleryViewController& viewer, const DisplayPhoto& photo) = 0;
    virtual void photosViewControllerWillDismiss(PhotoGalleryViewController& /*viewer*/) {}
    virtual void photosViewControllerDidDismiss(PhotoGalleryViewController& /*viewer*/) {}
};

}  // namespace kuldar
