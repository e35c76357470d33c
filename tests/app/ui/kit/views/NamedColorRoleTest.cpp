// A view's colour role kept in a named colour: the window's light or dark value, again whenever
// the style changes; a later call for the same role takes another name.
#include "app/platform/Window.h"
#include "app/ui/kit/views/NamedColorRole.h"
#include "tests/app/ui/kit/views/WindowFixture.h"

#include <QLabel>

namespace kuldar::test {
namespace {

using NamedColorRoles = WindowFixture;

TEST_F(NamedColorRoles, FollowTheWindowsStyle) {
    Window window;
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    auto* page = new QWidget(&window);
    auto* label = new QLabel(page);
    NamedColorRole::follow(page, QPalette::Window, "collectionBackgroundColor");
    NamedColorRole::follow(label, QPalette::WindowText, "popupTitleColor");
    window.show();
    EXPECT_TRUE(page->autoFillBackground());
    EXPECT_EQ(page->palette().color(QPalette::Window), QColor("#F5F5F5"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor("#333333"));

    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    EXPECT_EQ(page->palette().color(QPalette::Window), QColor("#121212"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor("#F5F5F5"));

    NamedColorRole::follow(page, QPalette::Window, "cardViewBackgroundColor");
    EXPECT_EQ(page->palette().color(QPalette::Window), QColor("#2C2C2E"));
    EXPECT_EQ(page->findChildren<NamedColorRole*>(QString(), Qt::FindDirectChildrenOnly).size(), 1) << "one follower per role";
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    EXPECT_EQ(page->palette().color(QPalette::Window), QColor("#FFFFFF"));
}

}  // namespace
}  // namespace kuldar::test
