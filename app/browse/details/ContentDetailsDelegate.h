#pragma once

#include "app/browse/details/ContentDetailsCreatorCellDelegate.h"
#include "app/browse/details/strip/ContentDetailsMediaPreviewCellDelegate.h"

namespace kuldar {

// The screen behind a details page's cards: the creator card's and the media card's reports.
class ContentDetailsDelegate : public ContentDetailsCreatorCellDelegate, public ContentDetailsMediaPreviewCellDelegate {};

}  // namespace kuldar
