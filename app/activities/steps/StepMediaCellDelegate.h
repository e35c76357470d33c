#pragma once

#include <memory>

class QWidget;

namespace kuldar {

class JsonObject;
class StepVideoModel;

// What a step's media cell reports to the steps screen. The tapped content is the cell's
// StepVideoModel or ImageContainerModel.
class StepMediaCellDelegate {
public:
    virtual ~StepMediaCellDelegate() = default;
    virtual void stepMediaCellDidTapContent(const std::shared_ptr<JsonObject>& content, QWidget* from) = 0;
    // The cell's video, none for an image.
    virtual void stepMediaCellDidPrepareToReuse(const std::shared_ptr<StepVideoModel>& video) { (void)video; }
    virtual void stepMediaCellDidLoadVideo(const std::shared_ptr<StepVideoModel>& video) { (void)video; }
};

}  // namespace kuldar
