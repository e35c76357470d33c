#pragma once

class QString;

namespace kuldar {

class TableViewCell;

// The layouts of the sign-up forms' rows, registered at start-up: the full forms' name row
// ("InfoFormTableViewCell") and agreement row ("CheckboxTableViewCell"), and the short forms'
// rows under their reuse identifiers ("signUpHeaderCell", "signUpLabelFieldCell",
// "signUpTextFieldCell", "signUpPasswordFieldCell", "signUpCheckboxCell", "signUpButtonCell").
// Each makes its view, connects the outlets and actions and calls awakeFromNib. Main thread.
class SignUpCellLayouts {
public:
    static void registerAll();
    // A new row of the layout registered under the identifier; none when there is none, or when
    // it makes no row.
    static TableViewCell* instantiate(const QString& identifier);
};

}  // namespace kuldar
