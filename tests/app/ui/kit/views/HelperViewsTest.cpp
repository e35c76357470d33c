/*
 * Drives three helper views through real widgets and checks who gets the pointer and when a layout
 * is built. A scroll container passes presses and wheel turns on its empty area to its scroll
 * view, an overlay takes the pointer only over its children, and a BaseXibView fills itself from
 * the builder registered under its class name. That registry is shared by the whole process, so a
 * test that registers a layout removes it again at its end.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/app/ui/kit/base/BundleFixture.h"

#include "app/ui/kit/views/BaseXibView.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ScrollViewContainer.h"
#include "app/ui/kit/views/TouchPassThroughView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace kuldar {

// A view whose content is the layout registered under its name; it connects the field.
class FieldPanel : public BaseXibView {
    Q_OBJECT
public:
    explicit FieldPanel(QWidget* parent = nullptr) : BaseXibView(parent) {}
    // Set by the layout's builder and not by this class, so null means that no layout has been
    // loaded yet.
    QLineEdit* field = nullptr;
    int loads = 0;

protected:
    // Counts after the base has done the loading, so a second load of the same view would show as
    // 2.
    void loadXib() override {
        BaseXibView::loadXib();
        ++loads;
    }
};

// A view whose layout nobody registered.
class UnlaidPanel : public BaseXibView {
    Q_OBJECT
public:
    explicit UnlaidPanel(QWidget* parent = nullptr) : BaseXibView(parent) {}
};

namespace {

using HelperViews = test::ViewsFixture;

TEST_F(HelperViews, TheEmptyAreaOfAScrollContainerMovesItsScrollView) {
    ScrollViewContainer container;
    container.resize(300, 200);
    auto* scroll = new QScrollArea(&container);
    scroll->setGeometry(100, 0, 100, 200);
    auto* content = new QWidget;
    content->resize(100, 2000);
    scroll->setWidget(content);
    auto* button = new QPushButton(QStringLiteral("Go"), &container);
    button->setGeometry(0, 0, 60, 30);
    container.setScrollView(scroll);
    container.show();

    EXPECT_EQ(container.hitTest({10, 10}), button) << "a child takes its own presses";
    // (30, 150) lies below the button, which ends at y 30, and left of the scroll view, which
    // starts at x 100, so no child covers it.
    EXPECT_EQ(container.hitTest({30, 150}), scroll) << "the empty area belongs to the scroll view";
    QSignalSpy taps(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(taps.count(), 1);

    const QPoint empty(30, 150);
    // An angle delta of -120 is one wheel notch downwards. The content is 2000 high in a 200 high
    // frame, so the bar has room to leave 0.
    QWheelEvent wheel(empty, container.mapToGlobal(empty), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&container, &wheel);
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0) << "a wheel outside the scroll view's frame scrolls it";

    delete scroll;
    EXPECT_EQ(container.hitTest({30, 150}), nullptr) << "none once the scroll view is gone";
    // Nothing is expected of this wheel but that it gets through: the container must have let go
    // of the scroll view when that was deleted.
    QApplication::sendEvent(&container, &wheel);
}

TEST_F(HelperViews, APassThroughViewTakesThePointerOnlyOnItsChildren) {
    QWidget page;
    page.resize(200, 200);
    auto* behind = new QPushButton(QStringLiteral("Behind"), &page);
    behind->setGeometry(0, 0, 200, 200);
    auto* overlay = new TouchPassThroughView(&page);
    overlay->setGeometry(0, 0, 200, 200);
    page.show();
    EXPECT_FALSE(overlay->pointInside({50, 50}));
    EXPECT_EQ(page.childAt(50, 50), behind) << "no children: never takes a click";

    auto* front = new QPushButton(QStringLiteral("Front"), overlay);
    front->setGeometry(10, 10, 40, 40);
    front->show();
    auto* inert = new QWidget(overlay);
    inert->setAttribute(Qt::WA_TransparentForMouseEvents);
    inert->setGeometry(100, 100, 40, 40);
    inert->show();
    EXPECT_TRUE(overlay->pointInside({20, 20}));
    EXPECT_FALSE(overlay->pointInside({120, 120})) << "a child that lets the pointer through takes nothing";
    EXPECT_EQ(page.childAt(20, 20), front);
    EXPECT_EQ(page.childAt(120, 120), behind);
    // (80, 80) falls between the two children, which cover 10 to 49 and 100 to 139 both ways, so
    // the click goes to the button behind.
    EXPECT_EQ(page.childAt(80, 80), behind);

    // Neither the move nor the hide below is followed by a call to the overlay, so it has to
    // notice both itself. The attribute change further down is followed by updateInputRegion().
    front->move(60, 60);
    EXPECT_EQ(page.childAt(70, 70), front) << "the view follows its children";
    EXPECT_EQ(page.childAt(20, 20), behind);
    front->hide();
    EXPECT_EQ(page.childAt(70, 70), behind);
    inert->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    overlay->updateInputRegion();
    EXPECT_EQ(page.childAt(120, 120), inert);
}

TEST_F(HelperViews, AXibViewBuildsItsLayoutOnceAndPinsIt) {
    int built = 0;
    // The builder holds a reference to the local counter, so the registration must not outlive
    // this test.
    Nib::registerNib(QStringLiteral("FieldPanel"), [&built](QObject* owner) -> QList<QObject*> {
        ++built;
        auto* content = new QWidget;
        auto* field = new QLineEdit(content);
        field->setGeometry(4, 4, 100, 24);
        // The cast holds because this builder is registered under FieldPanel's own name, so the
        // owner is the FieldPanel being loaded.
        static_cast<FieldPanel*>(owner)->field = field;
        // The content view comes first in the list; the plain object after it stands for the other
        // top-level objects a layout may have.
        return {content, new QObject};
    });

    FieldPanel* made = BaseXibView::make<FieldPanel>();
    ASSERT_NE(made->field, nullptr) << "outlets connected when made";
    EXPECT_EQ(made->nibName(), QStringLiteral("FieldPanel"));
    EXPECT_EQ(made->loads, 1);
    made->resize(240, 60);
    made->show();
    QApplication::processEvents();
    EXPECT_EQ(made->contentView()->geometry(), QRect(0, 0, 240, 60)) << "pinned to every edge";
    EXPECT_EQ(made->loads, 1) << "showing loads nothing more";
    delete made;

    // Made the other way (as a layout places a view): loaded when first polished, also once.
    FieldPanel placed;
    // A plain constructor leaves the layout unloaded, since a virtual call from a base constructor
    // would not reach FieldPanel's loadXib(). The first show does the loading.
    EXPECT_EQ(placed.field, nullptr);
    placed.show();
    EXPECT_NE(placed.field, nullptr);
    placed.hide();
    placed.show();
    EXPECT_EQ(placed.loads, 1);
    // One build for each of the two views, however often they were shown.
    EXPECT_EQ(built, 2);
    Nib::removeNib(QStringLiteral("FieldPanel"));
}

TEST_F(HelperViews, AViewWithoutItsLayoutStaysEmpty) {
    test::WarningCapture warnings;
    UnlaidPanel* panel = BaseXibView::make<UnlaidPanel>();
    EXPECT_EQ(panel->contentView(), nullptr);
    // The warning has to name the class, which is how a maintainer finds the layout that is
    // lacking.
    EXPECT_EQ(warnings.count(QStringLiteral("UnlaidPanel")), 1);
    panel->show();
    delete panel;

    // Here the name is registered, but the first object is no widget, so there is nothing to use
    // as the content view.
    Nib::registerNib(QStringLiteral("UnlaidPanel"), [](QObject*) -> QList<QObject*> { return {new QObject}; });
    UnlaidPanel* odd = BaseXibView::make<UnlaidPanel>();
    EXPECT_EQ(odd->contentView(), nullptr) << "a layout without a view first";
    delete odd;
    Nib::removeNib(QStringLiteral("UnlaidPanel"));
}

}  // namespace
}  // namespace kuldar

#include "HelperViewsTest.moc"
