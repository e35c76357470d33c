#pragma once

namespace kuldar {

class ContentDetailsCreatorCell;

// What the creator row of a details page reports to its screen.
class ContentDetailsCreatorCellDelegate {
public:
    virtual ~ContentDetailsCreatorCellDelegate() = default;
    // The compatible robots were tapped: the screen shows the supported-robots list.
    virtual void robotAreaTapped() = 0;
    // The interface style changed: the screen reloads the row so the robot pictures match it.
    virtual void contentDetailsCreatorInterfaceStyleDidChange(ContentDetailsCreatorCell* cell) = 0;
};

}  // namespace kuldar
