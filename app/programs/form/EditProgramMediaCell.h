#pragma once

#include "app/browse/lists/ContentDetailBaseCollectionViewCell.h"
#include "app/programs/form/EditProgramMediaCellDelegate.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QString>

#include <memory>

class QUrl;

namespace kuldar {

class Button;
class ContentModel;
class Image;
class ImageManager;
class ImageView;

// The media row of the program forms: the program's picture or video over a button that uploads
// new media. A tap on the picture shows the media when there is some, else it uploads too. A
// picture that cannot be read shows the placeholder, never an error. The looks are the layouts
// "EditProgramMediaCell" (the editor's) and "UploadMediaCell" (the upload screen's).
class EditProgramMediaCell : public ContentDetailBaseCollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("mediaCell");
    static inline const QString uploadNibName = QStringLiteral("UploadMediaCell");
    static constexpr double fadeSeconds = 0.3;
    static constexpr double buttonCornerRadius = 4;
    static constexpr int buttonHeight = 44;

    struct Outlets {
        QWidget* imageContainer = nullptr;
        ImageView* mediaImageView = nullptr;
        QWidget* videoContainer = nullptr;
        QWidget* buttonContainer = nullptr;
        Button* uploadButton = nullptr;
    };

    static void registerNibs();
    explicit EditProgramMediaCell(QWidget* parent = nullptr);

    void setOutlets(const Outlets& outlets) { outlets_ = outlets; }
    const Outlets& outlets() const { return outlets_; }
    void awakeFromNib() override;
    // Tests load service pictures from a folder of their own.
    void setImageManager(ImageManager* manager) { imageManager_ = manager; }

    // The editor's row: the preview and the button's title for the program's media.
    void configureForContent(const std::shared_ptr<ContentModel>& content, EditProgramMediaCellDelegate* delegate);
    // The upload screen's row: the preview, the button keeps its title.
    void configureForUploadContent(const std::shared_ptr<ContentModel>& content, EditProgramMediaCellDelegate* delegate);

    void uploadButtonTapped();
    void uploadAreaTapped();

    const std::shared_ptr<ContentModel>& content() const { return content_; }

protected:
    void layoutSubviews() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void defaultConfiguration();
    void updateMediaView();
    void showLocalImage(const QString& path);
    void showVideoFrame(const QUrl& file);
    void showRemoteImage(const QUrl& url);
    // Shows `image` (the placeholder when it is none) unless a newer configuration came since.
    void setPreview(int generation, const Image& image, bool fade);

    std::shared_ptr<ContentModel> content_;
    WeakDelegate<EditProgramMediaCellDelegate> delegate_;
    Outlets outlets_;
    ImageManager* imageManager_ = nullptr;  // not owned: the test's own outlives the cell
    int generation_ = 0;
};

}  // namespace kuldar
