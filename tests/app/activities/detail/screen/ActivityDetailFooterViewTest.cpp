// The footer takes the pointer only on its buttons, nested rows and footers included; the rest
// goes on to the list beneath.
#include "app/activities/detail/screen/ActivityDetailFooterView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWheelEvent>

namespace kuldar {
namespace {

// Plays the list under the footer. It only counts what reaches it, so a test can tell an event
// handed on once from one dropped or handed on twice.
class WheelCounter : public QWidget {
public:
    using QWidget::QWidget;
    int wheels = 0;
    int presses = 0;

protected:
    void wheelEvent(QWheelEvent*) override { ++wheels; }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

TEST(ActivityDetailFooterViewTest, OnlyButtonsTakeThePointer) {
    QWidget window;
    window.resize(400, 200);
    WheelCounter list(&window);
    list.setGeometry(0, 0, 400, 200);
    ActivityDetailFooterView footer(&window);
    footer.setGeometry(0, 140, 400, 60);
    // The buttons and rows are freed by their parents, so only the stack widgets need names that
    // outlive this setup.
    auto* direct = new QPushButton(&footer);
    direct->setGeometry(10, 10, 100, 40);
    auto* row = new QWidget(&footer);
    row->setGeometry(150, 0, 120, 60);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* inRow = new QPushButton(row);
    rowLayout->addWidget(inRow);
    auto* nested = new ActivityDetailFooterView(&footer);
    nested->setGeometry(300, 0, 100, 60);
    auto* inNested = new QPushButton(nested);
    inNested->setGeometry(10, 10, 50, 40);
    window.show();
    footer.setPassThroughTarget(&list);
    // Set after show(), because showing the window runs the row's layout, which stretches the
    // button over the whole row. In the footer's coordinates the button now covers x 170 to 250
    // and y 10 to 50, so (180, 20) hits it and (155, 5) hits only the row around it.
    inRow->setGeometry(20, 10, 80, 40);

    const struct {
        QPoint at;
        QWidget* expected;
    } cases[] = {
        {{20, 20}, direct}, {{120, 20}, nullptr}, {{180, 20}, inRow}, {{155, 5}, nullptr}, {{320, 20}, inNested}, {{380, 55}, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(footer.hitTest(c.at), c.expected) << c.at.x() << "," << c.at.y();

    // Between the direct button, which ends at x 110, and the row, which starts at 150. Both
    // events go straight to the footer, so the list's counts can rise only if the footer passes
    // them on.
    const QPoint empty(120, 20);
    QWheelEvent wheel(empty, footer.mapToGlobal(QPointF(empty)), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&footer, &wheel);
    QMouseEvent press(QEvent::MouseButtonPress, empty, footer.mapToGlobal(QPointF(empty)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&footer, &press);
    EXPECT_EQ(list.wheels, 1);
    EXPECT_EQ(list.presses, 1);
}

}  // namespace
}  // namespace kuldar
