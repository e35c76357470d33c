/*
 * Checks that a window passes a change of interface style on to an ordinary widget nested inside
 * it, once per real change. The listener records the style it can read while the event is being
 * delivered.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"

#include "app/platform/Window.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QEvent>

namespace kuldar {
namespace {

// Counts the trait changes its window tells it of, and the style it reads then.
class TraitListener : public QWidget {
public:
    using QWidget::QWidget;
    QList<InterfaceStyle> seen;

protected:
    bool event(QEvent* event) override {
        if (ViewTraits::isTraitChange(event)) seen.append(ViewTraits::of(this).userInterfaceStyle);
        return QWidget::event(event);
    }
};

TEST(ViewTraits, AWindowTellsItsPlainWidgetsOnceWhenItsStyleChanges) {
    Window window;
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    auto* holder = new QWidget(&window);
    auto* view = new TraitListener(holder);
    // Drops anything recorded while the widgets were being set up, so the counts below start from
    // the light style.
    view->seen.clear();

    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    // Neither the refresh nor setting dark again changes the style, so neither may add a second
    // entry.
    window.refreshTraits();
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    EXPECT_EQ(view->seen, QList<InterfaceStyle>{InterfaceStyle::Dark}) << "once, with the new style readable";
    EXPECT_TRUE(ViewTraits::isDark(view));
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    EXPECT_EQ(view->seen.size(), 2);

    view->setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(ViewTraits::of(view).layoutDirection, Qt::RightToLeft) << "the view's own direction";
}

}  // namespace
}  // namespace kuldar
