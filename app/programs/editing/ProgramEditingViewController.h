#pragma once

#include "app/browse/details/ProgramMediaPresenting.h"
#include "app/content/records/ProgramModel.h"
#include "app/programs/editing/EditProgramDataSourceActions.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/cells/IndexPath.h"
#include "app/ui/kit/views/EdgeInsets.h"
#include "app/ui/popups/pickers/DocumentPickerDelegate.h"
#include "app/ui/popups/pickers/ImagePickerPresenterDelegate.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

class CollectionView;
class ConfigManager;
class DocumentPicker;
class ImagePickerPresenting;
class PHAssetInfo;

// What the program editors share (the metadata editor, and the media upload screen of the
// activities): the edited program (a detached copy of the stored one), the form's grid, room for
// an on-screen keyboard, the discard confirmation and the whole choice of media: the document
// picker, the image picker's reports and the video limit. One picker at a time.
class ProgramEditingViewController : public AppViewController,
                                     public EditProgramDataSourceActions,
                                     public DocumentPickerDelegate,
                                     public ImagePickerPresenterDelegate {
    Q_OBJECT
public:
    // What the editors ask of the application; an empty member takes the application's own (the
    // content service client's network, the account manager's sign-in, the shared configuration).
    struct Services {
        std::function<bool()> isOnline;
        std::function<bool()> isLoggedIn;
        ConfigManager* config = nullptr;
    };
    static void installServices(Services services);

    // The image picker's media information, by key, as a platform picker reports it.
    static inline const QString mediaTypeInfoKey = QStringLiteral("UIImagePickerControllerMediaType");
    static inline const QString imageUrlInfoKey = QStringLiteral("UIImagePickerControllerImageURL");
    static inline const QString mediaUrlInfoKey = QStringLiteral("UIImagePickerControllerMediaURL");
    static inline const QString assetIdentifierInfoKey = QStringLiteral("UIImagePickerControllerPHAsset");
    // PNG, JPEG and MPEG-4 movies (MediaType numbers).
    static const QList<int> documentKinds;

    explicit ProgramEditingViewController(QWidget* parent = nullptr);
    ~ProgramEditingViewController() override;

    const ProgramModelPtr& program() const { return program_; }
    // Callers hand over a detached copy of the stored program.
    void setProgram(ProgramModelPtr program) { program_ = std::move(program); }
    CollectionView* collectionView() const;
    std::optional<IndexPath> editingIndexPath() const { return editingIndexPath_; }
    DocumentPicker* documentPicker() const { return documentPicker_.get(); }
    ImagePickerPresenting* imagePicker() const { return imagePicker_.get(); }
    ProgramMediaPresenting::Shown* mediaPresenter() const { return mediaPresenter_.get(); }
    // The longest video in minutes: the cloud configuration's, else 2.
    unsigned videoLengthMinutes() const;

    void mediaCellDidTapUploadMediaFromSender(QWidget* sender) override;
    void mediaCellDidTapContentFromSender(QWidget* sender) override;
    void textFieldCellDidBeginEditing(EditProgramTextFieldCell* cell) override;
    void textViewCellDidBeginEditing(EditProgramTextViewCell* cell) override;
    void textViewCellDidFinishEditing(EditProgramTextViewCell* cell) override;

    void didSelectDocumentWithURL(const std::optional<QString>& url) override;
    void imagePickerDidPickAssetWithLocalIdentifier(const QString& localIdentifier) override;
    void imagePickerDidCancel() override;
    void imagePickerDidOpenSettings() override;
    void imagePickerDidPickMediaInfo(const QVariantMap& info) override;
    void imagePickerDidPickMediaResults(const QList<QUrl>& results) override;

    // Makes the record the program's media (none clears it) and shows it in the form.
    virtual void reloadMediaRowWithAssetInfo(std::shared_ptr<PHAssetInfo> assetInfo);

    // Leaves the way a close item does: at once without changes, else after the discard
    // confirmation (which puts the stored media back).
    virtual void closeButtonTapped(QObject* sender);
    void showConfirmDiscardChangesFromSender(QObject* sender, std::function<void()> action);
    // An action sheet (title, message, the destructive button, "Cancel") at the sender.
    void showDestructiveAlertWithTitle(const QString& title, const QString& message, const QString& destructiveTitle, QObject* sender,
                                       std::function<void()> action);

    // Room for an on-screen keyboard announced by its notices.
    void keyboardWillShow(const QVariantMap& userInfo);
    void keyboardWillHide();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    static Services services();
    // A host that presents an image picker with this screen as its delegate keeps it here.
    void setImagePicker(std::unique_ptr<ImagePickerPresenting> picker);
    // The row the media is shown in; the form's section is reloaded by default.
    virtual void reloadMediaSection();
    // Runs `leave` at once when the program has no changes, else after the discard confirmation.
    void leaveWithoutSaving(QObject* sender, std::function<void()> leave);
    // The item whose sender a drawer's dismissal passes to closeButtonTapped.
    virtual QObject* closeSender() const { return nullptr; }

private:
    void openDocumentPicker();
    void mediaUnreadable();
    void videoTooLong();
    // Takes the media when the video (if it is one) is within the limit; a later choice wins over
    // a check still under way.
    void takeMediaChecked(std::shared_ptr<PHAssetInfo> assetInfo, const QUrl& videoFile);
    void observeKeyboard();
    void forgetKeyboard();
    void adoptDrawerDismissal();

    ProgramModelPtr program_;
    QPointer<CollectionView> collectionView_;
    std::optional<IndexPath> editingIndexPath_;
    std::unique_ptr<ProgramMediaPresenting::Shown> mediaPresenter_;
    std::unique_ptr<ImagePickerPresenting> imagePicker_;
    std::unique_ptr<DocumentPicker> documentPicker_;
    std::optional<EdgeInsets> insetBeforeKeyboard_;
    QList<quint64> keyboardObservers_;
    int mediaChecks_ = 0;
    bool loadingConfig_ = false;
};

}  // namespace kuldar
