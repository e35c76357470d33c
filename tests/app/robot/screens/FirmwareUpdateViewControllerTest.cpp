// The firmware update screen, offscreen on virtual time.
#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/support/Screenshot.h"

#include "app/platform/PresentationStack.h"
#include "app/robot/screens/FirmwareFillView.h"
#include "app/robot/screens/FirmwareUpdateHints.h"
#include "app/robot/screens/FirmwareUpdateViewController.h"
#include "app/ui/kit/base/TrovColor.h"

#include <QLabel>

#include <deque>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace kuldar;
using namespace kuldar::test;

namespace {

class FirmwareScreen : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        root = new ViewController;
        show(root, QSize(1024, 768));
    }
    void TearDown() override {
        window->presentations().finishRunningTransition();
        ScreensFixture::TearDown();
    }

    QList<ViewController*> presented() const { return window->presentations().presentedControllers(); }
    // The colour at a point of the fill panel, as the window shows it.
    QColor fillAt(FirmwareUpdateViewController& screen, const QImage& shot, double share) {
        FirmwareFillView* fill = screen.fillView();
        const QPoint at = fill->mapTo(window.get(), QPoint(fill->width() / 2, int(fill->height() * share)));
        return pixel(shot, at);
    }

    QPointer<ViewController> root;
};

const QColor blue = TrovColor::quevBlue().toQColor();

// Right after loading: the fill empty, 0 per cent, the first fact; then full and half full.
TEST_F(FirmwareScreen, FillsFromTheBottomWithTheProgress) {
    auto* screen = FirmwareUpdateViewController::createAndPresentFromViewController(root);
    settle();
    ASSERT_EQ(presented(), QList<ViewController*>{screen});
    EXPECT_EQ(screen->geometry(), window->rect()) << "it covers the whole window";
    EXPECT_EQ(screen->titleLabel()->text(), "Firmware Update");
    EXPECT_EQ(screen->hintTitleLabel()->text(), "Did you know?");
    EXPECT_EQ(screen->hintMessageLabel()->text(), screen->hintMessages().at(0));
    EXPECT_EQ(screen->progressLabel()->text(), "0%");
    QImage shot = screenshot(*window, "firmware-update-screen-start");
    EXPECT_FALSE(colorNear(fillAt(*screen, shot, 0.98), blue));

    screen->updateProgress(0.5);
    shot = screenshot(*window, "firmware-update-screen-half");
    EXPECT_EQ(screen->progressLabel()->text(), "50%");
    EXPECT_TRUE(colorNear(fillAt(*screen, shot, 0.75), blue));
    EXPECT_TRUE(colorNear(fillAt(*screen, shot, 0.98), blue));
    EXPECT_FALSE(colorNear(fillAt(*screen, shot, 0.25), blue));

    screen->updateProgress(1.0);
    shot = screenshot(*window, "firmware-update-screen-full");
    EXPECT_EQ(screen->progressLabel()->text(), "100%");
    EXPECT_TRUE(colorNear(fillAt(*screen, shot, 0.02), blue));
    EXPECT_EQ(FirmwareFillView::filledRect(QRectF(0, 0, 100, 200), 0.25), QRectF(0, 150, 100, 50));
}

// A new percentage redraws only the label's part of the panel; the fill there must meet the fill
// beside it in one straight edge, not a step at the label's sides.
TEST_F(FirmwareScreen, TheFillEdgeStaysStraightWhenOnlyThePercentageRedraws) {
    auto* screen = FirmwareUpdateViewController::createAndPresentFromViewController(root);
    settle();
    screen->updateProgress(0.25);
    FirmwareFillView* fill = screen->fillView();
    QImage panel(fill->size(), QImage::Format_ARGB32);
    fill->render(&panel);
    const QRect label = screen->progressLabel()->geometry();
    ASSERT_GT(label.left(), 0) << "the label stands inside the panel";
    fill->render(&panel, label.topLeft(), QRegion(label));
    // Left of the centred percentage, inside the label's part; and in the panel's margin.
    const int inside = label.left() + 2;
    for (int y = 0; y < fill->height(); ++y)
        ASSERT_EQ(panel.pixel(inside, y), panel.pixel(0, y)) << "row " << y;
}

TEST_F(FirmwareScreen, ThePercentageIsTheLocalesWholePercent) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(FirmwareUpdateViewController::percentText(0.42, english), "42%");
    EXPECT_EQ(FirmwareUpdateViewController::percentText(0.005, english), "1%");
    EXPECT_EQ(FirmwareUpdateViewController::percentText(0.999, english), "100%");
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    EXPECT_EQ(FirmwareUpdateViewController::percentText(0.42, arabic), arabic.toString(42) + arabic.percent());
}

// Six facts of computing's history, each from "In" and a year; the third exactly as told.
TEST_F(FirmwareScreen, TheFacts) {
    const QStringList facts = FirmwareUpdateHints::hintMessages();
    ASSERT_EQ(facts.size(), 6);
    EXPECT_EQ(facts.at(2), "In 1936 the Russians made a computer that ran on water.");
    const QStringList years{"1840", "1898", "1936", "1956", "1962", "1995"};
    for (int at = 0; at < facts.size(); ++at) EXPECT_TRUE(facts.at(at).startsWith("In " + years.at(at))) << facts.at(at).toStdString();
}

// Every 8 s another fact than the one before, drawn again while the draw repeats it; the timer
// runs only while the screen is up.
TEST_F(FirmwareScreen, EveryEightSecondsADifferentFact) {
    std::deque<unsigned> draws{0, 0, 4, 4, 4, 1, 5};
    auto* screen = new FirmwareUpdateViewController([&draws](unsigned bound) {
        EXPECT_EQ(bound, 6U);
        const unsigned drawn = draws.front();
        draws.pop_front();
        return drawn;
    });
    screen->setModalPresentationStyle(PresentationStyle::FullWindow);
    root->present(screen, false);
    settle();
    EXPECT_EQ(screen->hintIndex(), 0U);
    advance(7.9);
    EXPECT_EQ(screen->hintIndex(), 0U);
    advance(0.1);
    EXPECT_EQ(screen->hintIndex(), 4U) << "the repeated 0 was drawn again";
    EXPECT_EQ(screen->hintMessageLabel()->text(), screen->hintMessages().at(4));
    advance(8);
    EXPECT_EQ(screen->hintIndex(), 1U);
    advance(8);
    EXPECT_EQ(screen->hintIndex(), 5U);
    EXPECT_TRUE(draws.empty());

    root->dismiss(false);
    settle();
    EXPECT_TRUE(presented().isEmpty());
}

// Over a screen already presented, it goes on top of the topmost one.
TEST_F(FirmwareScreen, PresentedOnTopOfWhatIsPresented) {
    auto* first = new ViewController;
    first->setModalPresentationStyle(PresentationStyle::FullWindow);
    first->setDefinesPresentationContext(true);
    root->present(first, false);
    settle();
    auto* screen = FirmwareUpdateViewController::createAndPresentFromViewController(root);
    settle();
    EXPECT_EQ(presented(), (QList<ViewController*>{first, screen}));
    EXPECT_EQ(screen->presentingViewController(), first);
    EXPECT_FALSE(first->definesPresentationContext());
    EXPECT_EQ(FirmwareUpdateViewController::createAndPresentFromViewController(nullptr), nullptr);
}

}  // namespace
