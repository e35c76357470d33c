#pragma once

#include "app/ui/kit/cells/IndexPath.h"

class QWidget;

namespace kuldar {

// Who hears of a tap on a picture of the details' media strip (once the picture has come).
class ContentDetailsMediaPreviewCellDelegate {
public:
    virtual ~ContentDetailsMediaPreviewCellDelegate() = default;
    virtual void contentDetailsPreviewCellDidTapImageView(QWidget* imageView, const IndexPath& indexPath) = 0;
};

}  // namespace kuldar
