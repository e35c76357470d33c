/*
 * Builds the kit's table and collection cells from their registered layouts and checks their taps,
 * colours, texts and shapes. Most cells come from ReusableCell::instantiateFromNib, which needs
 * the layouts registered in SetUp. Taps are simulated mouse clicks counted by a shared delegate,
 * and shapes are checked both on the ViewLayer and in pixels of a screenshot. The last test
 * follows a nested card through several turns of the event loop to show that its first picture is
 * already final.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/Screenshot.h"

#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/BorderedTextFieldView.h"
#include "app/ui/kit/cells/ButtonCell.h"
#include "app/ui/kit/cells/ButtonTableViewCell.h"
#include "app/ui/kit/cells/CircleView.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/cells/KitCellLayouts.h"
#include "app/ui/kit/cells/SeparatorTableViewCell.h"
#include "app/ui/kit/cells/SignatureTableViewCell.h"
#include "app/ui/kit/cells/TitleHeaderTableViewCell.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace kuldar {
namespace {

class Cells : public test::ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        // An empty string table makes texts show their English keys, whatever an earlier test has
        // loaded. Registering the layouts for each test matters as well, since one test removes a
        // layout.
        Resources::setStrings(StringTable());
        KitCellLayouts::registerAll();
    }
};

// One receiver for the three delegate interfaces. It keeps the pressed button cells themselves, so
// a test can check which cell reported the tap, and only counts the other two kinds.
struct Taps : public QObject,
              public ButtonCellDelegate,
              public ButtonTableViewCellDelegate,
              public TitleHeaderTableViewCellDelegate {
    QList<ButtonCell*> pressed;
    int submits = 0;
    int backs = 0;
    void buttonPressed(ButtonCell* cell) override { pressed.append(cell); }
    void didTapAtSubmitButton() override { ++submits; }
    void didTapAtBackButton() override { ++backs; }
};

TEST_F(Cells, EachRowIsNamedAfterItsClass) {
    EXPECT_EQ(ButtonTableViewCell::identifier(), QStringLiteral("ButtonTableViewCell"));
    EXPECT_EQ(SignatureTableViewCell::identifier(), QStringLiteral("SignatureTableViewCell"));
    EXPECT_EQ(SeparatorTableViewCell::identifier(), QStringLiteral("SeparatorTableViewCell"));
    EXPECT_EQ(TitleHeaderTableViewCell::identifier(), QStringLiteral("TitleHeaderTableViewCell"));
    ASSERT_TRUE(ButtonTableViewCell::nib());
    EXPECT_EQ(ButtonTableViewCell::nib()->name(), QStringLiteral("ButtonTableViewCell"));
    // Cells are made from their meta-object alone, as a table would do it, and the result must be
    // of that class or derive from it.
    for (const QMetaObject* cell : {&ButtonTableViewCell::staticMetaObject, &SignatureTableViewCell::staticMetaObject,
                                    &SeparatorTableViewCell::staticMetaObject, &TitleHeaderTableViewCell::staticMetaObject,
                                    &ButtonCell::staticMetaObject}) {
        std::unique_ptr<ReusableCell> made(ReusableCell::instantiateFromNib(*cell));
        ASSERT_TRUE(made) << cell->className();
        EXPECT_TRUE(made->metaObject()->inherits(cell)) << cell->className();
    }
    // With its layout gone the class has no nib, and making a cell gives null instead of an empty
    // cell.
    Nib::removeNib(QStringLiteral("SeparatorTableViewCell"));
    EXPECT_FALSE(SeparatorTableViewCell::nib());
    EXPECT_EQ(ReusableCell::instantiateFromNib<SeparatorTableViewCell>(), nullptr);
}

TEST_F(Cells, TheButtonCellIsAPillAtEveryHeight) {
    std::unique_ptr<ButtonCell> cell(ReusableCell::instantiateFromNib<ButtonCell>());
    ASSERT_TRUE(cell && cell->button());
    cell->show();  // a hidden view is laid out when it is shown
    for (const int height : {30, 44, 50}) {
        cell->resize(140, height);
        EXPECT_EQ(cell->button()->height(), height);
        // The radius has to follow each resize: 30 gives 15, 44 gives 22 and 50 gives 25. A radius
        // set once when the cell is made would fit only one of these heights.
        EXPECT_EQ(ViewLayer::of(cell->button()).cornerRadius(), height / 2.0) << height;
    }
    Taps taps;
    cell->setDelegate(&taps);
    QTest::mouseClick(cell->button(), Qt::LeftButton);
    EXPECT_EQ(taps.pressed, QList<ButtonCell*>{cell.get()});
}

TEST_F(Cells, TheSubmitRowsContainerShowsWhetherTheFormMaySend) {
    std::unique_ptr<ButtonTableViewCell> cell(ReusableCell::instantiateFromNib<ButtonTableViewCell>());
    ASSERT_TRUE(cell && cell->submitButton() && cell->buttonContainerView());
    EXPECT_EQ(cell->submitButton()->titleAlignment(), Qt::AlignCenter);
    // Both states are set in turn on the same cell, so the grey must replace the blue and not just
    // be the colour it starts with.
    cell->updateButtonContainerView(true);
    EXPECT_EQ(ViewQuadrilateral::backgroundColor(cell->buttonContainerView()), QColor(TrovColor::quevStudentLightBlue()));
    cell->updateButtonContainerView(false);
    EXPECT_EQ(ViewQuadrilateral::backgroundColor(cell->buttonContainerView()), QColor(TrovColor::quevGray()));
}

// Taps reach a delegate while there is one; without one, or once it is gone, nothing happens.
TEST_F(Cells, TapsWithoutADelegateDoNothing) {
    std::unique_ptr<ButtonTableViewCell> submit(ReusableCell::instantiateFromNib<ButtonTableViewCell>());
    std::unique_ptr<TitleHeaderTableViewCell> header(ReusableCell::instantiateFromNib<TitleHeaderTableViewCell>());
    // No delegate is set yet; the check is that these clicks return at all.
    QTest::mouseClick(submit->submitButton(), Qt::LeftButton);
    QTest::mouseClick(header->backButton(), Qt::LeftButton);

    auto taps = std::make_unique<Taps>();
    submit->setDelegate(taps.get());
    header->setDelegate(taps.get());
    QTest::mouseClick(submit->submitButton(), Qt::LeftButton);
    QTest::mouseClick(header->backButton(), Qt::LeftButton);
    EXPECT_EQ(taps->submits, 1);
    EXPECT_EQ(taps->backs, 1);

    // The cells outlive their delegate here. The counters are gone with it, so what is checked is
    // that the header reads null and that the clicks below do not reach the destroyed object.
    taps.reset();
    EXPECT_EQ(header->delegate(), nullptr);
    QTest::mouseClick(submit->submitButton(), Qt::LeftButton);
    QTest::mouseClick(header->backButton(), Qt::LeftButton);
}

TEST_F(Cells, TheHeadersBackArrowTakesTheButtonsTint) {
    std::unique_ptr<TitleHeaderTableViewCell> header(ReusableCell::instantiateFromNib<TitleHeaderTableViewCell>());
    const Image image = header->backButton()->imageForState(Button::Normal);
    ASSERT_FALSE(image.isNull());
    // A template image lends only its shape and is drawn in the tint. The pixels must still be
    // those of the shared back image, so just the rendering mode differs.
    EXPECT_EQ(image.renderingMode(), Image::RenderingMode::AlwaysTemplate);
    EXPECT_EQ(image.pixels(), ImageColor::backImage().pixels());
}

TEST_F(Cells, TheSignaturePlaceholder) {
    std::unique_ptr<SignatureTableViewCell> cell(ReusableCell::instantiateFromNib<SignatureTableViewCell>());
    TextField* field = cell->textFieldView()->textField();
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Your Signature*")) << "a table without the text shows the English";
    EXPECT_EQ(field->placeholderColor(), QColor(TrovColor::quevPlaceholderText()));

    QTemporaryDir folder;
    QFile table(folder.filePath(QStringLiteral("de.json")));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write(R"({"Your Signature*": "Deine Unterschrift*"})");
    // Closing writes out what QFile still holds in its buffer; otherwise fromFile() could read an
    // empty table.
    table.close();
    Resources::setStrings(StringTable::fromFile(table.fileName()));
    // A second cell is made after the strings are replaced, since the placeholder is looked up
    // while a cell is built.
    std::unique_ptr<SignatureTableViewCell> translated(ReusableCell::instantiateFromNib<SignatureTableViewCell>());
    EXPECT_EQ(translated->textFieldView()->textField()->placeholderText(), QStringLiteral("Deine Unterschrift*"));
}

TEST_F(Cells, TheBorderedFieldHasAnAzureFrameAndNoBackground) {
    QWidget page;
    makeWhitePage(page, {300, 70});
    auto* view = BaseXibView::make<BorderedTextFieldView>(&page);
    view->setGeometry(10, 10, 280, 50);
    ASSERT_TRUE(view->textField());
    const ViewLayer& layer = ViewLayer::of(view);
    EXPECT_EQ(layer.borderWidth(), 2);
    EXPECT_EQ(layer.borderColor(), QColor(TrovColor::quevAzure()));
    EXPECT_EQ(layer.cornerRadius(), 6);
    EXPECT_EQ(ViewQuadrilateral::backgroundColor(view), QColor(Qt::transparent));
    view->textField()->setText(QStringLiteral("Ada Lovelace"));
    const QImage shot = test::screenshot(page, QStringLiteral("bordered-text-field"));
    // The view starts at y = 10 with a border 2 wide, so y = 11 lies in the frame's second row,
    // and x = 150 is far from the round corners.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {150, 11}), TrovColor::quevAzure(), 24)) << "the border";
    // Two points inside the frame, as the typed text might cover one of them; it is enough that
    // the white page shows at either.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {150, 35}), Qt::white, 24) ||
                test::colorNear(test::pixel(shot, {280, 35}), Qt::white, 8))
        << "the page shows through";
    // The view's own corner pixel lies outside the curve of radius 6, so it shows the page and not
    // the frame.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {10, 10}), Qt::white, 24)) << "the corner is round";
}

TEST_F(Cells, ACircleViewIsRoundedToHalfItsHeight) {
    QWidget page;
    makeWhitePage(page, {200, 60});
    auto* circle = new CircleView(&page);
    ViewQuadrilateral::setBackgroundColor(circle, QColor(TrovColor::quevStudentLightBlue()));
    circle->setGeometry(10, 10, 120, 40);
    const QImage shot = test::screenshot(page, QStringLiteral("circle-view"));
    EXPECT_EQ(ViewLayer::of(circle).cornerRadius(), 20);
    EXPECT_TRUE(ViewLayer::of(circle).masksToBounds());
    // With radius 20 the point one pixel in from the view's corner is cut away, while (70, 30),
    // the middle of the 120 by 40 view, keeps the fill.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {11, 11}), Qt::white, 16));
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {70, 30}), TrovColor::quevStudentLightBlue(), 16));
    circle->resize(120, 60);
    // The screenshot is needed for its drawing, not for its picture: the radius is taken from the
    // height while drawing, so 60 becomes 30 only after this.
    test::screenshot(page, QStringLiteral("circle-view-taller"));
    EXPECT_EQ(ViewLayer::of(circle).cornerRadius(), 30) << "taken again each time it draws";
}

// A colour that counts how often it is painted and, as a text cut to its width would, asks for
// fewer lines once it is wide.
class CountedPaint : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;
    // The height asked for depends on the current width: 40 below 150 and 20 from there on. A
    // layout that widens the view can thus make its own result out of date and need another pass.
    QSize sizeHint() const override { return {40, width() < 150 ? 40 : 20}; }

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::blue);
    }
    // Tells the layouts around it that the size hint may have changed; without this they would go
    // on using the height asked for at the old width.
    void resizeEvent(QResizeEvent*) override { updateGeometry(); }
};

// A card of widgets laid out inside laid-out widgets, under a layer, is laid out whole when its
// cell is shown: the turns of the event loop after the first paint draw it from its kept picture.
TEST_F(Cells, AShownCellIsLaidOutWholeBeforeItIsDrawn) {
    QWidget page;
    makeWhitePage(page, {200, 160});
    auto* cell = new CollectionViewCell(&page);
    cell->setGeometry(0, 0, 200, 160);
    auto* card = new QWidget(cell->contentView());
    card->setGeometry(10, 10, 180, 140);
    ViewQuadrilateral::setBackgroundColor(card, QColor(0, 128, 0));
    // The shadow puts the card under a layer, whose kept picture is what later paints are meant to
    // reuse.
    ViewQuadrilateral::addDropShadow(card, 0.5);
    auto* column = new QVBoxLayout(card);
    auto* footer = new QWidget(card);
    // The stretch pushes the footer to the bottom, so a late change of the footer's height would
    // move it and show up in the pictures compared below.
    column->addStretch();
    column->addWidget(footer);
    auto* lines = new QVBoxLayout(footer);
    auto* row = new QWidget(footer);
    lines->addWidget(row);
    auto* line = new QHBoxLayout(row);
    auto* swatch = new CountedPaint(row);
    line->addWidget(swatch);
    // The cell is hidden while the page is shown and shown on its own afterwards, so that its
    // layout has to be finished by its own showing and not by the page's.
    cell->hide();
    page.show();
    cell->show();
    const QImage shown = test::screenshot(page, "cell-laid-out-whole");
    // Taken after the first picture, so it includes all painting needed to get there. Each later
    // grab draws the page again, yet must add nothing to the count.
    const int paints = swatch->paints;
    EXPECT_GT(paints, 0);
    for (int turn = 0; turn < 3; ++turn) {
        settle();
        // Compared pixel for pixel: a layout step put off to a later turn would shift something
        // and fail here.
        EXPECT_EQ(page.grab().toImage(), shown) << "turn " << turn;
    }
    EXPECT_EQ(swatch->paints, paints) << "nothing moved: the kept picture is drawn";
}

}  // namespace
}  // namespace kuldar
