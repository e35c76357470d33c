/*
 * Initialises the toy, commands first and controls second, and defines its class entry, so that
 * choosing code can make one without including its header.
 */
#include "sdk/toys/KDRRuxelToy.h"

#include "sdk/toys/KDRToyClass.h"

void KDRRuxelToy::initInternal()
{
    createCommands();
    createControls();
}

KDR_TOY_CLASS(KDRRuxelToy)
