/*
 * Runs the card on which the user names a new program, picks its type and robots, and creates it
 * or cancels. createWithTitle() prepares the card and showFromViewController() sizes and presents
 * it. The two rows of the collection view report choices back through programTypeSelected() and
 * robotSelected(), which update the state that createButtonTapped() hands to the content manager.
 * Making the robot row again resets the chosen robots, so reloads are kept to the moments when
 * that is wanted. Create and Cancel share the finishing_ flag and both leave through finish(),
 * which gives the completion the program or null.
 */
#include "app/programs/NewProgramViewController.h"

#include "app/account/AccountManager.h"
#include "app/browse/filters/FilterProgramTypeCell.h"
#include "app/browse/filters/FilterRobotCell.h"
#include "app/content/ContentManager.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringTable.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/Window.h"
#include "app/programs/ProgramsLook.h"
#include "app/content/robots/RobotType.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/inputs/TextFieldPaddingView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

constexpr int fieldHeight = 40;
constexpr double cornerRadius = 4;
constexpr double namePadding = 6;

// A type without a dictionary row sorts by its own number, so the comparison still gives a
// consistent order for std::sort.
bool byDisplayOrder(int left, int right) {
    const RobotTypeDictionary* leftRow = RobotTypeDictionary::robotTypeDictionaryForType(left);
    const RobotTypeDictionary* rightRow = RobotTypeDictionary::robotTypeDictionaryForType(right);
    return (leftRow ? leftRow->displayOrder() : left) < (rightRow ? rightRow->displayOrder() : right);
}

}  // namespace

// Takes the card from the scene registry, or constructs it directly when the registry has none.
// The fields are filled in afterwards, so they must be set before viewDidLoad() reads the title
// and the cells read showVirtual_.
NewProgramViewController* NewProgramViewController::createWithTitle(const std::optional<QString>& title, bool showVirtual,
                                                                    Completion completion, bool suppressUpload) {
    auto* sheet = SceneRegistry::shared().instantiateAs<NewProgramViewController>(storyboardName, sceneIdentifier);
    if (!sheet) sheet = new NewProgramViewController;
    sheet->prefilledTitle_ = title;
    sheet->completionBlock_ = std::move(completion);
    sheet->suppressUpload_ = suppressUpload;
    sheet->setTransitioningDelegate(sheet);
    sheet->setModalPresentationStyle(PresentationStyle::Custom);
    sheet->programType_ = 0;
    sheet->showVirtual_ = showVirtual;
    return sheet;
}

// The controls are built here rather than in viewDidLoad(), which already uses the name field and
// the collection view.
NewProgramViewController::NewProgramViewController(QWidget* parent) : ModalViewController(parent) {
    setObjectName(sceneIdentifier);
    buildCard();
}

// Top to bottom: the name, the two rows of choices, Cancel and Create.
void NewProgramViewController::buildCard() {
    ProgramsLook::applyCardColors(this);
    setAutoFillBackground(true);
    ViewQuadrilateral::makeRounded(this, cornerRadius);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 12, 15, 10);
    layout->setSpacing(10);
    programNameField_ = new TextField(this);
    programNameField_->setObjectName(QStringLiteral("programNameField"));
    programNameField_->setFont(TrovFont::regularTrovFontOfSize(16));
    programNameField_->setFrame(false);
    programNameField_->setFixedHeight(fieldHeight);
    ViewQuadrilateral::makeRounded(programNameField_, cornerRadius);
    ViewQuadrilateral::makeBordered(programNameField_, 1, QColor(TrovColor::quevLightGrayBordered()));
    TextFieldPaddingView::addLeftPaddingViewWithWidth(programNameField_, namePadding);
    layout->addWidget(programNameField_);

    collectionView_ = new CollectionView(this);
    collectionView_->setObjectName(QStringLiteral("collectionView"));
    collectionView_->collectionViewLayout().setMinimumLineSpacing(0);
    // The stretch of 1 gives the rows the height left over by the fixed name field and the
    // buttons.
    layout->addWidget(collectionView_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    cancelButton_ = ProgramsLook::pillButton(localized(QStringLiteral("Cancel")), false, this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    createProgramButton_ = ProgramsLook::pillButton(localized(QStringLiteral("Create")), true, this);
    createProgramButton_->setObjectName(QStringLiteral("createProgramButton"));
    buttons->addWidget(cancelButton_, 1);
    buttons->addWidget(createProgramButton_, 1);
    layout->addLayout(buttons);
    connect(cancelButton_, &SolidButton::clicked, this, [this] { cancelButtonTapped(); });
    connect(createProgramButton_, &SolidButton::clicked, this, [this] { createButtonTapped(); });
    connect(programNameField_, &QLineEdit::returnPressed, this, [this] { textFieldShouldReturn(); });
}

void NewProgramViewController::viewDidLoad() {
    ModalViewController::viewDidLoad();
    if (prefilledTitle_) programNameField_->setText(*prefilledTitle_);
    else programNameField_->setAttributedPlaceholder(localized(QStringLiteral("Program Name")), QColor(Qt::lightGray));
    // The reload comes last because the cells it asks for are dequeued by the identifiers
    // registered here, and come from this object as data source.
    collectionView_->registerClass<FilterRobotCell>(FilterRobotCell::reuseIdentifier);
    collectionView_->registerClass<FilterProgramTypeCell>(FilterProgramTypeCell::reuseIdentifier);
    collectionView_->setDataSource(this);
    collectionView_->setDelegate(this);
    collectionView_->reloadData();
}

void NewProgramViewController::viewDidAppear(bool animated) {
    ModalViewController::viewDidAppear(animated);
    programNameField_->setFocus();
}

// The card's colours follow the window's style; a disabled grid's pictures do too.
void NewProgramViewController::traitCollectionDidChange(const TraitCollection& previous) {
    ModalViewController::traitCollectionDidChange(previous);
    ProgramsLook::applyCardColors(this);
    // Reloaded only in the virtual environment, where no robots are chosen. Otherwise robotCell()
    // would put the default robot back and lose the user's picks on a mere change of colours.
    if (virtualEnv_) collectionView_->reloadItemsAtIndexPaths({IndexPath{0, 1}});
}

// The width is measured against the key window, or the presenter when there is none, but the
// height always against the presenter. The size and the transition's settings are in place before
// present() is called.
void NewProgramViewController::showFromViewController(ViewController& presenter) {
    modalTransitioningDelegate_ = std::make_unique<ModalTransitioningDelegate>();
    modalTransitioningDelegate_->startingRect = QRect();
    modalTransitioningDelegate_->targetSize = QSize(0, 0);
    const Window* window = Macros::keyWindow();
    const int windowWidth = window ? window->width() : presenter.width();
    setPreferredContentSize(preferredContentSizeFor(windowWidth, presenter.height(), Macros::isMacCatalyst()));
    presenter.present(this, true);
}

// Nine tenths of the space, up to a cap, in whole pixels rounded down. Off the desktop a window
// 333 wide gives 299.7, so 299, while one 1000 wide gives 300; on the desktop the latter gives
// 400.
QSize NewProgramViewController::preferredContentSizeFor(int keyWindowWidth, int presentingHeight, bool desktop) {
    const double width = std::min<double>(desktop ? 400 : 300, 0.9 * keyWindowWidth);
    const double height = std::floor(std::min<double>(0.9 * presentingHeight, maximumHeight));
    return QSize(int(width), int(height));
}

// Three robots to a line, with the division rounding up: 7 types give (7 + 2) / 3 = 3 lines, so 3
// * 100 + 50 = 350. With no types only the 50 remains.
int NewProgramViewController::robotRowHeight() {
    const qsizetype types = RobotTypeDictionary::allValidTypes().size();
    return int((types + 2) / 3) * 100 + 50;
}

// The account may name a model the grid does not offer (or none at all): the grid's own row of
// its identifier then stands for it, else Kest, so that the sheet never holds a robot the user
// cannot see.
int NewProgramViewController::defaultRobotType(int latestRobotConnected) {
    const RobotTypeDictionary* row = RobotTypeDictionary::robotTypeDictionaryForType(latestRobotConnected);
    if (latestRobotConnected == RobotTypeNone || !row || !row->identifier()) return RobotTypeKest;
    const int offered = RobotTypeDictionary::robotTypeForIdentifier(*row->identifier());
    return RobotTypeDictionary::allValidTypes().contains(offered) ? offered : RobotTypeKest;
}

// The reverse of the mapping in programTypeSelected(): 1 is draw, 2 is text, and 0 or another
// number reads as block. Keep the two in step, as the type cell is configured from this name while
// the content manager gets the number.
QString NewProgramViewController::selectedProgramType() const {
    if (programType_ == 1) return QStringLiteral("draw");
    if (programType_ == 2) return QStringLiteral("text");
    return QStringLiteral("block");
}

// The reload makes the robot row again, and with it the choice of robots: empty in the virtual
// environment, the default robot outside it.
void NewProgramViewController::setVirtualEnv(bool virtualEnv) {
    virtualEnv_ = virtualEnv;
    collectionView_->reloadData();
}

// Sorted so that the robots come in display order, whatever order they were tapped in.
QList<int> NewProgramViewController::selectedRobotKeys() const {
    QList<int> types(selectedRobotKeys_.begin(), selectedRobotKeys_.end());
    std::sort(types.begin(), types.end(), byDisplayOrder);
    return types;
}

// A missing or unknown name leaves the type as it was.
void NewProgramViewController::programTypeSelected(const std::optional<QString>& programType, bool virtualEnv) {
    if (programType == QStringLiteral("draw")) programType_ = 1;
    else if (programType == QStringLiteral("block")) programType_ = 0;
    else if (programType == QStringLiteral("text")) programType_ = 2;
    // Only a real change goes through, since setVirtualEnv() reloads the rows and a mere change of
    // program type would otherwise undo the user's choice of robots.
    if (virtualEnv != virtualEnv_) setVirtualEnv(virtualEnv);
}

// An identifier two models share maps to the one the grid offers, so every robot can be toggled.
void NewProgramViewController::robotSelected(std::optional<int> identifier) {
    if (!identifier) return;
    const int type = RobotTypeDictionary::robotTypeForIdentifier(*identifier);
    if (type == RobotTypeNone) return;
    // A toggle, so selectedRobotKeys_ must start out equal to what the grid shows as chosen;
    // otherwise the first tap on a robot would do the opposite of what the user sees.
    if (selectedRobotKeys_.contains(type)) selectedRobotKeys_.remove(type);
    else selectedRobotKeys_.insert(type);
}

// Row 0 is the program type and row 1 the robots. The cell and size methods below rely on the same
// numbering.
int NewProgramViewController::numberOfItemsInSection(CollectionView&, int) { return 2; }

CollectionViewCell* NewProgramViewController::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    return indexPath.row == 0 ? programTypeCell(collectionView, indexPath) : robotCell(collectionView, indexPath);
}

std::optional<QSizeF> NewProgramViewController::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    return QSizeF(collectionView.width(), indexPath.row == 0 ? programTypeRowHeight : robotRowHeight());
}

// Configured from the current fields, so a reload shows the type and environment already picked.
// The cell reports new picks to this object as its delegate.
CollectionViewCell* NewProgramViewController::programTypeCell(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<FilterProgramTypeCell*>(collectionView.dequeueReusableCell(FilterProgramTypeCell::reuseIdentifier, indexPath));
    if (!cell) return nullptr;
    cell->setDelegate(this);
    cell->setShowsVirtualBot(showVirtual_);
    cell->setVirtualEnv(virtualEnv_);
    cell->configureForProgramTypeSelected(selectedProgramType(), localized(QStringLiteral("Choose Program Type")), false);
    return cell;
}

// The sheet's robots are reset to what the grid shows each time the row is made again, so that
// the program gets exactly the robots the user sees chosen.
CollectionViewCell* NewProgramViewController::robotCell(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<FilterRobotCell*>(collectionView.dequeueReusableCell(FilterRobotCell::reuseIdentifier, indexPath));
    if (!cell) return nullptr;
    cell->setRobotDelegateId(this);
    const int type = defaultRobotType(AccountManager::sharedInstance().latestRobotConnected());
    selectedRobotKeys_.clear();
    if (!virtualEnv_) selectedRobotKeys_.insert(type);
    // The dictionary row is used without a null test, so each type defaultRobotType() can return,
    // Kest included, must have one.
    cell->configureForNewProgramDefaultRobot(RobotTypeDictionary::robotTypeDictionaryForType(type)->identifier(),
                                             localized(QStringLiteral("Choose Compatible Robots")), !virtualEnv_);
    return cell;
}

// The virtual environment always gives the one Zuno record, asked for with the flag set, and
// ignores the chosen keys. Otherwise there is one record for each chosen type, and none if the
// user has switched them all off.
RobotModelList NewProgramViewController::chosenRobots() const {
    if (virtualEnv_) return {RobotModelRecord::modelForForRobotType(RobotTypeZuno, true)};
    RobotModelList robots;
    for (int type : selectedRobotKeys()) robots.append(RobotModelRecord::modelForForRobotType(type));
    return robots;
}

// A second press while the first is under way makes nothing more. Should the store refuse the
// program, the card stays open with the user's name and choices, and says so.
void NewProgramViewController::createButtonTapped() {
    if (finishing_) return;
    finishing_ = true;
    // A content manager set on the card takes precedence over the shared one.
    ContentManager& manager = contentManager_ ? *contentManager_ : ContentManager::sharedInstance();
    Futures::handleToEnd(
        manager.createNewProgramWithTitle(programNameField_->text(), programType_, chosenRobots(), suppressUpload_, virtualEnv_), this,
        [this](const ProgramModelPtr& program) { finish(program); },
        [this](const Error& error) {
            // Cleared only on failure, so that both buttons work again; after a success it stays
            // set, and later presses do nothing while the card closes.
            finishing_ = false;
            showError(*this, error);
        });
}

// Does nothing while a creation is under way, so the completion cannot be told null for a program
// that is still being made.
void NewProgramViewController::cancelButtonTapped() {
    if (finishing_) return;
    finishing_ = true;
    finish(nullptr);
}

// Return only takes the focus from the name field; it does not create the program. The connection
// in buildCard() ignores the result.
bool NewProgramViewController::textFieldShouldReturn() {
    programNameField_->clearFocus();
    return false;
}

void NewProgramViewController::finish(const ProgramModelPtr& program) {
    // Taken out of the member before use, so the completion runs at most once even if finish() is
    // entered again. The member is then cleared explicitly, because a moved-from std::function may
    // still hold something.
    Completion completion = std::move(completionBlock_);
    completionBlock_ = {};
    // A card that is not on screen has no dismissal to wait for, so the completion runs at once.
    if (!isPresented()) {
        if (completion) completion(program);
        return;
    }
    // The closure captures the completion and the program but not this, so it does not depend on
    // the card still existing when the dismissal ends.
    dismiss(true, [completion, program] {
        if (completion) completion(program);
    });
}

}  // namespace kuldar
