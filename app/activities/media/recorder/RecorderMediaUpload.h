#pragma once

#include "app/content/records/ProgramModel.h"
#include "app/platform/Error.h"
#include "app/ui/alerts/HudProgress.h"

#include <QFuture>
#include <QImage>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

class AccountManager;
class ConfigManager;
class ContentManager;
class ContentModel;
class PHAssetInfo;
class ViewController;

// How the camera recorder attaches a photo or video to its program. The asking screen (the
// upload sheet or the camera roll's preview) stays on top and takes no clicks while the work goes
// on; it is dismissed after a success and takes clicks again after a refusal, a cancel or a
// failure. The program's own stored copy is saved and sent; a program the user does not hold is
// copied into the user's programs (or attached to its activity); signed out the media is only
// kept on the device. Main thread.
class RecorderMediaUpload : public QObject {
    Q_OBJECT
public:
    using Validate = std::function<void(const std::shared_ptr<ContentModel>& content, ViewController* presenter, std::function<void(bool)> done)>;
    struct Services {
        AccountManager* accounts = nullptr;  // none: the shared one
        ConfigManager* config = nullptr;     // none: the shared one
        ContentManager* content = nullptr;   // none: the shared one
        Validate validate;                   // none: UploadContentValidator
    };

    RecorderMediaUpload();
    explicit RecorderMediaUpload(Services services);
    // What recorders made later use where their own services leave a gap (tests give their own).
    static void installServices(Services services);
    // The services with every gap filled.
    Services services() const;

    const ProgramModelPtr& program() const { return program_; }
    void setProgram(ProgramModelPtr program) { program_ = std::move(program); }

    // Media from the recorder or the camera roll; `seconds` is a video's length, 0 for a photo.
    void validateContentAndUploadMediaWithAssetInfo(const std::shared_ptr<PHAssetInfo>& assetInfo, double seconds, ViewController* asking);
    // Settled once the cloud configuration is there (downloaded when it is not): never fails.
    QFuture<void> getMaxVideoLength(ViewController* asking);
    void uploadMediaWithAssetInfo(const std::shared_ptr<PHAssetInfo>& assetInfo, ViewController* asking);
    void replaceMediaWithAssetInfo(const std::shared_ptr<PHAssetInfo>& assetInfo, ViewController* asking);
    // Signed out: the media kept on the device with the program, or with a new program of the
    // user's when no stored program is this one.
    void saveMedia(const ProgramModelPtr& copy, ViewController* asking);
    void showReplaceAlertFromViewController(ViewController* asking, std::function<void(bool replace)> completion);

    // Whether the program carries media already: chosen, kept on the device or on the service.
    static bool hasMedia(const ProgramModel& program);
    // The limit in minutes: the cloud configuration's, else 2.
    unsigned videoLengthMinutes() const;

private:
    static void setBlocked(ViewController* asking, bool blocked);
    void refused(ViewController* asking);
    void failed(const QPointer<ViewController>& asking, const Error& error);
    void succeeded(const QPointer<ViewController>& asking, const std::optional<QString>& toast = std::nullopt, const QImage& icon = {});
    void checkLength(const std::shared_ptr<PHAssetInfo>& assetInfo, double seconds, const ProgramModelPtr& copy, bool hadMedia,
                     const QPointer<ViewController>& asking);
    void validated(const std::shared_ptr<PHAssetInfo>& assetInfo, const ProgramModelPtr& copy, bool hadMedia, const QPointer<ViewController>& asking);
    void saveStoredProgram(const QPointer<ViewController>& asking);
    void duplicateProgram(const QPointer<ViewController>& asking);
    void keepAsNewProgram(const ProgramModelPtr& copy, const QPointer<ViewController>& asking);
    // The HUD's progress for this upload; ended by its success or failure, so a late report
    // cannot show the HUD again.
    std::function<void(double)> progressOn(const QPointer<ViewController>& asking);
    void endProgress();

    Services services_;
    ProgramModelPtr program_;
    std::optional<HudProgress> progress_;
};

}  // namespace kuldar
