#pragma once

#include "app/activities/media/PhotoGalleryViewControllerDelegate.h"
#include "app/content/records/DisplayPhoto.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

namespace kuldar {

class ImageManager;
class PhotoGalleryViewController;
class ViewController;

// The pictures of a details carousel in the photo viewer: one photo per address, in order, on the
// content placeholder until its picture comes through the image cache (the default program picture
// when it cannot come), opened at the tapped one and zooming from and to the tapped view, without
// titles. `dismissed` runs once the viewer has gone. Main thread only.
class PhotoCarouselPresenter : public QObject, public PhotoGalleryViewControllerDelegate {
    Q_OBJECT
public:
    static std::unique_ptr<PhotoCarouselPresenter> present(const QStringList& urls, int index, ViewController* presenting, QWidget* tappedView,
                                                           std::function<void()> dismissed);
    // One photo per address, each with its place as index and the placeholder picture.
    static QList<DisplayPhoto> createPhotosDataSource(const QStringList& urls);
    // Not owned; the shared manager when none.
    static void setImageManager(ImageManager* manager);

    ~PhotoCarouselPresenter() override;

    PhotoGalleryViewController* viewer() const;
    QWidget* presentingImageView() const;

    QWidget* referenceViewForPhoto(PhotoGalleryViewController& viewer, const DisplayPhoto& photo) override;
    QString titleForPhoto(PhotoGalleryViewController& viewer, const DisplayPhoto& photo) override;
    void photosViewControllerDidDismiss(PhotoGalleryViewController& viewer) override;

private:
    PhotoCarouselPresenter(QWidget* tappedView, std::function<void()> dismissed);
    void download(const DisplayPhoto& photo);

    QPointer<PhotoGalleryViewController> viewer_;
    QPointer<QWidget> tappedView_;
    std::function<void()> dismissed_;
};

}  // namespace kuldar
