/*
 * Builds a footer row with a Cancel and an Upload button and turns each click into its own
 * delegate call. The cell does nothing else on a click, so cancelling and uploading are up to the
 * delegate.
 */
#include "app/activities/steps/StepUploadButtonFooterCell.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>

namespace kuldar {

namespace {

// Gives both buttons the same font, corners and height, so that they differ only in title and
// colours. The width is a minimum, which lets a longer translated title widen its button.
SolidButton* footerButton(const QString& title, const QColor& fill, const QColor& text, QWidget* parent) {
    auto* button = new SolidButton(parent);
    button->setTitle(title);
    button->setTitleFont(TrovFont::mediumTrovFontOfSize(15));
    button->setFillColor(fill);
    button->setTitleColor(text);
    button->setCornerRadius(4);
    button->setFixedHeight(36);
    button->setMinimumWidth(110);
    return button;
}

}  // namespace

StepUploadButtonFooterCell::StepUploadButtonFooterCell(QWidget* parent)
    : StepBaseCollectionViewCell(parent),
      cancelButton_(footerButton(Macros::trovString(QStringLiteral("Cancel")), QColor(TrovColor::quevLightGray()),
                                 QColor(TrovColor::quevBlack()), backgroundCardView())),
      uploadButton_(footerButton(Macros::trovString(QStringLiteral("Upload")), QColor(TrovColor::quevBlue()), QColor(Qt::white),
                                 backgroundCardView())) {
    auto* row = new QHBoxLayout;
    // The stretch takes the spare width and so pushes both buttons to the right edge.
    row->addStretch(1);
    row->addWidget(cancelButton_);
    row->addWidget(uploadButton_);
    cardLayout()->addLayout(row);
    ViewQuadrilateral::maskBottomLeftRightDefaultCornerRadius(backgroundCardView());
    // The delegate is looked up at each click, not when connecting, so one set or replaced later
    // is the one called, and with none the click does nothing.
    connect(uploadButton_, &QAbstractButton::clicked, this, [this] {
        if (StepUploadButtonFooterDelegate* target = delegate_.get()) target->stepButtonFooterDidTapUpload();
    });
    connect(cancelButton_, &QAbstractButton::clicked, this, [this] {
        if (StepUploadButtonFooterDelegate* target = delegate_.get()) target->stepButtonFooterDidTapCancel();
    });
}

}  // namespace kuldar
