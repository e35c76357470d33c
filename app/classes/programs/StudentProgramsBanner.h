#pragma once

#include <QString>

#include <optional>

namespace kuldar {

class ClassroomSectionHeaderViewController;
class ClassroomSectionHeaderViewControllerDelegate;
class ViewController;

// The class banner over a class-code learner's program list: a child of the screen laid out above
// its grid, whose two buttons go to the screen.
class StudentProgramsBanner {
public:
    // Made with its title (none keeps its own) and put above the screen's content.
    static ClassroomSectionHeaderViewController* embed(ViewController& screen, ClassroomSectionHeaderViewControllerDelegate* delegate,
                                                       const std::optional<QString>& sectionTitle);
};

}  // namespace kuldar
