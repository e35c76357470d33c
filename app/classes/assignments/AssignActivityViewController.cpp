/*
 * Shows a card of class buttons and keeps the identifiers of the chosen ones. The constructor
 * builds the widgets, while viewDidLoad starts with nothing chosen and fills the list, so classes
 * set earlier show up then. A tap comes back from the cell through classSelected, which changes
 * the choice, updates Assign and reloads the rows, so what a row shows follows the stored choice.
 * Assign hands that choice to the delegate together with the card; Cancel and the way out to the
 * web page dismiss it.
 */
#include "app/classes/assignments/AssignActivityViewController.h"

#include "app/account/AccountManager.h"
#include "app/account/InstructorModel.h"
#include "app/activities/detail/screen/AssignActivityDelegate.h"
#include "app/classes/assignments/AssignToClassCell.h"
#include "app/classes/assignments/ClassButtonColumn.h"
#include "app/platform/StringTable.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/alerts/ViewControllerAlerts.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QUrl>


namespace kuldar {

namespace {

// With the margins and spacings these make up the card's 180 points besides the classes
// (each class 50 and its 10 of spacing) that the activity details size it for.
constexpr int topMargin = 16;
// The fixed parts take 164 points: margins 16 + 8, four spacings of 6, the title's 28, Assign's 40
// and two links of 24. The other 16 of the 180 go to the list.
constexpr int bottomMargin = 8;
constexpr int spacing = 6;
constexpr int titleHeight = 28;
constexpr int assignHeight = 40;
constexpr int linkHeight = 24;
constexpr int buttonWidth = 200;

// The title is a string table key, translated here, so callers pass it untranslated. The parent
// owns the button.
Button* linkButton(QWidget* parent, const QString& name, const QString& title, const QColor& colour, double size) {
    auto* button = new Button(parent);
    button->setObjectName(name);
    button->setTitle(localized(title));
    button->setTitleColor(colour);
    button->setTitleFont(TrovFont::regularTrovFontOfSize(size));
    button->setFixedSize(buttonWidth, linkHeight);
    return button;
}

// The signed-in teacher's record; the account manager hands it out read-only, but the class
// list on it is this screen's to forget.
InstructorModel* currentTeacher() {
    // The cast gives null for a user who is not an instructor, so callers have to test the result.
    return const_cast<InstructorModel*>(dynamic_cast<const InstructorModel*>(AccountManager::sharedInstance().currentUser()));
}

}  // namespace

// Three classes ask for 3 × 60 + 180 = 360 points of height before the screen's limits apply. The
// 60 has to stay equal to itemHeight plus the row spacing, and the 180 has to follow the constants
// above.
QSize AssignActivityViewController::popupSize(const QSizeF& screenSize, int classCount) {
    return ClassButtonColumn::cardSize(screenSize, classCount, 60, 180);
}

AssignActivityViewController::AssignActivityViewController(QWidget* parent) : ModalViewController(parent) {
    setObjectName(sceneIdentifier);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, topMargin, 0, bottomMargin);
    column->setSpacing(spacing);
    titleLabel_ = new QLabel(localized(QStringLiteral("Assign to Classes")), this);
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    titleLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(18));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setFixedHeight(titleHeight);
    column->addWidget(titleLabel_);
    collectionView_ = new CollectionView(this);
    collectionView_->setObjectName(QStringLiteral("collectionView"));
    // The list alone has a stretch factor, so it takes the height the fixed parts leave: 360 - 164
    // = 196 points on a card for three classes.
    column->addWidget(collectionView_, 1);
    buildButtons(column);
}

// Runs after the list is added, as the layout places widgets in the order they come.
void AssignActivityViewController::buildButtons(QBoxLayout* column) {
    assignButton_ = new SolidButton(this);
    assignButton_->setObjectName(QStringLiteral("assignButton"));
    assignButton_->setTitle(localized(QStringLiteral("Assign")));
    assignButton_->setTitleColor(QColor(Qt::white));
    assignButton_->setTitleFont(TrovFont::boldTrovFontOfSize(17));
    assignButton_->setFillColor(QColor(TrovColor::quevGreen()));
    assignButton_->setFixedSize(buttonWidth, assignHeight);
    column->addWidget(assignButton_, 0, Qt::AlignHCenter);
    cancelButton_ = linkButton(this, QStringLiteral("cancelButton"), QStringLiteral("Cancel"), TrovColor::quevBlue(), 16);
    column->addWidget(cancelButton_, 0, Qt::AlignHCenter);
    createClassButton_ = linkButton(this, QStringLiteral("createClassButton"), QStringLiteral("Create a New Class"), TrovColor::quevMediumGray(), 14);
    column->addWidget(createClassButton_, 0, Qt::AlignHCenter);
    connect(assignButton_, &SolidButton::clicked, this, &AssignActivityViewController::applyTapped);
    connect(cancelButton_, &Button::clicked, this, &AssignActivityViewController::cancelTapped);
    // The handler wants the tapped control for the warning it shows, so the button is passed
    // along.
    connect(createClassButton_, &Button::clicked, this, [this] { createClassTapped(createClassButton_); });
}

// The colours are set by hand, so they are painted again when the traits change.
void AssignActivityViewController::traitCollectionDidChange(const TraitCollection& previous) {
    ModalViewController::traitCollectionDidChange(previous);
    ClassButtonColumn::paintCard(this, *collectionView_, titleLabel_);
}

void AssignActivityViewController::viewDidLoad() {
    ModalViewController::viewDidLoad();
    ViewLayer::of(this).setCornerRadius(cornerRadius);
    // Without clipping, the children would paint over the rounded corners.
    ViewLayer::of(this).setMasksToBounds(true);
    // Cleared before updateAssignButton, which reads the choice: the card opens with Assign
    // disabled.
    selectedClasses_.clear();
    ClassButtonColumn::setUp(*collectionView_, this, this);
    ClassButtonColumn::paintCard(this, *collectionView_, titleLabel_);
    updateAssignButton();
    collectionView_->reloadData();
}

// Before the view is loaded the classes are just stored; the reload in viewDidLoad shows them.
void AssignActivityViewController::setClassList(ClassList classes) {
    classList_ = std::move(classes);
    if (isViewLoaded()) collectionView_->reloadData();
}

// Toggles the class: tapping A, B and then A again leaves only B. A null class changes nothing.
void AssignActivityViewController::classSelected(const std::shared_ptr<ClassModel>& classModel) {
    if (!classModel) return;
    // Copied out before the reload: the argument refers to the cell's own pointer, which
    // configuring the cell again replaces.
    const QString identifier = classModel->identifier().value_or(QString());
    if (selectedClasses_.contains(identifier)) selectedClasses_.removeAll(identifier);
    else selectedClasses_.append(identifier);
    updateAssignButton();
    collectionView_->reloadData();
}

// A disabled button is drawn at half strength, so it reads as waiting for a class.
void AssignActivityViewController::updateAssignButton() {
    // Has to run after each change to the choice, since nothing else keeps the button in step with
    // it.
    const bool enabled = !selectedClasses_.isEmpty();
    assignButton_->setEnabled(enabled);
    ViewLayer::of(assignButton_).setOpacity(enabled ? 1.0 : 0.5);
}

// The card stays with its choice: the delegate closes it once the assignment is made.
void AssignActivityViewController::applyTapped() {
    // The disabled button keeps an empty choice from arriving by a click; a direct call is not
    // checked.
    if (delegate_) delegate_->classesSelected(selectedClasses_, this);
}

// The delegate hears nothing, so a cancelled choice assigns nothing.
void AssignActivityViewController::cancelTapped() { dismiss(true); }

// The next Assign loads the classes again, so a class made on the web page shows up.
void AssignActivityViewController::createClassTapped(QObject* sender) {
    // Forgotten before the address is looked up, so the list is dropped even when no address is
    // configured and the method ends there.
    if (InstructorModel* teacher = currentTeacher()) teacher->setClassList(nullptr);
    const std::optional<QString> address = ConfigManager::sharedInstance().createClassURLString();
    if (!address) return;
    // The warning's callback runs later, when the card may already be gone; the guarded pointer is
    // null by then.
    QPointer<AssignActivityViewController> self(this);
    showLeavingAppWarningWithURL(*this, QUrl(*address), sender, [self] {
        if (self) self->dismiss(true);
    });
}

int AssignActivityViewController::numberOfItemsInSection(CollectionView&, int) { return int(classList_.size()); }

CollectionViewCell* AssignActivityViewController::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<AssignToClassCell*>(collectionView.dequeueReusableCell(AssignToClassCell::reuseIdentifier, indexPath));
    // A row outside the list gets its cell back unconfigured, as at() must not be called with such
    // an index.
    if (!cell || indexPath.row < 0 || indexPath.row >= classList_.size()) return cell;
    const std::shared_ptr<ClassModel>& shown = classList_.at(indexPath.row);
    // The mark is worked out from the stored choice, so a reused cell does not keep another
    // class's state.
    const bool chosen = shown && selectedClasses_.contains(shown->identifier().value_or(QString()));
    cell->configureForClass(shown, this, chosen);
    return cell;
}

std::optional<QSizeF> AssignActivityViewController::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath&) {
    // Rows are 50 points high, which with the spacing of 10 makes the 60 that popupSize counts for
    // a class.
    return ClassButtonColumn::itemSize(collectionView, itemHeight);
}

std::optional<EdgeInsets> AssignActivityViewController::insetForSectionAtIndex(CollectionView&, int) { return ClassButtonColumn::sectionInset(); }

std::optional<double> AssignActivityViewController::minimumLineSpacingForSectionAtIndex(CollectionView&, int) { return ClassButtonColumn::rowSpacing; }

}  // namespace kuldar
