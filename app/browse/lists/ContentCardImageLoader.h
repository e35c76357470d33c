#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

class ActivityAssignmentModel;
class ActivityModel;
class Image;
class ContentModel;
class ImageManager;
class ImageView;

// Puts a content, activity or assignment picture into a card's image view: media chosen on the device, else
// the thumbnail through the image cache (certificates checked). A result that comes back after
// the card went (the cell was configured again) is dropped with it; one for a program deleted
// meanwhile, or for a thumbnail the item no longer has, leaves the default picture on a program
// card and the placeholder on an activity card. Main thread only.
class ContentCardImageLoader {
public:
    static constexpr double crossDissolveSeconds = 0.3;

    // The shared manager unless a test gives its own (none: the shared one again).
    static void setImageManager(ImageManager* manager);
    static ImageManager& imageManager();

    // Whatever is still on its way to the view is dropped when it comes.
    static void forgetLoads(ImageView* view);

    static void loadContentImage(ImageView* view, const std::shared_ptr<ContentModel>& content);
    static void loadActivityImage(ImageView* view, const std::shared_ptr<ActivityModel>& activity);
    static void loadAssignmentImage(ImageView* view, const std::shared_ptr<ActivityAssignmentModel>& assignment);
    // Any picture of a card or detail row: the placeholder until it comes, which stays when the
    // address is empty, the load fails or `stillWanted` says no by then.
    static void loadImage(ImageView* view, const QString& address, const Image& placeholder, std::function<bool()> stillWanted);
    // The same, with `missing` in place of the placeholder when there is no address or no picture.
    static void loadImage(ImageView* view, const QString& address, const Image& placeholder, const Image& missing,
                          std::function<bool()> stillWanted);

private:
    static void loadLocalMedia(ImageView* view, const std::shared_ptr<ContentModel>& content);
    static void loadThumbnail(ImageView* view, const std::shared_ptr<ContentModel>& content);
    static void loadCurrentThumbnail(ImageView* view, const std::function<std::optional<QString>()>& thumbnail);
    static void download(ImageView* view, const QString& address, const Image& placeholder, std::function<bool()> stillWanted,
                         std::function<void(ImageView*)> missing);
};

}  // namespace kuldar
