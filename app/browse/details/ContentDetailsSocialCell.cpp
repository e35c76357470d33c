/*
 * Builds the progress row of an activity and fills it for a challenge or for one learner's work.
 * The builder registered with Nib creates the widgets, records them in Outlets and hands those to
 * the cell, so outlets must be in place before a configure call can show anything. Each configure
 * call then chooses between the progress bar and the finished status, and sets the activity code.
 * As a cell may be configured again, these calls set the visibility of all three areas and leave
 * none as the last item had it.
 */
#include "app/browse/details/ContentDetailsSocialCell.h"

#include "app/browse/details/DetailCellLook.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/browse/progress/ActivityProgressView.h"
#include "app/browse/details/ActivityCodeView.h"
#include "app/content/classes/ClassStudentModel.h"
#include "app/content/ActivityModel.h"
#include "app/content/records/ContentModel.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewTint.h"

#include <QBoxLayout>
#include <QLocale>
#include <QTextEdit>

namespace kuldar {

namespace {

constexpr int statusIconSide = 22;
constexpr int barHeight = 6;

QLabel* label(QWidget* parent, const char* name, const QFont& font) {
    auto* made = new QLabel(parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setFont(font);
    return made;
}

// Records the widgets in outlets as it makes them and returns the container for the caller's row.
// Their Qt parents own them; outlets only points at them.
QWidget* progressArea(QWidget* card, ContentDetailsSocialCell::Outlets& outlets) {
    outlets.progressContainer = new QWidget(card);
    outlets.progressContainer->setObjectName(QStringLiteral("progressContainer"));
    auto* column = new QVBoxLayout(outlets.progressContainer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    outlets.progressLabel = label(outlets.progressContainer, "progressLabel", TrovFont::mediumTrovFontOfSize(16));
    outlets.activityProgressView = new ActivityProgressView(outlets.progressContainer);
    outlets.activityProgressView->setObjectName(QStringLiteral("activityProgressView"));
    outlets.activityProgressView->setFixedHeight(barHeight);
    column->addWidget(outlets.progressLabel);
    column->addWidget(outlets.activityProgressView);
    return outlets.progressContainer;
}

QWidget* statusArea(QWidget* card, ContentDetailsSocialCell::Outlets& outlets) {
    outlets.statusContainer = new QWidget(card);
    outlets.statusContainer->setObjectName(QStringLiteral("statusContainer"));
    auto* row = new QHBoxLayout(outlets.statusContainer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Made a template image so that its colour can come from the tint showStatus sets, one picture
    // serving every status.
    outlets.statusImageView = new ImageView(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("check_white"))),
                                            outlets.statusContainer);
    outlets.statusImageView->setObjectName(QStringLiteral("statusImageView"));
    outlets.statusImageView->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    outlets.statusImageView->setFixedSize(statusIconSide, statusIconSide);
    outlets.statusLabel = label(outlets.statusContainer, "statusLabel", TrovFont::boldTitleTrovFontOfSize(16));
    row->addWidget(outlets.statusImageView);
    row->addWidget(outlets.statusLabel);
    row->addStretch();
    return outlets.statusContainer;
}

QList<QObject*> socialCell(QObject*) {
    auto* cell = new ContentDetailsSocialCell;
    QWidget* card = DetailCellLook::addCard(cell);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(DetailCellLook::sideMargin, 10, DetailCellLook::sideMargin, 10);
    row->setSpacing(16);
    ContentDetailsSocialCell::Outlets outlets;
    // Progress and status have equal stretch, but the configure calls show just one of them, and a
    // hidden widget takes no room in a Qt layout. The visible one therefore gets the free width,
    // and the code keeps its own width at the end.
    row->addWidget(progressArea(card, outlets), 1, Qt::AlignVCenter);
    row->addWidget(statusArea(card, outlets), 1, Qt::AlignVCenter);
    outlets.activityCodeContainer = BaseXibView::make<ActivityCodeView>(card);
    outlets.activityCodeContainer->setObjectName(QStringLiteral("activityCodeContainer"));
    row->addWidget(outlets.activityCodeContainer, 0, Qt::AlignVCenter);
    // The outlets go in before awakeFromNib, so that the widgets can already be reached when it
    // runs.
    cell->setOutlets(outlets);
    cell->awakeFromNib();
    return {cell};
}

// Accepts null because a cell made straight from its constructor has no outlets until setOutlets
// is called.
void setHiddenView(QWidget* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

}  // namespace

void ContentDetailsSocialCell::registerNib() { Nib::registerNib(nibName, socialCell); }

ContentDetailsSocialCell* ContentDetailsSocialCell::instantiateFromNib() {
    const std::optional<Nib> nib = Nib::nibWithNibName(nibName);
    const QList<QObject*> objects = nib ? nib->instantiateWithOwner(nullptr) : QList<QObject*>{};
    // Also null when the layout yields no objects or its first object is of another type, so
    // callers must check the result.
    return objects.isEmpty() ? nullptr : qobject_cast<ContentDetailsSocialCell*>(objects.first());
}

ContentDetailsSocialCell::ContentDetailsSocialCell(QWidget* parent) : ContentDetailBaseCollectionViewCell(parent) {}

// Copies the pointers only; the widgets stay owned by their parents and must live as long as the
// cell uses them.
void ContentDetailsSocialCell::setOutlets(const Outlets& outlets) { outlets_ = outlets; }

void ContentDetailsSocialCell::configureForChallenge(const std::shared_ptr<ChallengeModel>& challenge) {
    challenge_ = challenge;
    activity_ = challenge ? challenge->publicActivity() : nullptr;
    // Hidden first and shown again by showStatus, so a reused cell can't keep the check of an
    // earlier, finished challenge.
    setHiddenView(outlets_.statusContainer, true);
    if (!challenge) {
        setHiddenView(outlets_.progressContainer, true);
    } else if (challenge->progression() == complete) {
        setHiddenView(outlets_.progressContainer, true);
        showStatus(challenge->statusString(), challenge->statusColor());
    } else {
        showProgress(challenge->progression());
    }
    layoutSubviews();
    // The public activity's code by the rule of every other place it shows: from its details
    // once they are in, else from the entry the list gave.
    const std::shared_ptr<ActivityModel> details = challenge ? challenge->activity() : nullptr;
    // Without a public activity the code is empty, even if the challenge has details. The raw
    // pointers passed here stay valid for the call because details and activity_ hold the objects;
    // details may be null.
    showActivityCode(!activity_ ? QString() : ActivityModel::activityCodeOf({details.get(), activity_.get()}));
}

void ContentDetailsSocialCell::configureForContent(const std::shared_ptr<ContentModel>& content,
                                                   const std::shared_ptr<ClassStudentModel>& student) {
    content_ = content;
    student_ = student;
    // Clears and hides the code that an earlier challenge may have left in a reused cell.
    showActivityCode(QString());
    setHiddenView(outlets_.statusContainer, true);
    // No student counts as 0 progress, which takes the early return below; that is why student can
    // be used without a null check after it.
    const qint64 progress = student ? student->progress() : 0;
    if (progress != complete) {
        showProgress(progress);
        return;
    }
    setHiddenView(outlets_.progressContainer, true);
    const bool approved = student->approved();
    showStatus(localized(approved ? QStringLiteral("Approved") : QStringLiteral("In Review")),
               approved ? TrovColor::quevGreen() : TrovColor::quevYellow());
}

void ContentDetailsSocialCell::showProgress(qint64 progression) {
    setHiddenView(outlets_.progressContainer, false);
    if (ActivityProgressView* bar = outlets_.activityProgressView) {
        // The bar takes a fraction, so a progression of 45 is passed as 0.45.
        bar->setPercentComplete(double(progression) / 100.0);
        bar->setFillColor(TrovColor::quevBlue());
        bar->setBarCornerRadius(barCornerRadius);
    }
    if (QLabel* label = outlets_.progressLabel) {
        // The doubled percent sign stands for a literal one, and the number is written in the
        // default locale's digits: 45 gives "45% Done" in English.
        label->setText(localizedFormat(QStringLiteral("%@%% Done"), {QLocale().toString(progression)}));
        DetailCellLook::setTextColour(label);
    }
}

// Shows the status area but doesn't touch the progress area, so callers hide that one themselves
// first.
void ContentDetailsSocialCell::showStatus(const QString& text, const QColor& colour) {
    setHiddenView(outlets_.statusContainer, false);
    if (outlets_.statusLabel) {
        outlets_.statusLabel->setText(text);
        DetailCellLook::setTextColour(outlets_.statusLabel);
    }
    // The status colour goes to the check alone; the text isn't given it.
    if (outlets_.statusImageView) ViewTint::set(outlets_.statusImageView, colour);
}

void ContentDetailsSocialCell::showActivityCode(const QString& code) {
    ActivityCodeView* view = outlets_.activityCodeContainer;
    if (!view) return;
    // An empty code hides the view, and the text below is still replaced, so no earlier code stays
    // behind in it.
    view->setHidden(code.isEmpty());
    if (view->codeTextView()) view->codeTextView()->setPlainText(code);
}

}  // namespace kuldar
