#pragma once

// The page base moved below the account layer, whose teacher records hold a page of classes.
#include "app/content/models/PageableModel.h"
