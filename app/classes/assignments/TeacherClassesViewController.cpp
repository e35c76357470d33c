/*
 * Loads a signed-in teacher's class list and assignments, joins them into entries_, and draws them
 * as a column of class buttons beside a scrolling page for the chosen class. reload feeds show,
 * which replaces entries_, settles chosen_ and rebuilds both halves; chooseClass rebuilds the page
 * alone. Pages are thrown away and built again, while the message label and retry button are moved
 * from one to the next. loading_ blocks a second load and holds back page rebuilds. An assignment
 * row leads through openAssignment and a segue to the class's details, and both halves are redrawn
 * when that drawer is destroyed.
 */
#include "app/classes/assignments/TeacherClassesViewController.h"

#include "app/account/AccountManager.h"
#include "app/account/InstructorModel.h"
#include "app/analytics/Analytics.h"
#include "app/classes/assignments/ActivityClassDetailsViewController.h"
#include "app/classes/assignments/ClassAssignmentRow.h"
#include "app/classes/assignments/ClassLearnerChip.h"
#include "app/classes/assignments/TeacherClassButton.h"
#include "app/classes/assignments/TeacherClassesLook.h"
#include "app/content/classes/ClassContainerModel.h"
#include "app/content/classes/ClassStudentModel.h"
#include "app/content/ActivityManager.h"
#include "app/platform/Error.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Segue.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/bars/NavSectionLoginType.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/popups/factory/PopupFactory.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>

namespace kuldar {

namespace {

constexpr int margin = 16;
constexpr int learnerChipWidth = 220;

QLabel* textLabel(const QString& text, const QFont& font, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

SolidButton* pillButton(const QString& title, QWidget* parent) {
    auto* button = new SolidButton(parent);
    button->setTitle(title);
    button->setTitleFont(TrovFont::boldTrovFontOfSize(14));
    button->setTitleColor(QColor(Qt::white));
    button->setFillColor(QColor(TrovColor::quevBlue()));
    button->setContentEdgeInsets({0, 12, 0, 12});
    button->setFixedHeight(40);
    button->setCornerRadius(20);
    return button;
}

QScrollArea* scrollArea(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

// A count of one has its own string; other counts, zero included, go through the plural format
// with the locale's digits. One assignment and no learners give "1 assignment · 0 learners" in
// English.
QString classDetail(const TeacherClassesModel::Entry& entry) {
    const QLocale locale;
    const int given = int(entry.assignments.size());
    const int learners = int(entry.learners.size());
    const QString assignments = given == 1 ? localized(QStringLiteral("1 assignment"))
                                           : localizedFormat(QStringLiteral("%@ assignments"), {locale.toString(given)});
    const QString people = learners == 1 ? localized(QStringLiteral("1 learner"))
                                         : localizedFormat(QStringLiteral("%@ learners"), {locale.toString(learners)});
    return assignments + QStringLiteral(" · ") + people;
}

// Null both when nobody is signed in and when the account is of another kind, since dynamic_cast
// yields null for either. Callers have to check it before use.
const InstructorModel* signedInTeacher() { return dynamic_cast<const InstructorModel*>(AccountManager::sharedInstance().currentUser()); }

}  // namespace

// columnList_ starts without a parent and is owned by the column's scroll area once buildColumn
// hands it over. The row layout has to exist before buildColumn, which adds to it through
// layout(), and the column goes in ahead of detailArea_ so that it stands first.
TeacherClassesViewController::TeacherClassesViewController(QWidget* parent)
    : AppViewController(parent),
      columnList_(new QWidget),
      detailArea_(scrollArea(this)),
      message_(textLabel(QString(), TrovFont::regularTrovFontOfSize(17), this)),
      retryButton_(pillButton(localized(QStringLiteral("Try Again")), this)),
      websiteButton_(pillButton(localized(QStringLiteral("Manage on the Website")), this)) {
    setObjectName(sceneIdentifier);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    buildColumn();
    row->addWidget(detailArea_, 1);
    message_->setAlignment(Qt::AlignCenter);
    message_->hide();
    retryButton_->hide();
    connect(retryButton_, &SolidButton::clicked, this, &TeacherClassesViewController::reload);
    connect(websiteButton_, &SolidButton::clicked, this, &TeacherClassesViewController::openWebsite);
}

void TeacherClassesViewController::buildColumn() {
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("classesColumn"));
    column->setFixedWidth(columnWidth);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(margin, margin, margin / 2, margin);
    stack->setSpacing(margin);
    QScrollArea* list = scrollArea(column);
    list->setWidget(columnList_);
    columnList_->setAutoFillBackground(false);
    stack->addWidget(list, 1);
    stack->addWidget(websiteButton_);
    layout()->addWidget(column);
}

std::optional<QString> TeacherClassesViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::classList); }

void TeacherClassesViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    restyle();
}

// The section opens fresh: a teacher may have assigned or reviewed since.
void TeacherClassesViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    reload();
}

void TeacherClassesViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    restyle();
    rebuildColumn();
    rebuildDetail();
}

void TeacherClassesViewController::restyle() {
    TeacherClassesLook::paintGround(this);
    QPalette colours = message_->palette();
    colours.setColor(QPalette::WindowText, TeacherClassesLook::text());
    message_->setPalette(colours);
}

void TeacherClassesViewController::reload() {
    if (loading_) return;
    if (!signedInTeacher()) {
        show({}, {});
        return;
    }
    loading_ = true;
    startActivityWithText(*this, localized(QStringLiteral("Loading...")));
    // A cancelled load (a sign-out meanwhile) only ends the waiting.
    const auto failed = [this](const Error& error) {
        loading_ = false;
        stopActivity(*this);
        if (!Futures::isCancellation(error)) showFailure(error);
    };
    Futures::handleToEnd(
        AccountManager::sharedInstance().getClassList(), this,
        [this, failed] {
            // The assignments are asked for only after the class list has arrived. failed serves
            // both steps, so a failure in either one ends the waiting.
            Futures::handleToEnd(
                ActivityManager::sharedInstance().loadAssignments(true), this,
                [this](const ActivityAssignmentList& assignments) {
                    // This comes before show, because rebuildDetail returns at once while loading_
                    // is set and the new entries would not reach the page.
                    loading_ = false;
                    stopActivity(*this);
                    // The teacher is looked up again because the account may have changed while
                    // the calls ran; without one, or without a class list, show gets an empty
                    // list.
                    const InstructorModel* teacher = signedInTeacher();
                    const std::shared_ptr<ClassContainerModel> classes = teacher ? teacher->classList() : nullptr;
                    show(classes ? classes->results() : ClassList(), assignments);
                },
                failed);
        },
        failed);
}

// The choice is carried over by identifier, not position, and the identifier has to be read before
// entries_ is replaced. With classes A and B and B chosen, a new list C, A, B moves chosen_ from 1
// to 2; if B is gone it falls to 0, and with no classes to -1.
void TeacherClassesViewController::show(const ClassList& classes, const ActivityAssignmentList& assignments) {
    std::optional<QString> chosenId;
    if (chosen_ >= 0 && chosen_ < entries_.size()) chosenId = entries_[chosen_].schoolClass->identifier();
    entries_ = TeacherClassesModel::entries(classes, assignments);
    chosen_ = entries_.isEmpty() ? -1 : 0;
    for (int index = 0; index < entries_.size(); ++index)
        if (chosenId && entries_[index].schoolClass->identifier() == chosenId) chosen_ = index;
    rebuildColumn();
    rebuildDetail();
}

void TeacherClassesViewController::showFailure(const Error& error) {
    showError(*this, error);
    // Classes from an earlier load stay on the page; the message with the retry button is for a
    // teacher who has nothing to look at.
    if (entries_.isEmpty()) showMessage(localized(QStringLiteral("Your classes could not be loaded.")), true);
}

// Leaves the column's buttons in place, since this runs from the clicked signal of one of them and
// rebuildColumn deletes them at once.
void TeacherClassesViewController::chooseClass(int index) {
    if (index < 0 || index >= entries_.size()) return;
    chosen_ = index;
    if (index < classButtons_.size()) classButtons_[index]->setChecked(true);
    rebuildDetail();
}

void TeacherClassesViewController::rebuildColumn() {
    // A QWidget takes no second layout while one is set, so the old one goes first. Deleting a
    // layout leaves its widgets alive, so the buttons are deleted separately.
    delete columnList_->layout();
    qDeleteAll(classButtons_);
    classButtons_.clear();
    auto* stack = new QVBoxLayout(columnList_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    for (int index = 0; index < entries_.size(); ++index) {
        const TeacherClassesModel::Entry& entry = entries_[index];
        auto* button = new TeacherClassButton(entry.schoolClass->name(), classDetail(entry), columnList_);
        button->setChecked(index == chosen_);
        // The captured index stays right because show rebuilds the column whenever it replaces
        // entries_.
        connect(button, &TeacherClassButton::clicked, this, [this, index] { chooseClass(index); });
        classButtons_ << button;
        stack->addWidget(button);
    }
    stack->addStretch(1);
}

QWidget* TeacherClassesViewController::detailView() const { return detailArea_->widget(); }

void TeacherClassesViewController::showMessage(const QString& text, bool offerRetry) {
    takeDetail();
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(margin * 2, margin * 2, margin * 2, margin * 2);
    column->addStretch(1);
    message_->setText(text);
    column->addWidget(message_);
    message_->show();
    if (offerRetry) {
        column->addWidget(retryButton_, 0, Qt::AlignHCenter);
        retryButton_->show();
    }
    column->addStretch(1);
    detailArea_->setWidget(page);
}

// The message and the retry button outlive the pages that show them.
void TeacherClassesViewController::takeDetail() {
    QWidget* old = detailArea_->takeWidget();
    if (!old) return;
    // Moved out before the page is deleted, because a QWidget deletes its children with itself.
    for (QWidget* kept : {static_cast<QWidget*>(message_), static_cast<QWidget*>(retryButton_)}) {
        kept->setParent(this);
        kept->hide();
    }
    // The deletion waits for the event loop, so a click on the page's retry button that leads here
    // can finish first.
    old->deleteLater();
}

void TeacherClassesViewController::rebuildDetail() {
    // While a load runs the page stays as it is; show draws it from the new entries when the load
    // succeeds.
    if (loading_) return;
    if (chosen_ < 0 || chosen_ >= entries_.size()) {
        showMessage(localized(QStringLiteral("You have no classes yet. Classes and students are managed on the Kuldar Quev website.")),
                    false);
        return;
    }
    const TeacherClassesModel::Entry& entry = entries_[chosen_];
    takeDetail();
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(10);
    column->addWidget(textLabel(entry.schoolClass->name(), TrovFont::boldTitleTrovFontOfSize(26)));
    addAssignments(*column, entry);
    addLearners(*column, entry);
    column->addStretch(1);
    detailArea_->setWidget(page);
}

void TeacherClassesViewController::addAssignments(QVBoxLayout& column, const TeacherClassesModel::Entry& entry) {
    column.addSpacing(6);
    column.addWidget(textLabel(localized(QStringLiteral("Assignments")), TrovFont::boldTitleTrovFontOfSize(19)));
    if (entry.assignments.isEmpty()) {
        column.addWidget(textLabel(localized(QStringLiteral("Nothing is assigned to this class yet. Assign an activity from its details.")),
                                   TrovFont::regularTrovFontOfSize(15)));
        return;
    }
    for (int index = 0; index < entry.assignments.size(); ++index) {
        const TeacherClassesModel::ClassAssignment& given = entry.assignments[index];
        auto* row = new ClassAssignmentRow(given.assignment->activityName().value_or(QString()),
                                           TeacherClassesModel::summaryOf(*given.inClass),
                                           given.assignment->thumbnailUrl().value_or(QString()));
        connect(row, &ClassAssignmentRow::clicked, this, [this, index] { openAssignment(index); });
        column.addWidget(row);
    }
}

// As many chips to a line as the detail's width holds.
void TeacherClassesViewController::addLearners(QVBoxLayout& column, const TeacherClassesModel::Entry& entry) {
    column.addSpacing(10);
    column.addWidget(textLabel(localized(QStringLiteral("Learners")), TrovFont::boldTitleTrovFontOfSize(19)));
    if (entry.learners.isEmpty()) {
        column.addWidget(textLabel(localized(QStringLiteral("No learners are in this class yet.")),
                                   TrovFont::regularTrovFontOfSize(15)));
        return;
    }
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    const int perLine = learnersPerLine();
    shownPerLine_ = perLine;
    for (int index = 0; index < entry.learners.size(); ++index) {
        const std::shared_ptr<ClassStudentModel>& learner = entry.learners[index];
        grid->addWidget(new ClassLearnerChip(learner->username().value_or(QString()), learner->profilePictureUrl().value_or(QString())),
                        index / perLine, index % perLine);
    }
    for (int line = 0; line < perLine; ++line) grid->setColumnStretch(line, 1);
    column.addLayout(grid);
}

// Each chip is counted as 230 wide, its 220 plus the gap of 10, after both margins are taken off.
// A viewport 700 wide gives 668 / 230 = 2, and 722 is the first to give 3. The lower bound of 1
// keeps a very narrow window from giving 0, by which addLearners would divide.
int TeacherClassesViewController::learnersPerLine() const {
    return std::max(1, (detailArea_->viewport()->width() - 2 * margin) / (learnerChipWidth + 10));
}

// The learners are laid out for the width they had: a window made narrower or wider lays them out
// again, so that they neither run off the side nor leave half the line empty.
void TeacherClassesViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    // shownPerLine_ is 0 until learners are first laid out. The page is rebuilt only when the
    // count changes, so going from 700 to 721 wide leaves it alone.
    if (shownPerLine_ > 0 && learnersPerLine() != shownPerLine_) rebuildDetail();
}

// Both indexes are checked, so a call with nothing chosen or a position past the end does nothing.
// The sender carries inClass and the assignment on to prepareForSegue.
void TeacherClassesViewController::openAssignment(int index) {
    if (chosen_ < 0 || chosen_ >= entries_.size()) return;
    const TeacherClassesModel::Entry& entry = entries_[chosen_];
    if (index < 0 || index >= entry.assignments.size()) return;
    performSegue(classDetailsSegue, ActivityClassDetailsViewController::segueSender(entry.assignments[index].inClass, entry.assignments[index].assignment));
}

// The drawer's list works on the class object shown here; what it changes shows once it closes.
void TeacherClassesViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    AppViewController::prepareForSegue(segue, sender);
    if (segue.identifier() != classDetailsSegue) return;
    if (!ActivityClassDetailsViewController::prepareFromSegue(segue, sender, this)) return;
    // The redraw hangs on the destination's destruction, and passing this as the context drops the
    // connection if the controller goes first. No load is started here; the entries already held
    // are drawn again.
    connect(segue.destination(), &QObject::destroyed, this, [this] {
        rebuildColumn();
        rebuildDetail();
    });
}

void TeacherClassesViewController::assignmentCanceledForClass() { reload(); }

void TeacherClassesViewController::openWebsite() {
    if (auto* popup = PopupFactory::classesWebsitePopup(NavSectionLoginType::Teacher)) popup->showFromWindowAnimated(true);
}

}  // namespace kuldar
