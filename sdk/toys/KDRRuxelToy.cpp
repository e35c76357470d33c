#include "sdk/toys/KDRRuxelToy.h"

void KDRRuxelToy::initInternal()
{
    createCommands();
    createControls();
}
