#pragma once

#include <QString>

namespace kuldar {

class CollectionViewCell;

// The layouts of the program forms' rows, registered at start-up, and the cells made from them.
class ProgramFormLayouts {
public:
    static void registerAll();
    // A new cell from the layout of that name; none when the layout makes no cell.
    static CollectionViewCell* cellFromNib(const QString& nibName);
};

}  // namespace kuldar
