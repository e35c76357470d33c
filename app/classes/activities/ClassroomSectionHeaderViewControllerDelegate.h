#pragma once

namespace kuldar {

// The screen under the class banner: it hears the banner's two buttons.
class ClassroomSectionHeaderViewControllerDelegate {
public:
    virtual ~ClassroomSectionHeaderViewControllerDelegate() = default;
    virtual void didTapAtActivityCodeButton() = 0;
    virtual void didTapAtQRButton() = 0;
};

}  // namespace kuldar
