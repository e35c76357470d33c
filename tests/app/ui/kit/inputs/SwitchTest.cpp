/*
 * Clicks a switch on a white page and checks its state, its signal and its drawn track colour. A
 * click flips it and emits once, setOn changes it without a signal, and a disabled switch ignores
 * clicks.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/Screenshot.h"

#include "app/ui/kit/inputs/Switch.h"

#include <QSignalSpy>
#include <QTest>

namespace kuldar {
namespace {

using SwitchTest = test::ViewsFixture;

TEST_F(SwitchTest, ATapFlipsItAndTellsOnceWhileCodeChangesItSilently) {
    QWidget window;
    makeWhitePage(window, {120, 60});
    auto* toggle = new Switch(&window);
    toggle->move(10, 10);
    window.show();
    QSignalSpy told(toggle, &Switch::valueChanged);
    EXPECT_EQ(toggle->size(), QSize(51, 31));
    EXPECT_FALSE(toggle->isOn());

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(told.count(), 1);
    const QImage on = test::screenshot(window, "switch-on");
    // The switch sits at (10, 10), so this pixel is (8, 15) inside it: near the left end at half
    // height, on the track.
    EXPECT_TRUE(test::colorNear(test::pixel(on, {18, 25}), QColor(52, 199, 89))) << "the platform's green track";
    toggle->setOnTintColor(QColor(Qt::red));
    EXPECT_TRUE(test::colorNear(test::pixel(test::screenshot(window, "switch-on-red"), {18, 25}), QColor(Qt::red)));

    toggle->setOn(false);
    EXPECT_EQ(told.count(), 1) << "setOn is no user change";
    // Disabled while off, so a click that got through would show as on.
    toggle->setEnabled(false);
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(toggle->isOn()) << "a disabled switch takes no tap";
    EXPECT_EQ(told.count(), 1);
}

}  // namespace
}  // namespace kuldar
