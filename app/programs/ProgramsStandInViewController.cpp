/*
 * Shows the store's programs as a list, and opens, creates, imports and edits them from there. A
 * reload rebuilds the widget's rows and programs_ together, so that a row number is also an index
 * into programs_; the click and menu handlers depend on this. Reloads come before the screen
 * appears, on store commits, on the unwind from the program screen, and after a successful import
 * or an edit. The screens presented from here report back through a completion, the unwind action
 * or the delegate call.
 */
#include "app/programs/ProgramsStandInViewController.h"

#include "app/content/ContentAccountLayer.h"
#include "app/content/ContentManager.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/program/canvas/CanvasScenes.h"
#include "app/programs/NewProgramViewController.h"
#include "app/programs/ProgramImporter.h"
#include "app/programs/ProgramsLook.h"
#include "app/programs/editing/EditProgramViewController.h"
#include "app/shell/screens/NavigationController.h"
#include "app/shell/util/StoreHelpers.h"
#include "app/shell/ui/ApplicationToast.h"
#include "app/shell/util/ProgramDatabaseStatus.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/Label.h"
#include "app/ui/kit/views/SolidButton.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

namespace kuldar {

// Both pointers are optional: without an importer the shared one is taken now, while a missing
// store is looked up at each use by store().
ProgramsStandInViewController::ProgramsStandInViewController(ObjectStore* store, QWidget* parent, ProgramImporter* importer)
    : AppViewController(parent), store_(store), importer_(importer ? importer : &ProgramImporter::sharedInstance()) {
    setObjectName(sceneIdentifier);
    ProgramsLook::applyScreenColors(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    auto* header = new QHBoxLayout;
    auto* title = new Label(localized(QStringLiteral("My Programs")), this);
    title->setFont(TrovFont::boldTitleTrovFontOfSize(22));
    header->addWidget(title);
    header->addStretch(1);
    newProgramButton_ = ProgramsLook::pillButton(localized(QStringLiteral("New Program")), true, this);
    newProgramButton_->setObjectName(QStringLiteral("newProgramButton"));
    header->addWidget(newProgramButton_);
    layout->addLayout(header);
    list_ = new QListWidget(this);
    list_->setFont(TrovFont::regularTrovFontOfSize(16));
    list_->setSpacing(4);
    list_->setFrameShape(QFrame::NoFrame);
    layout->addWidget(list_, 1);
    connect(newProgramButton_, &SolidButton::clicked, this, [this] { newProgramTapped(); });
    // The range check matters for the "No programs yet" row: it is row 0 while programs_ has size
    // 0, so it opens nothing.
    const auto openRow = [this](QListWidgetItem* item) {
        const int row = list_->row(item);
        if (row >= 0 && row < programs_.size()) openProgram(programs_.at(row));
    };
    connect(list_, &QListWidget::itemActivated, this, openRow);
    connect(list_, &QListWidget::itemClicked, this, openRow);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QListWidget::customContextMenuRequested, this, &ProgramsStandInViewController::showProgramMenu);
}

// The result can be null when the content manager has no store, so callers test it.
ObjectStore* ProgramsStandInViewController::store() const { return store_ ? store_ : ContentManager::sharedInstance().store(); }

void ProgramsStandInViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    // The program screen comes back here when it closes.
    addUnwindAction(QString::fromLatin1(CanvasScenes::unwindAction), [this](Segue&) { reload(); });
    // Follows the store that exists at this moment. With this screen as the context object, Qt
    // drops the connection when the screen is destroyed.
    if (ObjectStore* objects = store()) connect(objects, &ObjectStore::didCommit, this, [this] { reload(); });
}

void ProgramsStandInViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    reload();
}

void ProgramsStandInViewController::viewDidAppear(bool animated) {
    AppViewController::viewDidAppear(animated);
    importWaitingPrograms();
}

void ProgramsStandInViewController::performViewDidAppear() { importWaitingPrograms(); }

void ProgramsStandInViewController::importWaitingPrograms() {
    // An import run reports its analytics event even over an empty Inbox, so without this test an
    // appearance with nothing waiting would be counted too.
    if (!importer_->hasProgramToImport()) return;
    // The callback holds a guarded pointer, which turns null if the screen is destroyed first. It
    // runs once for the whole Inbox, and only when every entry became a program, so three files
    // give one toast.
    QPointer<ProgramsStandInViewController> self(this);
    importer_->importPrograms(ContentManager::sharedInstance(), [self](const ProgramModelPtr&) {
        if (!self) return;
        self->reload();
        ApplicationToast::showToast(localized(QStringLiteral("Copied to My Programs")));
    });
}

// The colours follow the window's light or dark style.
void ProgramsStandInViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    ProgramsLook::applyScreenColors(this);
}

// Both lists are emptied before the store is looked up, so without a store no rows of an earlier
// load remain.
void ProgramsStandInViewController::reload() {
    programs_.clear();
    list_->clear();
    ObjectStore* objects = store();
    if (!objects) return;
    const StoreResults results = objects->objects(programModelClassName).sorted({{QStringLiteral("createdDate"), false}});
    for (qsizetype i = 0; i < results.count(); ++i) {
        auto program = std::dynamic_pointer_cast<ProgramModel>(results.at(i));
        // Skipped records get no row, so a row must index programs_ and not the results: of five
        // results with the second pending deletion, row 1 is the third result.
        if (!program || program->pendingDelete()) continue;
        programs_.append(program);
        // The two-argument form of arg() fills both places in one pass, so a title that itself
        // contains "%2" is shown as typed.
        list_->addItem(QStringLiteral("%1  ·  %2").arg(program->title().value_or(localized(QStringLiteral("Untitled"))),
                                                     programTypeName(program->programTypeValue())));
    }
    if (programs_.isEmpty()) {
        // Giving the list as parent already adds the item. Without flags it can be neither
        // selected nor activated.
        auto* item = new QListWidgetItem(localized(QStringLiteral("No programs yet. Make one with \"New Program\".")), list_);
        item->setFlags(Qt::NoItemFlags);
    }
}

// The program is stored by the sheet's content manager, since the upload is not suppressed, and
// then opens at once. Cancel hands over no program, and the screen may be gone by then, hence both
// tests in the completion.
void ProgramsStandInViewController::newProgramTapped() {
    QPointer<ProgramsStandInViewController> self = this;
    NewProgramViewController* sheet = NewProgramViewController::createWithTitle(
        std::nullopt, true,
        [self](const ProgramModelPtr& program) {
            if (self && program) self->openProgram(program);
        },
        false);
    sheet->showFromViewController(*this);
}

// An unknown type gives an empty name, so a program "Maze" of type 7 is listed as its title and
// the dot with nothing after it.
QString ProgramsStandInViewController::programTypeName(int type) {
    switch (type) {
    case 0: return localized(QStringLiteral("Blocks"));
    case 1: return localized(QStringLiteral("Draw"));
    case 2: return localized(QStringLiteral("Text"));
    default: return {};
    }
}

// Hands over the listed record itself, where editProgram hands over a copy. Returns null, with
// nothing presented, when the registry yields no such canvas.
CanvasContainerViewController* ProgramsStandInViewController::openProgram(const ProgramModelPtr& program) {
    auto* canvas = SceneRegistry::shared().instantiateAs<CanvasContainerViewController>(CanvasContainerViewController::storyboardName,
                                                                                        CanvasContainerViewController::sceneIdentifier);
    if (!canvas) return nullptr;
    canvas->setupWithProgram(program, 0);
    canvas->setModalPresentationStyle(PresentationStyle::FullWindow);
    present(canvas, true);
    return canvas;
}

// The empty list for a logged-out user means no menu opens at all.
QStringList ProgramsStandInViewController::menuTitlesForProgram() const {
    if (!ContentManager::sharedInstance().accounts().isLoggedIn()) return {};
    return {localized(QStringLiteral("Edit Program"))};
}

void ProgramsStandInViewController::showProgramMenu(const QPoint& position) {
    // A press below the last row finds no item, which gives row -1 and is turned away by the check
    // below.
    const int row = list_->row(list_->itemAt(position));
    const QStringList titles = menuTitlesForProgram();
    if (row < 0 || row >= programs_.size() || titles.isEmpty()) return;
    QMenu menu(this);
    // The menu runs its own event loop, in which a store commit can reload the list. Holding the
    // program rather than the row keeps the action on the one that was pressed.
    const ProgramModelPtr program = programs_.at(row);
    menu.addAction(titles.first(), this, [this, program] { editProgram(program); });
    menu.exec(list_->viewport()->mapToGlobal(position));
}

EditProgramViewController* ProgramsStandInViewController::editProgram(const ProgramModelPtr& program) {
    auto* editor = SceneRegistry::shared().instantiateAs<EditProgramViewController>(EditProgramViewController::storyboardName,
                                                                                  EditProgramViewController::sceneIdentifier);
    if (!editor || !program) return nullptr;
    editor->setDelegate(this);
    // The editor works on a shallow copy, so fields it sets do not change the record behind the
    // list row.
    editor->setProgram(std::dynamic_pointer_cast<ProgramModel>(StoreHelpers::shallowCopy(*program)));
    editor->setSource(EditProgramViewController::FromProgramsList);
    // The navigation controller is what gets presented, with the editor as its root; callers still
    // receive the editor.
    auto* stack = new NavigationController(editor);
    stack->setModalPresentationStyle(PresentationStyle::FullWindow);
    present(stack, true);
    return editor;
}

// Closes the presented editor stack. The program passed in is not used, because the reload reads
// the list from the store again.
void ProgramsStandInViewController::editProgramControllerDidUpdateProgram(EditProgramViewController*, const ProgramModelPtr&) {
    dismiss(true);
    reload();
}

}  // namespace kuldar
