#pragma once

#include "app/content/records/ProgramModel.h"
#include "app/shell/screens/AppViewController.h"

#include <functional>

class QButtonGroup;

namespace kuldar {

class ObjectStore;
class TextField;

// The new-program sheet: a title and a canvas (Blocks, Draw or Text; Blocks at first). "Create"
// stores a new program of the user's and hands it to the completion; "Cancel" hands none. The
// least of the programs library's sheet, until that library brings its own; it looks like the
// application's other cards (kit field and pill buttons, title and text fonts, card colours).
class NewProgramViewController : public AppViewController {
    Q_OBJECT
public:
    using Completion = std::function<void(const ProgramModelPtr&)>;
    static inline const QString storyboardName = QStringLiteral("Programs");
    static inline const QString sceneIdentifier = QStringLiteral("newProgram");

    // Made from the scene, with the title filled in; not shown yet.
    static NewProgramViewController* createWithTitle(const QString& title, bool showVirtual, Completion completion,
                                                     bool suppressUpload);
    explicit NewProgramViewController(QWidget* parent = nullptr);

    // A card at `sender` (the screen's middle without one).
    void showFromViewController(ViewController& presenter, QWidget* sender = nullptr);

    // The canvas's name as the sheet and the programs list show it; empty for an unknown type.
    static QString programTypeName(int type);
    static constexpr int programTypeCount = 3;

    int programType() const { return programType_; }
    void setProgramType(int type);
    QString programTitle() const;
    void setProgramTitle(const QString& title);
    // The store new programs go into; the content manager's by default.
    void setStore(ObjectStore* store) { store_ = store; }

    void create();
    void cancel();

protected:
    void traitCollectionDidChange(const TraitCollection& previous) override;

private:
    void finish(const ProgramModelPtr& program);

    int programType_ = 0;
    Completion completion_;
    ObjectStore* store_ = nullptr;
    void showProgramType();

    TextField* titleField_ = nullptr;
    QButtonGroup* types_ = nullptr;
};

}  // namespace kuldar
