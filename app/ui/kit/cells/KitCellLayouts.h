#pragma once

namespace kuldar {

// The layouts of the kit's cells and of the bordered field, registered by their class names
// ("ButtonCell", "ButtonTableViewCell", "SignatureTableViewCell", "SeparatorTableViewCell",
// "TitleHeaderTableViewCell", "BorderedTextFieldView") at start-up. Each makes its view, connects
// the outlets and actions and calls awakeFromNib. Main thread.
class KitCellLayouts {
public:
    static void registerAll();
};

}  // namespace kuldar
