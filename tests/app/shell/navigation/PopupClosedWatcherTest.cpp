#include "app/shell/navigation/PopupClosedWatcher.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

void runDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A popup nobody else owns goes once it leaves the screen, not when it is hidden before it ever
// showed; whoever wants to hear of it hears once.
TEST(PopupClosedWatcher, DeletesThePopupOnceItLeavesAfterShowing) {
    for (const bool listening : {false, true}) {
        SCOPED_TRACE(listening);
        QPointer<QWidget> popup = new QWidget;
        int heard = 0;
        if (listening)
            new PopupClosedWatcher(popup, [&] { ++heard; });
        else
            PopupClosedWatcher::deleteWhenClosed(popup);
        popup->hide();
        runDeletions();
        ASSERT_TRUE(popup) << "never shown: not closed";
        popup->show();
        popup->hide();
        popup->show();
        popup->hide();
        runDeletions();
        EXPECT_FALSE(popup);
        EXPECT_EQ(heard, listening ? 1 : 0);
        delete popup.data();
    }
}

}  // namespace
}  // namespace kuldar
