/*
 * Checks how a form makes room for an on-screen keyboard: first the arithmetic alone, then the
 * frame read out of a notice, then both applied to a real form in a window. Notices are built by
 * hand and passed straight to the functions, so no keyboard has to appear. One way moves the whole
 * top view up; the other gives a scroll view a bottom inset and scrolls it. Both go by the same
 * overlap.
 */
#include "tests/app/ui/kit/controller/ControllerFixture.h"

#include "app/platform/Animator.h"
#include "app/platform/NotificationCenter.h"
#include "app/ui/kit/controller/KeyboardShift.h"
#include "app/ui/kit/controller/ViewControllerKeyboard.h"
#include "app/ui/kit/views/ScrollView.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kuldar {
namespace {

using test::ControllerFixture;

Notification keyboardNotice(const QVariant& frame) {
    Notification notice{QStringLiteral("UIKeyboardWillShowNotification"), nullptr, {}};
    // An invalid variant leaves the key out altogether, so keyboardNotice({}) is a notice with no
    // frame, unlike one whose value has the wrong type.
    if (frame.isValid()) notice.userInfo.insert(KeyboardShift::keyboardFrameEndUserInfoKey, frame);
    return notice;
}

TEST(KeyboardShift, TheOverlapPlusOneFieldHeight) {
    struct Row {
        double fieldBottom, fieldHeight, windowHeight, keyboardHeight;
        std::optional<double> shift;
    };
    // The shift jumps rather than growing from zero: a field bottom at 300 gives none, while 301
    // gives 1 of overlap + 40 of field height = 41.
    const Row rows[] = {
        {500, 40, 600, 300, 240},          // keyboard top 300: 500 - 300 + 40
        {300, 40, 600, 300, std::nullopt},  // the keyboard's top on the field's bottom edge
        {250, 40, 600, 300, std::nullopt},  // the field above the keyboard
        {301, 40, 600, 300, 41},
        {500, 40, 600, 0, std::nullopt},    // no keyboard height at all
    };
    for (const Row& row : rows)
        EXPECT_EQ(KeyboardShift::shift(row.fieldBottom, row.fieldHeight, row.windowHeight, row.keyboardHeight), row.shift)
            << row.fieldBottom << " " << row.keyboardHeight;
}

TEST(KeyboardShift, TheKeyboardFrameComesFromTheNotice) {
    EXPECT_EQ(KeyboardShift::keyboardEndFrame(keyboardNotice(QRectF(0, 300, 800, 300)).userInfo), QRectF(0, 300, 800, 300));
    // An integer QRect is accepted too and comes back as a QRectF.
    EXPECT_EQ(KeyboardShift::keyboardEndFrame(keyboardNotice(QRect(0, 280, 800, 320)).userInfo), QRectF(0, 280, 800, 320));
    EXPECT_FALSE(KeyboardShift::keyboardEndFrame(keyboardNotice({}).userInfo));
    EXPECT_FALSE(KeyboardShift::keyboardEndFrame(keyboardNotice(QStringLiteral("300")).userInfo)) << "no rectangle";
}

// A sign-in form: a field low in a 600-point window, inside a scroll view.
class KeyboardTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        // Lets the moves land at once, so that positions can be read right after a call.
        Animator::setMode(Animator::Mode::Immediate);
        screen = new ViewController;
        auto* layout = new QVBoxLayout(screen);
        layout->setContentsMargins(0, 0, 0, 0);
        scroll = new ScrollView(screen);
        // A resizable content widget would be fitted to the viewport and lose the 900-point height
        // that makes it scroll.
        scroll->setWidgetResizable(false);
        auto* content = new QWidget;
        content->resize(400, 900);
        field = new QLineEdit(content);
        field->setGeometry(20, 460, 300, 40);  // bottom at 500
        scroll->setWidget(content);
        layout->addWidget(scroll);
        show(screen, {400, 600});
    }
    void TearDown() override {
        // The mode is set for the whole process, so it has to go back before other tests run.
        Animator::setMode(Animator::Mode::Real);
        ControllerFixture::TearDown();
    }

    ViewController* screen = nullptr;
    ScrollView* scroll = nullptr;
    QLineEdit* field = nullptr;
};

TEST_F(KeyboardTest, TheWindowsContentMovesUpAndBackTheWindowStays) {
    const QPoint windowAt = window->pos();
    const Notification notice = keyboardNotice(QRectF(0, 300, 400, 300));
    moveTopViewUpToShowTextFieldWhenKeyboardPresented(*screen, field, notice);
    // 500 - 300 + 40 = 240, negative because the content moves up.
    EXPECT_EQ(screen->y(), -240);
    // The content already stands at -240; a shift added to its current place would give -480.
    moveTopViewUpToShowTextFieldWhenKeyboardPresented(*screen, field, notice);
    EXPECT_EQ(screen->y(), -240) << "a repeated notice puts the content at the same place";
    EXPECT_EQ(window->pos(), windowAt);
    EXPECT_EQ(screen->size(), QSize(400, 600));

    resetTopViewForKeyboardDismissed(*screen);
    EXPECT_EQ(screen->y(), 0);
}

TEST_F(KeyboardTest, NothingMovesWithoutFieldFrameOrOverlap) {
    moveTopViewUpToShowTextFieldWhenKeyboardPresented(*screen, nullptr, keyboardNotice(QRectF(0, 300, 400, 300)));
    moveTopViewUpToShowTextFieldWhenKeyboardPresented(*screen, field, keyboardNotice({}));
    // This keyboard's top is 600 - 100 = 500, exactly the field's bottom, so nothing overlaps.
    moveTopViewUpToShowTextFieldWhenKeyboardPresented(*screen, field, keyboardNotice(QRectF(0, 500, 400, 100)));
    QLineEdit elsewhere;  // not in the key window
    moveTopViewUpToShowTextFieldWhenKeyboardPresented(*screen, &elsewhere, keyboardNotice(QRectF(0, 300, 400, 300)));
    EXPECT_EQ(screen->y(), 0);
    addContentInsetToShowTextFieldWhenKeyboardPresented(*screen, field, keyboardNotice(QRectF(0, 500, 400, 100)), *scroll);
    EXPECT_EQ(scroll->contentInset(), EdgeInsets{});
}

TEST_F(KeyboardTest, TheScrollViewGetsTheShiftAsInsetAndScrollsByIt) {
    scroll->setContentOffset({0, 30}, false);
    // Drops earlier requests, so that the count below is that of the one call.
    Animator::clearRequests();
    addContentInsetToShowTextFieldWhenKeyboardPresented(*screen, field, keyboardNotice(QRectF(0, 300, 400, 300)), *scroll);
    // The field's bottom is 500 - 30 = 470 on screen: 470 - 300 + 40.
    EXPECT_EQ(scroll->contentInset(), (EdgeInsets{0, 0, 210, 0}));
    // The shift is added to the offset already there: 30 + 210 = 240.
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 240));
    EXPECT_EQ(Animator::requests().size(), 1) << "scrolled animated";

    removeContenInsetWhenKeyboardDissmissedFor(*screen, *scroll);
    EXPECT_EQ(scroll->contentInset(), EdgeInsets{});
    // The 900-point content scrolls by up to 300 in a 600-point screen even without the inset, so
    // 240 is still in range.
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 240)) << "the scrolled position stays";
}

}  // namespace
}  // namespace kuldar
