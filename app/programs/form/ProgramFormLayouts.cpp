/*
 * Turns the layouts of the form rows into cells. Start-up has each row's class register its
 * layout, and later a cell is built from a layout by name, with the layout's loose objects handed
 * to that cell to own.
 */
#include "app/programs/form/ProgramFormLayouts.h"

#include "app/browse/lists/ContentDetailsSpacerCell.h"
#include "app/programs/form/EditProgramMediaCell.h"
#include "app/programs/form/EditProgramRobotsCell.h"
#include "app/programs/form/EditProgramTextFieldCell.h"
#include "app/programs/form/EditProgramTextViewCell.h"
#include "app/ui/kit/views/Nib.h"


namespace kuldar {

void ProgramFormLayouts::registerAll() {
    EditProgramRobotsCell::registerNib();
    EditProgramTextFieldCell::registerNib();
    EditProgramTextViewCell::registerNib();
    EditProgramMediaCell::registerNibs();
    ContentDetailsSpacerCell::registerNib();
}

CollectionViewCell* ProgramFormLayouts::cellFromNib(const QString& nibName) {
    const std::optional<Nib> nib = Nib::nibWithNibName(nibName);
    if (!nib) return nullptr;
    const QList<QObject*> objects = nib->instantiateWithOwner(nullptr);
    auto* cell = qobject_cast<CollectionViewCell*>(objects.value(0));
    // With a cell at index 0 the loop starts at 1 and parents the rest to it; without one it
    // starts at 0 and deletes every parentless object before null is returned.
    for (QObject* object : objects.mid(cell ? 1 : 0)) {
        if (object && !object->parent()) {
            if (cell) object->setParent(cell);
            else delete object;
        }
    }
    return cell;
}

}  // namespace kuldar
