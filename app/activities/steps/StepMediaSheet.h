#pragma once

#include <QImage>

#include <memory>

namespace kuldar {

class PHAssetInfo;
class UploadStepMediaViewControllerDelegate;

// The media sheet (app/activities/upload, "uploadMediaSegue") as the steps screen prepares it:
// the picked medium, its picture and who takes the medium the learner confirms.
class StepMediaSheet {
public:
    virtual ~StepMediaSheet() = default;
    virtual void prepareForStepAnswer(std::shared_ptr<PHAssetInfo> asset, const QImage& image,
                                      UploadStepMediaViewControllerDelegate* delegate) = 0;
};

}  // namespace kuldar
