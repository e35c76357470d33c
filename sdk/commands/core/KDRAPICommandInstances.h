#pragma once

// Only the catalogue unit of a table includes this, just before the table's header, so that each
// command object is compiled once, there:
//
//     #include "sdk/commands/core/KDRAPICommandInstances.h"
//
//     #include "sdk/commands/drive/KDRDriveCommands.h"
//
// The table's rows then instantiate their command objects. A table header included before this
// one (or through another table) is left alone, so a unit compiles no other table's objects.
#include "sdk/commands/core/KDRAPICommandMembers.h"

#undef KDR_DETAIL_INSTANCES
#define KDR_DETAIL_INSTANCES(...) template class __VA_ARGS__;
