#pragma once

namespace kuldar {

// What the footer of the media upload sheet reports.
class StepUploadButtonFooterDelegate {
public:
    virtual ~StepUploadButtonFooterDelegate() = default;
    virtual void stepButtonFooterDidTapUpload() = 0;
    virtual void stepButtonFooterDidTapCancel() = 0;
};

}  // namespace kuldar
