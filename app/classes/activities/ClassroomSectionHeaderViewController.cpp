/*
 * Builds the banner's widgets and layouts in the constructor and fills in what depends on the
 * session when the view loads. The section title and the camera check are read once, in
 * viewDidLoad, so they must be set before that; changing them later has no effect on the labels or
 * the QR part. Clicks run from the buttons through the two tapped methods to the delegate, if
 * there is one. Corner rounding is applied on resizing.
 */
#include "app/classes/activities/ClassroomSectionHeaderViewController.h"

#include "app/account/AccountManager.h"
#include "app/foundation/core/Profile.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/CircleView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>

namespace kuldar {

namespace {

// Half of this is 24, which is activityCodeCornerRadius, so rounding turns the 48 by 48
// activity-code button into a circle. Change the two together.
constexpr int buttonSide = 48;

QLabel* whiteLabel(QWidget* parent, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    QPalette palette = label->palette();
    // A QLabel draws its text in the palette's WindowText colour, so the text turns white without
    // a style sheet.
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

Button* roundButton(const QString& image, QWidget* parent) {
    auto* button = new Button(parent);
    button->setImage(ImageColor::bundledImageNamed(image));
    button->setFixedSize(buttonSide, buttonSide);
    ViewQuadrilateral::setBackgroundColor(button, QColor(Qt::white));
    return button;
}

}  // namespace

ClassroomSectionHeaderViewController::ClassroomSectionHeaderViewController(QWidget* parent) : ViewController(parent) {
    helloBannerBackground_ = new QWidget(this);
    ViewQuadrilateral::setBackgroundColor(helloBannerBackground_, QColor(TrovColor::quevStudentPurple()));
    helloBannerLabel_ = whiteLabel(helloBannerBackground_, TrovFont::boldTitleTrovFontOfSize(24));
    // The greeting without a user's name.
    helloBannerLabel_->setText(Macros::trovString(QStringLiteral("Hello!")));
    headerLabel_ = whiteLabel(helloBannerBackground_, TrovFont::boldTitleTrovFontOfSize(18));
    activityCodeButton_ = roundButton(QStringLiteral("activityCode"), helloBannerBackground_);
    qrView_ = new CircleView(helloBannerBackground_);
    qrView_->setFixedSize(buttonSide, buttonSide);
    ViewQuadrilateral::setBackgroundColor(qrView_, QColor(Qt::white));
    // The button is a child of the circle and covers it from corner to corner by fixed geometry,
    // not through a layout. Hiding the circle therefore hides the button too.
    qrButton_ = new Button(qrView_);
    qrButton_->setImage(ImageColor::bundledImageNamed(QStringLiteral("qrCode")));
    qrButton_->setGeometry(0, 0, buttonSide, buttonSide);

    auto* texts = new QVBoxLayout;
    texts->addWidget(helloBannerLabel_);
    texts->addWidget(headerLabel_);
    auto* row = new QHBoxLayout(helloBannerBackground_);
    row->setContentsMargins(20, 12, 20, 12);
    // The texts have the only stretch in the row, so they take the spare width and push the two
    // fixed-size buttons to the far end.
    row->addLayout(texts, 1);
    row->addWidget(activityCodeButton_);
    row->addSpacing(12);
    row->addWidget(qrView_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(helloBannerBackground_);

    connect(activityCodeButton_, &QAbstractButton::clicked, this, &ClassroomSectionHeaderViewController::activityCodeTapped);
    connect(qrButton_, &QAbstractButton::clicked, this, &ClassroomSectionHeaderViewController::qrButtonTapped);
}

// This getter and the two below are defined here because the header only forward-declares their
// types, and turning a QPointer into a plain pointer needs the complete type.
Button* ClassroomSectionHeaderViewController::activityCodeButton() const { return activityCodeButton_; }

Button* ClassroomSectionHeaderViewController::qrButton() const { return qrButton_; }

CircleView* ClassroomSectionHeaderViewController::qrView() const { return qrView_; }

void ClassroomSectionHeaderViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    headerLabel_->setText(sectionTitle.value_or(QString()));
    fillGreeting();
    activityCodeButton_->setTitle(QString());
    // The injected check wins when one is set; an empty std::function falls back to the
    // application's own answer.
    const bool camera = isCameraAPIAvailable_ ? isCameraAPIAvailable_() : Macros::isCameraAPIAvailable();
    qrView_->setHidden(!camera);
}

// Without a signed-in user the greeting keeps its plain text.
void ClassroomSectionHeaderViewController::fillGreeting() {
    const QString format = Macros::trovString(
        QStringLiteral("Hello, %@!"),
        QStringLiteral("Banner text that welcomes the student when they enter their digital class. Their user name will populate the <name> section."));
    const Profile* user = AccountManager::sharedInstance().currentUser();
    // Returning here leaves the greeting that the constructor set.
    if (format.isEmpty() || !user) return;
    // A record without names would leave "Hello,  !": the user name stands in.
    QString name = user->fullName().value_or(QString()).trimmed();
    if (name.isEmpty()) name = user->displayName().value_or(QString());
    // The format is const and replace works in place, hence the copy. With the name "Sam", "Hello,
    // %@!" becomes "Hello, Sam!".
    helloBannerLabel_->setText(QString(format).replace(QStringLiteral("%@"), name));
}

// The corners are rounded from here alone, so they are set when the view gets its first size and
// again whenever that size changes.
void ClassroomSectionHeaderViewController::resizeEvent(QResizeEvent* event) {
    ViewController::resizeEvent(event);
    ViewQuadrilateral::makeRounded(helloBannerBackground_, bannerCornerRadius);
    ViewQuadrilateral::makeRounded(activityCodeButton_, activityCodeCornerRadius);
}

void ClassroomSectionHeaderViewController::activityCodeTapped() {
    // The weak delegate is read once into a local, so the pointer tested is the one called.
    // Without a delegate the tap does nothing.
    if (ClassroomSectionHeaderViewControllerDelegate* target = delegate_.get()) target->didTapAtActivityCodeButton();
}

void ClassroomSectionHeaderViewController::qrButtonTapped() {
    if (ClassroomSectionHeaderViewControllerDelegate* target = delegate_.get()) target->didTapAtQRButton();
}

}  // namespace kuldar
