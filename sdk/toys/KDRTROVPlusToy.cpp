#include "sdk/toys/KDRTROVPlusToy.h"

void KDRTROVPlusToy::initInternal()
{
    createCommands();
    createControls();
}
