#include "app/programs/NewProgramViewController.h"

#include "app/content/ContentManager.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"
#include "app/programs/ProgramsLook.h"
#include "app/shell/ui/ViewControllerHud.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/Label.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/inputs/TextFieldPaddingView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kuldar {

namespace {

constexpr int titleLimit = 60;
constexpr int fieldHeight = 40;
constexpr int rowSpacing = 12;

}  // namespace

// Neither flag changes this sheet: it has no virtual-world choice and stores every program alike.
NewProgramViewController* NewProgramViewController::createWithTitle(const QString& title, bool, Completion completion, bool) {
    auto* sheet = SceneRegistry::shared().instantiateAs<NewProgramViewController>(storyboardName, sceneIdentifier);
    if (!sheet) sheet = new NewProgramViewController;
    sheet->setProgramTitle(title);
    sheet->completion_ = std::move(completion);
    return sheet;
}

NewProgramViewController::NewProgramViewController(QWidget* parent) : AppViewController(parent) {
    setObjectName(sceneIdentifier);
    ProgramsLook::applyCardColors(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
    auto* heading = new Label(localized(QStringLiteral("New Program")), this);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setFont(TrovFont::boldTitleTrovFontOfSize(20));
    layout->addWidget(heading);

    titleField_ = new TextField(this);
    titleField_->setObjectName(QStringLiteral("titleField"));
    titleField_->setFont(TrovFont::regularTrovFontOfSize(16));
    titleField_->setFrame(false);
    titleField_->setPlaceholderText(localized(QStringLiteral("Program Name")));
    titleField_->setMaxLength(titleLimit);
    titleField_->setFixedHeight(fieldHeight);
    titleField_->setClearButtonMode(TextField::ViewMode::WhileEditing);
    titleField_->setTintColor(QColor(TrovColor::quevStudentLightBlue()));
    ViewQuadrilateral::makeRounded(titleField_, ViewQuadrilateral::defaultCornerRadius);
    ViewQuadrilateral::makeBordered(titleField_, 1, QColor(TrovColor::quevLightGrayBordered()));
    TextFieldPaddingView::addLeftPaddingView(titleField_);
    layout->addWidget(titleField_);

    auto* typeRow = new QHBoxLayout;
    typeRow->setSpacing(rowSpacing);
    types_ = new QButtonGroup(this);
    for (int type = 0; type < programTypeCount; ++type) {
        SolidButton* button = ProgramsLook::pillButton(programTypeName(type), false, this);
        button->setObjectName(QStringLiteral("programType%1").arg(type));
        button->setCheckable(true);
        types_->addButton(button, type);
        typeRow->addWidget(button, 1);
    }
    connect(types_, &QButtonGroup::idClicked, this, [this](int type) { setProgramType(type); });
    layout->addLayout(typeRow);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(rowSpacing);
    SolidButton* cancelButton = ProgramsLook::pillButton(localized(QStringLiteral("Cancel")), false, this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    SolidButton* createButton = ProgramsLook::pillButton(localized(QStringLiteral("Create")), true, this);
    createButton->setObjectName(QStringLiteral("createButton"));
    buttons->addWidget(cancelButton, 1);
    buttons->addWidget(createButton, 1);
    layout->addLayout(buttons);
    connect(cancelButton, &SolidButton::clicked, this, [this] { cancel(); });
    connect(createButton, &SolidButton::clicked, this, [this] { create(); });
    connect(titleField_, &QLineEdit::returnPressed, this, [this] { create(); });
    setProgramType(0);
}

QString NewProgramViewController::programTypeName(int type) {
    switch (type) {
    case 0: return localized(QStringLiteral("Blocks"));
    case 1: return localized(QStringLiteral("Draw"));
    case 2: return localized(QStringLiteral("Text"));
    default: return {};
    }
}

void NewProgramViewController::showFromViewController(ViewController& presenter, QWidget* sender) {
    setModalPresentationStyle(PresentationStyle::Popover);
    setPreferredContentSize(QSize(380, 240));
    setPopoverSource(sender ? sender : &presenter);
    presenter.present(this, true);
    titleField_->setFocus();
}

void NewProgramViewController::setProgramType(int type) {
    programType_ = type;
    if (QAbstractButton* button = types_->button(type)) button->setChecked(true);
    showProgramType();
}

// The chosen canvas is the filled pill, as a segmented choice shows its selection.
void NewProgramViewController::showProgramType() {
    for (QAbstractButton* button : types_->buttons())
        if (auto* pill = qobject_cast<SolidButton*>(button)) ProgramsLook::setPillFilled(pill, types_->id(button) == programType_);
}

QString NewProgramViewController::programTitle() const { return titleField_->text().trimmed(); }

void NewProgramViewController::setProgramTitle(const QString& title) { titleField_->setText(title); }

// The program is the user's from the start: it is stored before the canvas opens, so that the
// canvas's saves have a program to go into.
void NewProgramViewController::create() {
    const QString title = programTitle().isEmpty() ? localized(QStringLiteral("My Program")) : programTitle();
    ProgramModelPtr program = ProgramModel::initWithTitle(title, programType_, false);
    ObjectStore* store = store_ ? store_ : ContentManager::sharedInstance().store();
    if (!store) {
        showError(*this, Error(QStringLiteral("NewProgramViewController"), 0, localized(QStringLiteral("This program could not be saved."))));
        return;
    }
    try {
        store->write([&] { program = std::dynamic_pointer_cast<ProgramModel>(store->addOrUpdate(program)); });
    } catch (const Error& error) {
        showError(*this, error);
        return;
    }
    finish(program);
}

void NewProgramViewController::cancel() { finish(nullptr); }

// The card's colours follow the window's light or dark style.
void NewProgramViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    ProgramsLook::applyCardColors(this);
}

void NewProgramViewController::finish(const ProgramModelPtr& program) {
    Completion completion = std::move(completion_);
    completion_ = {};
    if (!isPresented()) {
        if (completion) completion(program);
        return;
    }
    dismiss(true, [completion, program] {
        if (completion) completion(program);
    });
}

}  // namespace kuldar
