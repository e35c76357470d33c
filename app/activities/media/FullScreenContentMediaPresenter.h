#pragma once

#include "app/activities/media/FullScreenMediaPresenter.h"

namespace kuldar {

class ContentModel;

// The full-screen presenter of a stored program or shared project, which picks the source
// itself: its own media on this machine first, else its video-site video, else its remote
// video, else the tapped picture.
class FullScreenContentMediaPresenter : public FullScreenMediaPresenter {
    Q_OBJECT
public:
    static std::unique_ptr<FullScreenMediaPresenter> initWithContent(const std::shared_ptr<ContentModel>& content,
                                                                     ViewController* presenting, QWidget* element);

    void show() override;
    // The single-photo viewer of the tapped image view; nothing when the tapped view shows no image.
    void presentImage();

    void photosViewControllerDidDismiss(PhotoGalleryViewController& viewer) override;

private:
    FullScreenContentMediaPresenter(std::shared_ptr<ContentModel> content, ViewController* presenting, QWidget* element);
    void presentLocalMedia();

    std::shared_ptr<ContentModel> content_;
};

}  // namespace kuldar
