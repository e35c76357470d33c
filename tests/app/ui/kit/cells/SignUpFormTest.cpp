/*
 * Builds four sign-up rows in one form, takes a picture of it and checks a few pixels against the
 * kit's colours, which shows that the rows are laid out and painted together. There is no fixture,
 * so the test installs its own main queue, resources, texts and layouts before making any row, and
 * takes the queue out again at the end.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/Screenshot.h"

#include "app/platform/StringTable.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/BorderedTextFieldView.h"
#include "app/ui/kit/cells/ButtonTableViewCell.h"
#include "app/ui/kit/cells/CircleView.h"
#include "app/ui/kit/cells/KitCellLayouts.h"
#include "app/ui/kit/cells/SeparatorTableViewCell.h"
#include "app/ui/kit/cells/SignatureTableViewCell.h"
#include "app/ui/kit/cells/TitleHeaderTableViewCell.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/Button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {
namespace {

// The rows of a sign-up form one below the other, as the accounts screens will list them, with
// the shipped fonts and texts.
TEST(SignUpForm, TheRowsTogether) {
    ManualQueue queue;
    MainQueue::install(&queue);
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    ResourceBundleLoader::loadNative({QStringLiteral("en")});
    KitCellLayouts::registerAll();

    QWidget form;
    form.resize(420, 440);
    // A plain white ground gives the corner check below a known colour to find outside the pill.
    form.setAutoFillBackground(true);
    form.setPalette(QPalette(Qt::white));
    auto* rows = new QVBoxLayout(&form);
    // Without margins or spacing the rows touch each other, and the stretch added last takes the
    // spare height so that they are not pulled apart.
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* header = ReusableCell::instantiateFromNib<TitleHeaderTableViewCell>();
    header->titleLabel()->setText(QStringLiteral("Parent consent"));
    header->messageLabel()->setText(QStringLiteral("Sign below to let your child use the app."));
    auto* signature = ReusableCell::instantiateFromNib<SignatureTableViewCell>();
    signature->lblMessage()->setText(QStringLiteral("Type your full name."));
    auto* submit = ReusableCell::instantiateFromNib<ButtonTableViewCell>();
    submit->submitButton()->setTitle(QStringLiteral("Submit"));
    submit->updateButtonContainerView(true);
    // The list needs one common pointer type, hence the casts. Adding a row to the layout makes it
    // a child of the form, which deletes it.
    for (QWidget* row : {static_cast<QWidget*>(header), static_cast<QWidget*>(signature),
                         static_cast<QWidget*>(ReusableCell::instantiateFromNib<SeparatorTableViewCell>()),
                         static_cast<QWidget*>(submit)})
        rows->addWidget(row);
    rows->addStretch();

    const QImage shot = test::screenshot(form, QStringLiteral("sign-up-form"));
    // Read after the picture was taken, so the positions are those it was laid out with. A
    // geometry is relative to the parent; adding the row's position turns it into the form's
    // coordinates.
    const QRect field = signature->textFieldView()->geometry().translated(signature->pos());
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {field.center().x(), field.top()}), TrovColor::quevAzure(), 24))
        << "the bordered field";
    // The colour is sampled 30 points in from the left at mid-height, clear of the rounded end,
    // while the corner one point in must still show the white form.
    const QRect container = submit->buttonContainerView()->geometry().translated(submit->pos());
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {container.left() + 30, container.center().y()}),
                                TrovColor::quevStudentLightBlue(), 16))
        << "the submit row's container";
    EXPECT_TRUE(test::colorNear(test::pixel(shot, container.topLeft() + QPoint(1, 1)), Qt::white, 24)) << "a pill";
    EXPECT_EQ(signature->textFieldView()->textField()->placeholderText(), QStringLiteral("Your Signature*"));

    // Work still queued runs while the form and its rows exist. The queue is a local object, so it
    // is uninstalled before it goes out of scope.
    queue.runUntilIdle();
    MainQueue::install(nullptr);
}

}  // namespace
}  // namespace kuldar
