#pragma once

#include <memory>

class QWidget;

namespace kuldar {

class ImageContainerModel;

// Told when the teacher taps a student's uploaded picture in the answer review; `images` carries
// the picture's address as its large size.
class AssignmentReviewImageCellDelegate {
public:
    virtual ~AssignmentReviewImageCellDelegate() = default;
    virtual void imageCellDidTapImage(QWidget* imageView, const std::shared_ptr<ImageContainerModel>& images) = 0;
};

}  // namespace kuldar
