#include "app/programs/NewProgramViewController.h"

#include "app/content/ContentManager.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"
#include "app/shell/ui/ViewControllerHud.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kuldar {

namespace {

constexpr int titleLimit = 60;

QPushButton* choice(const QString& title, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setCheckable(true);
    button->setMinimumHeight(36);
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #0085CA; border-radius: 4px; color: #0085CA; padding: 4px 12px; }"
                                         "QPushButton:checked { background: #0085CA; color: white; }"));
    return button;
}

}  // namespace

NewProgramViewController* NewProgramViewController::createWithTitle(const QString& title, bool showVirtual, Completion completion,
                                                                     bool) {
    auto* sheet = SceneRegistry::shared().instantiateAs<NewProgramViewController>(storyboardName, sceneIdentifier);
    if (!sheet) sheet = new NewProgramViewController;
    sheet->setProgramTitle(title);
    sheet->completion_ = std::move(completion);
    sheet->showVirtual_ = showVirtual;
    sheet->setProgramType(0);
    return sheet;
}

NewProgramViewController::NewProgramViewController(QWidget* parent) : AppViewController(parent) {
    setObjectName(sceneIdentifier);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    auto* heading = new QLabel(localized(QStringLiteral("New Program")), this);
    heading->setFont(TrovFont::boldTitleTrovFontOfSize(20));
    layout->addWidget(heading);
    titleField_ = new QLineEdit(this);
    titleField_->setPlaceholderText(localized(QStringLiteral("Program Name")));
    titleField_->setMaxLength(titleLimit);
    titleField_->setMinimumHeight(36);
    layout->addWidget(titleField_);
    auto* typeRow = new QHBoxLayout;
    types_ = new QButtonGroup(this);
    const QString names[] = {localized(QStringLiteral("Blocks")), localized(QStringLiteral("Draw")), localized(QStringLiteral("Text"))};
    for (int type = 0; type < 3; ++type) {
        QPushButton* button = choice(names[type], this);
        button->setObjectName(QStringLiteral("programType%1").arg(type));
        types_->addButton(button, type);
        typeRow->addWidget(button);
    }
    connect(types_, &QButtonGroup::idClicked, this, [this](int type) { programType_ = type; });
    layout->addLayout(typeRow);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    auto* cancelButton = new QPushButton(localized(QStringLiteral("Cancel")), this);
    auto* createButton = new QPushButton(localized(QStringLiteral("Create")), this);
    createButton->setObjectName(QStringLiteral("createButton"));
    createButton->setDefault(true);
    createButton->setStyleSheet(QStringLiteral("QPushButton { background: #0085CA; color: white; border-radius: 4px; padding: 6px 18px; }"));
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    buttons->addWidget(createButton);
    layout->addLayout(buttons);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(createButton, &QPushButton::clicked, this, [this] { create(); });
    connect(titleField_, &QLineEdit::returnPressed, this, [this] { create(); });
    setProgramType(0);
}

void NewProgramViewController::showFromViewController(ViewController& presenter, QWidget* sender) {
    setModalPresentationStyle(PresentationStyle::Popover);
    setPreferredContentSize(QSize(380, 230));
    setPopoverSource(sender ? sender : &presenter);
    presenter.present(this, true);
    titleField_->setFocus();
}

void NewProgramViewController::setProgramType(int type) {
    programType_ = type;
    if (QAbstractButton* button = types_->button(type)) button->setChecked(true);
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
