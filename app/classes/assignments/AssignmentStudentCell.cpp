/*
 * Builds the row's widgets once in the constructor and refills them whenever configureForStudent
 * is called, so one cell can serve many students in turn. That call first settles the background,
 * then the picture and name, and last picks the progress view or the status view from the
 * student's progress. Those two views share one rectangle at the trailing side, so showing either
 * means hiding the other. Positions come from layoutSubviews alone, and colours that depend on the
 * light or dark style pass through showCard, which also runs when the style changes.
 */
#include "app/classes/assignments/AssignmentStudentCell.h"

#include "app/browse/progress/ActivityProgressView.h"
#include "app/browse/lists/ContentCardImageLoader.h"
#include "app/classes/assignments/TeacherClassesLook.h"
#include "app/content/classes/ClassStudentModel.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/NamedColorRole.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTint.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QLabel>
#include <QLocale>
#include <QEvent>
#include <QRegion>

namespace kuldar {

namespace {

// The sizes below are fixed, so the name is the part that gives way when the row gets narrower.
constexpr int photoSide = 60;
constexpr int sideMargin = 10;
constexpr int spacing = 10;
constexpr int trailingWidth = 200;
// The percentage ends about where the status text does, clear of the card's rounded edge.
constexpr int percentTrailingInset = 20;
// Counted back from the trailing block: 200 - 20 - 45 puts the percentage at 135, and the bar ends
// 5 before it, which leaves the bar 130 wide.
constexpr int percentWidth = 45;
constexpr int barHeight = 6;
constexpr int markSide = 18;
constexpr int statusImageSide = 18;
constexpr double barCornerRadius = 2;

QLabel* label(QWidget* parent, const QString& name, double size) {
    auto* made = new QLabel(parent);
    made->setObjectName(name);
    made->setFont(TrovFont::regularTrovFontOfSize(size));
    return made;
}

// Starts from the label's own palette so that its other colour roles survive; the change takes
// effect only once the palette is set back.
void setTextColor(QLabel* label, const QColor& color) {
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    label->setPalette(colours);
}

}  // namespace

AssignmentStudentCell::AssignmentStudentCell(QWidget* parent) : CollectionViewCell(parent) {
    QWidget* content = contentView();
    // Creation order is stacking order for sibling widgets: both backgrounds are made first so
    // that the picture, name and trailing views lie over them.
    singleCardBGView_ = new QWidget(content);
    singleCardBGView_->setObjectName(QStringLiteral("singleCardBGView"));
    ViewQuadrilateral::makeRounded(singleCardBGView_);
    cardBG_ = new ImageView({}, content);
    cardBG_->setObjectName(QStringLiteral("cardBG"));
    profilePhoto_ = new ImageView({}, content);
    profilePhoto_->setObjectName(QStringLiteral("profilePhoto"));
    profilePhoto_->setContentMode(ImageView::ContentMode::ScaleToFill);
    studentName_ = label(content, QStringLiteral("studentName"), 17);
    // The name's colour is bound by its colour name instead of being set once as a fixed value,
    // unlike the progress and status texts, which get theirs through setTextColor.
    NamedColorRole::follow(studentName_, QPalette::WindowText, QStringLiteral("popupTitleColor"));
    approvedImaged_ = new ImageView(ImageColor::bundledImageNamed(QStringLiteral("checkMark")), content);
    approvedImaged_->setObjectName(QStringLiteral("approvedImaged"));
    approvedImaged_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    buildProgress();
    buildStatus();
    // No background name is set yet, so this gives the single card its colour and leaves cardBG
    // without a picture until configureForStudent runs.
    showCard();
}

// The row's card, white on the light list and dark grey on the dark one.
void AssignmentStudentCell::showCard() {
    const bool dark = ViewTraits::isDark(this);
    ViewQuadrilateral::setBackgroundColor(singleCardBGView_, TeacherClassesLook::card());
    // The dark picture is found by suffix: a background named "top" loads "top" in the light style
    // and "topDark" in the dark one. Each background piece therefore needs both pictures in the
    // bundle. Without a name the string stays empty and the image is cleared.
    const QString name = backgroundName_ ? *backgroundName_ + (dark ? QStringLiteral("Dark") : QString()) : QString();
    cardBG_->setImage(name.isEmpty() ? Image() : ImageColor::bundledImageNamed(name));
}

bool AssignmentStudentCell::event(QEvent* event) {
    // The style is read again inside showCard, so nothing about it has to be remembered here. The
    // event still goes on to the base class afterwards.
    if (ViewTraits::isTraitChange(event)) showCard();
    return CollectionViewCell::event(event);
}

void AssignmentStudentCell::buildProgress() {
    progressView_ = new QWidget(contentView());
    progressView_->setObjectName(QStringLiteral("progressView"));
    progressBar_ = new ActivityProgressView(progressView_);
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    progressLabel_ = label(progressView_, QStringLiteral("progressLabel"), 15);
    progressLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextColor(progressLabel_, TrovColor::quevBlue());
}

// Its frame is the same as the progress view's, so showProgress and showStatus each have to set
// the visibility of both.
void AssignmentStudentCell::buildStatus() {
    statusView_ = new QWidget(contentView());
    statusView_->setObjectName(QStringLiteral("statusView"));
    statusImage_ = new ImageView({}, statusView_);
    statusImage_->setObjectName(QStringLiteral("statusImage"));
    statusImage_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    statusLabel_ = label(statusView_, QStringLiteral("statusLabel"), 15);
}

// The picture shows through a circle a little inside its frame, whatever size the row gives it.
void AssignmentStudentCell::layoutSubviews() {
    const QRect bounds = contentView()->rect();
    singleCardBGView_->setGeometry(bounds);
    cardBG_->setGeometry(bounds);
    const int middle = bounds.height() / 2;
    profilePhoto_->setGeometry(sideMargin, middle - photoSide / 2, photoSide, photoSide);
    // 60 / 2 - 5 gives a radius of 25, so the mask is a circle 50 across that starts 5 in from the
    // picture's left and top. The mask uses the picture's own coordinates, not the row's.
    const int radius = photoSide / 2 - photoMaskInset;
    profilePhoto_->setMask(QRegion(photoSide / 2 - radius, photoSide / 2 - radius, 2 * radius, 2 * radius, QRegion::Ellipse));
    const int trailing = bounds.width() - sideMargin - trailingWidth;
    const int nameLeft = sideMargin + photoSide + spacing;
    // The name gets the row's width less 300: a row 400 wide leaves it 100, from x = 80 to 180.
    // Below 300 the result would be negative, so it is held at 0.
    studentName_->setGeometry(nameLeft, 0, std::max(0, trailing - nameLeft - spacing), bounds.height());
    // The mark sits on the circle's lower trailing edge, like a badge on the picture.
    const QRect photo = profilePhoto_->geometry();
    // QRect::right() is left + width - 1, here 10 + 60 - 1 = 69, so the mark starts at 69 - 5 - 18
    // + 4 = 50 and reaches slightly past the circle's edge. The 4 is that outward shift.
    approvedImaged_->setGeometry(photo.right() - photoMaskInset - markSide + 4, photo.bottom() - photoMaskInset - markSide + 4, markSide, markSide);
    approvedImaged_->raise();
    const QRect right(trailing, 0, trailingWidth, bounds.height());
    progressView_->setGeometry(right);
    const int percentLeft = trailingWidth - percentTrailingInset - percentWidth;
    progressBar_->setGeometry(0, middle - barHeight / 2, percentLeft - 5, barHeight);
    progressLabel_->setGeometry(percentLeft, 0, percentWidth, bounds.height());
    statusView_->setGeometry(right);
    statusImage_->setGeometry(0, middle - statusImageSide / 2, statusImageSide, statusImageSide);
    statusLabel_->setGeometry(statusImageSide + 6, 0, trailingWidth - statusImageSide - 6, bounds.height());
}

void AssignmentStudentCell::setProfileWithURL(const QString& address) {
    ContentCardImageLoader::loadImage(profilePhoto_, address, ImageColor::bundledImageNamed(photoPlaceholder), [] { return true; });
}

// The background is applied before the student is looked at, so a call with no student still
// updates the card and leaves the other contents as they were. A missing address or name is passed
// on as an empty string.
void AssignmentStudentCell::configureForStudent(const std::shared_ptr<ClassStudentModel>& student, const std::optional<QString>& background) {
    backgroundName_ = background;
    singleCardBGView_->setVisible(!background);
    cardBG_->setVisible(background.has_value());
    showCard();
    if (!student) return;
    setProfileWithURL(student->profilePictureUrl().value_or(QString()));
    studentName_->setText(student->username().value_or(QString()));
    // Hidden first because showProgress does not touch the mark; a cell that last showed an
    // approved student would otherwise keep it beside the bar.
    approvedImaged_->setVisible(false);
    // Exactly 100 counts as finished. At 99 the bar is shown and the approval is not consulted.
    if (student->progress() != 100) showProgress(student->progress());
    else showStatus(student->approved());
}

void AssignmentStudentCell::showProgress(qint64 progress) {
    progressView_->setVisible(true);
    statusView_->setVisible(false);
    progressBar_->setFillColor(TrovColor::quevBlue());
    progressBar_->setBarCornerRadius(barCornerRadius);
    // The bar takes a fraction and the label a whole number: 45 becomes 0.45 here and 45 in the
    // text. Converting to double first avoids an integer division, which would give 0 for anything
    // below 100.
    progressBar_->setPercentComplete(double(progress) / 100.0);
    progressLabel_->setText(localizedFormat(QStringLiteral("%@%%"), {QLocale().toString(progress)}));
}

void AssignmentStudentCell::showStatus(bool approved) {
    progressView_->setVisible(false);
    statusView_->setVisible(true);
    approvedImaged_->setVisible(approved);
    const QColor colour = approved ? QColor(TrovColor::quevGreen()) : QColor(TrovColor::quevYellow());
    const QString picture = approved ? QStringLiteral("check_white") : QStringLiteral("pending_review_small");
    // The picture is turned into a template and tinted with the colour the text gets below, so the
    // icon and its wording match.
    statusImage_->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(picture)));
    ViewTint::set(statusImage_, colour);
    statusLabel_->setText(localized(approved ? QStringLiteral("Approved") : QStringLiteral("Ready For Review")));
    setTextColor(statusLabel_, colour);
}

}  // namespace kuldar
