/*
 * Gives the toy its commands and then its controls, and defines the class entry that creates it by
 * model.
 */
#include "sdk/toys/KDRTROVPlusToy.h"

#include "sdk/toys/KDRToyClass.h"

void KDRTROVPlusToy::initInternal()
{
    createCommands();
    createControls();
}

// The entry's create member is a captureless lambda turned into a plain function pointer, so it
// carries no state; it returns the new toy as a pointer to the KDRToy base.
KDR_TOY_CLASS(KDRTROVPlusToy)
