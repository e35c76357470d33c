#pragma once

#include <memory>

namespace kuldar {

class PHAssetInfo;
class UploadStepMediaViewController;

// Who takes the medium the learner confirmed on the media sheet; the sheet stays open until
// the delegate closes it.
class UploadStepMediaViewControllerDelegate {
public:
    virtual ~UploadStepMediaViewControllerDelegate() = default;
    virtual void uploadStepMediaViewControllerDidChooseMediaWithAsset(const std::shared_ptr<PHAssetInfo>& asset,
                                                                      UploadStepMediaViewController* controller) = 0;
};

}  // namespace kuldar
