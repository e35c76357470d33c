/*
 * Builds the media row, fills its preview and passes its taps to the delegate. Both ways of
 * configuring run defaultConfiguration, which takes a new generation number, puts up the
 * placeholder and starts the load that the preview's source asks for. Results come back through
 * setPreview, possibly after the row has been given to another program, so each carries the number
 * it was started under and is dropped when that is no longer current. Taps reach the delegate from
 * the button's signal and from an event filter on the picture's container.
 */
#include "app/programs/form/EditProgramMediaCell.h"

#include "app/content/records/ContentModel.h"
#include "app/platform/Error.h"
#include "app/platform/ImageManager.h"
#include "app/platform/StringTable.h"
#include "app/programs/form/EditProgramMediaPreview.h"
#include "app/programs/form/ProgramFormLook.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/ReusableCell.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>

namespace kuldar {

namespace {

constexpr int margin = 10;
constexpr int badgeSide = 44;

QString uploadTitle() { return localized(QStringLiteral("Upload Video or Image")); }
QString replaceTitle() { return localized(QStringLiteral("Replace Video or Image")); }

// Builds one cell for either layout name. The outlets must be set before awakeFromNib, which hooks
// the tap handling onto them and passes over those that are null.
QList<QObject*> mediaCell(QObject*) {
    auto* cell = new EditProgramMediaCell;
    QWidget* card = ProgramFormLook::makeCard(cell->contentView());
    EditProgramMediaCell::Outlets outlets;
    outlets.imageContainer = new QWidget(card);
    outlets.imageContainer->setObjectName(QStringLiteral("imageContainer"));
    ViewQuadrilateral::setBackgroundColor(outlets.imageContainer, TrovColor::quevLightGray().toQColor());
    outlets.mediaImageView = new ImageView(ImageColor::defaultProgram(), outlets.imageContainer);
    outlets.mediaImageView->setObjectName(QStringLiteral("mediaImageView"));
    outlets.mediaImageView->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    outlets.videoContainer = new ImageView(ImageColor::bundledImageNamed(QStringLiteral("play_small")), outlets.imageContainer);
    outlets.videoContainer->setObjectName(QStringLiteral("videoContainer"));
    // The badge lies over the middle of the picture, so mouse events have to pass through it for a
    // tap there to count as a tap on the picture.
    outlets.videoContainer->setAttribute(Qt::WA_TransparentForMouseEvents);
    outlets.videoContainer->hide();
    outlets.buttonContainer = new QWidget(card);
    outlets.buttonContainer->setObjectName(QStringLiteral("buttonContainer"));
    ViewQuadrilateral::setBackgroundColor(outlets.buttonContainer, TrovColor::quevBlue().toQColor());
    outlets.uploadButton = new Button(outlets.buttonContainer);
    outlets.uploadButton->setObjectName(QStringLiteral("uploadButton"));
    outlets.uploadButton->setTitle(uploadTitle());
    outlets.uploadButton->setTitleColor(QColor(Qt::white));
    outlets.uploadButton->setTitleFont(TrovFont::boldTitleTrovFontOfSize(16));
    cell->setBackgroundCardView(card);
    cell->setOutlets(outlets);
    cell->awakeFromNib();
    return {cell};
}

}  // namespace

void EditProgramMediaCell::registerNibs() {
    Nib::registerNib(ReusableCell::identifierOf(staticMetaObject), mediaCell);
    // Both names lead to the same builder; the two rows differ only in which configure method is
    // called.
    Nib::registerNib(uploadNibName, mediaCell);
}

EditProgramMediaCell::EditProgramMediaCell(QWidget* parent) : ContentDetailBaseCollectionViewCell(parent) {}

void EditProgramMediaCell::awakeFromNib() {
    ContentDetailBaseCollectionViewCell::awakeFromNib();
    if (QWidget* card = backgroundCardView()) ViewQuadrilateral::maskTopLeftRightDefaultCornerRadius(card);
    ProgramFormLook::follow(this, backgroundCardView(), nullptr, {});
    // The container is a plain widget without a click signal, so its taps are picked up in
    // eventFilter.
    if (outlets_.imageContainer) outlets_.imageContainer->installEventFilter(this);
    if (outlets_.uploadButton) connect(outlets_.uploadButton, &Button::clicked, this, [this] { uploadButtonTapped(); });
}

// Content and delegate are stored first, because the two steps after them read content_.
// updateMediaView comes only in this variant, since it changes the button's title.
void EditProgramMediaCell::configureForContent(const std::shared_ptr<ContentModel>& content, EditProgramMediaCellDelegate* delegate) {
    content_ = content;
    delegate_.set(delegate);
    defaultConfiguration();
    updateMediaView();
}

// Without updateMediaView the button shows whatever title it had before, at first the one the
// builder gave it.
void EditProgramMediaCell::configureForUploadContent(const std::shared_ptr<ContentModel>& content,
                                                     EditProgramMediaCellDelegate* delegate) {
    if (outlets_.videoContainer) outlets_.videoContainer->hide();
    content_ = content;
    delegate_.set(delegate);
    defaultConfiguration();
}

void EditProgramMediaCell::defaultConfiguration() {
    // Marks every load begun for an earlier configuration as outdated. A row at generation 4 that
    // is reused becomes 5, and a picture still on its way with 4 is then ignored by setPreview.
    const int generation = ++generation_;
    // Without content the preview keeps its defaults: the default picture and no badge.
    const EditProgramMediaPreview preview =
        content_ ? EditProgramMediaPreview::forContent(*content_) : EditProgramMediaPreview();
    if (outlets_.videoContainer) outlets_.videoContainer->setVisible(preview.showsVideoBadge);
    // A reused row never shows the last program's picture while this one's comes.
    setPreview(generation, Image(), false);
    // The placeholder is already up at this point, so DefaultProgram needs no further step.
    switch (preview.source) {
    case EditProgramMediaPreview::Source::LocalIdentifier: showLocalImage(preview.localIdentifier); return;
    case EditProgramMediaPreview::Source::VideoFile: showVideoFrame(preview.url); return;
    // A picture file goes through the same reader as a local identifier, handed over as a file
    // path.
    case EditProgramMediaPreview::Source::LocalImageUrl: showLocalImage(preview.url.toLocalFile()); return;
    case EditProgramMediaPreview::Source::RemoteImage: showRemoteImage(preview.url); return;
    case EditProgramMediaPreview::Source::DefaultProgram: return;
    }
}

void EditProgramMediaCell::showLocalImage(const QString& path) {
    // The number is copied now because generation_ may have moved on when the picture arrives. The
    // QPointer becomes null if the cell is deleted before that.
    const int generation = generation_;
    QPointer<EditProgramMediaCell> self(this);
    ImageColor::imageFromLocalAssetId(path, [self, generation](const Image& image) {
        if (self) self->setPreview(generation, image, true);
    });
}

// Guards the callback as showLocalImage does, but the frame replaces the placeholder without a
// fade.
void EditProgramMediaCell::showVideoFrame(const QUrl& file) {
    const int generation = generation_;
    QPointer<EditProgramMediaCell> self(this);
    ImageColor::imageFirstFrameFromVideoFile(file, [self, generation](const Image& image) {
        if (self) self->setPreview(generation, image, false);
    });
}

void EditProgramMediaCell::showRemoteImage(const QUrl& url) {
    const int generation = generation_;
    ImageManager& images = imageManager_ ? *imageManager_ : ImageManager::sharedManager();
    // A picture still in memory is shown within the same call, so the placeholder does not flash
    // and nothing is faded or loaded.
    if (const std::optional<QImage> kept = images.imageFromMemoryCacheForURL(url)) {
        setPreview(generation, Image(*kept), false);
        return;
    }
    QPointer<EditProgramMediaCell> self(this);
    images.loadImageWithURL(url)
        .then(this, [self, generation](const QImage& image) {
            if (self) self->setPreview(generation, Image(image), true);
        })
        .onFailed(this, [self, generation](const Error&) {
            // The null image makes setPreview show the placeholder, so a failed load looks like a
            // program without a picture.
            if (self) self->setPreview(generation, Image(), false);
        });
}

// All preview results pass through here, so this one check keeps late ones out. The fade is
// requested while the old picture is still in the view, and only then is the picture swapped.
void EditProgramMediaCell::setPreview(int generation, const Image& image, bool fade) {
    if (generation != generation_ || !outlets_.mediaImageView) return;
    if (fade) ViewQuadrilateral::crossFadeWithDuration(outlets_.mediaImageView, fadeSeconds);
    outlets_.mediaImageView->setImage(image.isNull() ? ImageColor::defaultProgram() : image);
}

void EditProgramMediaCell::updateMediaView() {
    if (!outlets_.uploadButton) return;
    // Media chosen on this computer and media on the service both count, so either one turns the
    // title to "Replace".
    const bool hasMedia = content_ && EditProgramMediaPreview::hasMedia(*content_);
    outlets_.uploadButton->setTitle(hasMedia ? replaceTitle() : uploadTitle());
}

void EditProgramMediaCell::uploadButtonTapped() {
    // The delegate is held weakly; when it is gone the tap does nothing.
    if (EditProgramMediaCellDelegate* target = delegate_.get()) target->mediaCellDidTapUploadMediaFromSender(outlets_.uploadButton);
}

// Without media the delegate gets the same call with the same sender as from the button, so it
// need not tell the two taps apart.
void EditProgramMediaCell::uploadAreaTapped() {
    EditProgramMediaCellDelegate* target = delegate_.get();
    if (!target) return;
    if (content_ && EditProgramMediaPreview::hasMedia(*content_)) target->mediaCellDidTapContentFromSender(outlets_.mediaImageView);
    else target->mediaCellDidTapUploadMediaFromSender(outlets_.uploadButton);
}

bool EditProgramMediaCell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == outlets_.imageContainer && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        uploadAreaTapped();
    // The tap is only observed: the base class still gets the event and decides whether it goes
    // further.
    return ContentDetailBaseCollectionViewCell::eventFilter(watched, event);
}

// The button strip takes its fixed height at the bottom and the picture gets the rest. In a cell
// of 320 by 260 the width is 300, the picture is 260 - 20 - 44 = 196 high, the badge sits at (128,
// 76) and the button starts at 206. The bounds of 0 keep a very small cell from giving negative
// sizes.
void EditProgramMediaCell::layoutSubviews() {
    const QRect bounds = contentView()->rect();
    if (QWidget* card = backgroundCardView()) card->setGeometry(bounds);
    const int width = std::max(0, bounds.width() - 2 * margin);
    const int imageHeight = std::max(0, bounds.height() - 2 * margin - buttonHeight);
    if (outlets_.imageContainer) outlets_.imageContainer->setGeometry(margin, margin, width, imageHeight);
    if (outlets_.mediaImageView) outlets_.mediaImageView->setGeometry(0, 0, width, imageHeight);
    if (outlets_.videoContainer)
        outlets_.videoContainer->setGeometry((width - badgeSide) / 2, (imageHeight - badgeSide) / 2, badgeSide, badgeSide);
    if (outlets_.buttonContainer) {
        outlets_.buttonContainer->setGeometry(margin, margin + imageHeight, width, buttonHeight);
        ViewLayer& layer = ViewLayer::of(outlets_.buttonContainer);
        layer.setCornerRadius(buttonCornerRadius);
        // Only the two lower corners are rounded, so that the strip's upper edge meets the picture
        // straight.
        layer.setMaskedCorners(ViewLayer::MinXMaxYCorner | ViewLayer::MaxXMaxYCorner);
    }
    if (outlets_.uploadButton) outlets_.uploadButton->setGeometry(0, 0, width, buttonHeight);
}

}  // namespace kuldar
