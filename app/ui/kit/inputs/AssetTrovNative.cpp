#include "app/ui/kit/inputs/AssetTrovNative.h"

#include "app/ui/kit/inputs/Mpeg4Transcoder.h"
#include "link/platform/MainQueue.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <QThreadPool>

namespace kuldar {

namespace {

// Written beside the output under another name, and given the output's name only once whole, so
// a failed or interrupted export never leaves a partial file where the caller looks.
bool exportFile(const QString& asset, const QString& output) {
    if (!QFileInfo(asset).isFile() || QFileInfo::exists(output)) return false;
    QTemporaryFile partial(output + QStringLiteral(".XXXXXX.part"));
    if (!partial.open()) return false;
    partial.close();
    if (!Mpeg4Transcoder::transcode(asset, partial.fileName())) return false;
    if (QFileInfo(partial.fileName()).size() == 0) return false;
    // Renamed, the file is the caller's: it must outlive the temporary's clean-up.
    partial.setAutoRemove(false);
    if (partial.rename(output)) return true;
    partial.remove();
    return false;
}

void answer(const AssetTrovNative::Completion& completion, bool exported) {
    if (!MainQueue::isInstalled()) return;
    MainQueue::shared().post([completion, exported] {
        if (completion) completion(exported);
    });
}

}  // namespace

void AssetTrovNative::exportWithPreset(const QUrl& asset, const QString& preset, const QString& fileType, const QUrl& output,
                                       Completion completion) {
    const bool supported = preset == highestQualityPreset && fileType == mpeg4FileType;
    if (!supported || !asset.isLocalFile() || !output.isLocalFile()) return answer(completion, false);
    QThreadPool::globalInstance()->start(
        [asset = asset.toLocalFile(), output = output.toLocalFile(), completion = std::move(completion)] {
            answer(completion, exportFile(asset, output));
        });
}

}  // namespace kuldar
