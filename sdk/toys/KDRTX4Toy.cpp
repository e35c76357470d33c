/*
 * Runs the toy's two setup steps, commands then controls, and defines its entry for code that
 * picks a class by model.
 */
#include "sdk/toys/KDRTX4Toy.h"

#include "sdk/toys/KDRToyClass.h"

void KDRTX4Toy::initInternal()
{
    createCommands();
    createControls();
}

KDR_TOY_CLASS(KDRTX4Toy)
