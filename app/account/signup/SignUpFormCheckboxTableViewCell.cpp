// The row is all outlets; its meta-object is compiled with it here.
#include "app/account/signup/SignUpFormCheckboxTableViewCell.h"
