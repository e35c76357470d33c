/*
 * Sets up the toy in two steps, commands before controls, and defines the entry through which code
 * that chooses by model creates it.
 */
#include "sdk/toys/KDRKuldarToy.h"

#include "sdk/toys/KDRToyClass.h"

void KDRKuldarToy::initInternal()
{
    createCommands();
    createControls();
}

// Defines the constant KDRKuldarToyClass with the name "KDRKuldarToy". A const at namespace scope
// is private to its unit by default; the extern declaration in KDRToyClass.h makes this one
// visible to others, so that include has to stay.
KDR_TOY_CLASS(KDRKuldarToy)
