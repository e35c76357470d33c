#pragma once

#include "app/platform/Error.h"
#include "app/platform/Operation.h"

#include <QByteArray>
#include <QFuture>
#include <QMutex>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace kuldar {

class MultipartFormData;
class OperationQueue;
class PHAssetInfo;
class UploadableProgramModel;

// The base of every unit of network work (list and detail loads, uploads, downloads, the
// challenge sync): an asynchronous operation that an OperationQueue runs and that hands its
// result to its caller through a promise (ContentOperationOf<T>). The class also carries the
// builders of the multipart bodies of program and media uploads, and the readers that turn media
// chosen on the device into upload data.
//
// start() runs the work (run()) unless the operation was cancelled before: then it rejects its
// promise with the service error -999 and completes without running, so callers waiting on it
// hear of the cancellation. The work settles the promise exactly once and then calls complete().
// A cancellation after start is the work's own business.
//
// Main thread, apart from the two flags, which may be read anywhere.
class ContentOperation : public Operation {
public:
    // The media readers' result: the bytes, or none.
    using MediaData = std::optional<QByteArray>;

    bool isAsynchronous() const override { return true; }
    bool isExecuting() const override { return started(); }
    bool isFinished() const override { return completed(); }
    // Whether the owner may drop the operation when it clears its data; NO here.
    virtual bool isCancellable() const { return false; }

    void start() final;
    // The work is done: the queue lets the operation go.
    void complete() { setCompleted(true); }

    bool started() const;
    bool completed() const;
    void setStarted(bool started);
    void setCompleted(bool completed);

    // The service error a cancelled operation rejects with (-999).
    static Error cancelledError();
    // What an owner does when it clears its data: cancels the queue's content operations that may
    // be dropped, and leaves the rest to run on.
    static void cancelCancellableOperations(const OperationQueue& queue);

    // Multipart bodies. The program part comes first (trov.lab, text/plain, the program file's
    // JSON), then the media part, then "ext_media_url" and one "robot[]" per robot in order (one
    // "0" without robots).
    static void beginConstructFormData(MultipartFormData& formData, const UploadableProgramModel& program);
    static void endConstructFormData(MultipartFormData& formData, const UploadableProgramModel& program);
    // image.jpg, image/jpeg.
    static void constructFormDataWithImageData(MultipartFormData& formData, const MediaData& imageData,
                                               const UploadableProgramModel& program);
    // The chosen media's file streamed when it has an address, else movie.mp4, video/mp4.
    static void constructFormDataWithVideoData(MultipartFormData& formData, const MediaData& videoData,
                                               const UploadableProgramModel& program);
    // By the chosen media's kind: a video streamed from the bytes, an image as image.jpg, any
    // other kind nothing.
    static void constructFormDataWithMediaData(MultipartFormData& formData, const MediaData& mediaData,
                                               const UploadableProgramModel& program);
    // A local file streamed as movie.mp4 with its size; any other address appends nothing.
    static void appendMediaFromMediaUrl(const QUrl& mediaUrl, MultipartFormData& formData);

    // Media chosen on the device. Linux has no photo library: a local identifier is the path of a
    // file. Each promise is fulfilled on the main queue, with none for a missing or unreadable
    // item; none is ever rejected.
    static std::shared_ptr<PHAssetInfo> assetFromLocalMediaId(const std::optional<QString>& localIdentifier);
    // The picture upright, fitted into 2048 by 2048 (never enlarged), as JPEG at quality 85;
    // transparent parts on white.
    static QFuture<MediaData> imageDataFromLocalMediaId(const std::optional<QString>& localIdentifier);
    // An MPEG-4 file (".mp4" in any case) as it is; another video exported to MPEG-4 at the
    // highest quality, or as recorded when it cannot be exported.
    static QFuture<MediaData> videoDataFromLocalMediaId(const std::optional<QString>& localIdentifier);
    static QFuture<MediaData> dataFromLocalAssetWithURL(const QUrl& fileUrl);
    // The file at the media's address when it has one, else by its local identifier as above.
    static QFuture<MediaData> imageDataFromLocalAsset(const PHAssetInfo& asset);
    static QFuture<MediaData> videoDataFromLocalAsset(const PHAssetInfo& asset);
    // Image or video by the media's kind; none for any other kind.
    static QFuture<MediaData> mediaDataFromLocalAsset(const PHAssetInfo& asset);

protected:
    ContentOperation() = default;
    // The work; it settles the promise and then calls complete().
    virtual void run() = 0;
    // Settles the promise with the error, for a cancelled operation.
    virtual void rejectCancelled(const Error& error) = 0;

private:
    mutable QMutex lock_;
    bool started_ = false;
    bool completed_ = false;
};

}  // namespace kuldar
