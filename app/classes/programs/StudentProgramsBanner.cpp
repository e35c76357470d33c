/*
 * Builds the class banner, gives it its title, delegate and fixed height, and makes it a child of
 * the given screen. It then moves the banner to the top of the screen's column.
 */
#include "app/classes/programs/StudentProgramsBanner.h"

#include "app/classes/activities/ClassroomSectionHeaderViewController.h"
#include "app/ui/kit/views/NamedColorRole.h"

#include <QBoxLayout>

namespace kuldar {

ClassroomSectionHeaderViewController* StudentProgramsBanner::embed(ViewController& screen,
                                                                  ClassroomSectionHeaderViewControllerDelegate* delegate,
                                                                  const std::optional<QString>& sectionTitle) {
    auto* banner = new ClassroomSectionHeaderViewController;
    banner->setObjectName(QStringLiteral("classroomSectionHeader"));
    // Without a title the banner's own is left alone rather than overwritten with nothing.
    if (sectionTitle) banner->sectionTitle = sectionTitle;
    banner->setDelegate(delegate);
    banner->setFixedHeight(ClassroomSectionHeaderViewController::preferredHeight);
    screen.addChildViewController(banner, &screen);
    // Round the banner lies the screen, in the band colour of the learner's activities page.
    NamedColorRole::follow(&screen, QPalette::Window, QStringLiteral("nestedHeaderBackgroundColor"));
    if (auto* column = qobject_cast<QBoxLayout*>(screen.layout())) {
        // Taken out of the place it got as a child and put in at index 0, above the content. A
        // screen whose layout is not a box layout skips this move.
        column->removeWidget(banner);
        column->insertWidget(0, banner);
    }
    return banner;
}

}  // namespace kuldar
