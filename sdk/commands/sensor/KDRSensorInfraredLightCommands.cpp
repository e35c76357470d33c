// The command objects of this table are compiled here, and only here.
#include "sdk/commands/core/KDRAPICommandInstances.h"

#include "sdk/commands/sensor/KDRSensorInfraredLightCommands.h"
