/*
 * Creates the toy's commands as the one step of its own initialisation.
 */
#include "sdk/toys/KDRM4K4Toy.h"

void KDRM4K4Toy::initInternal()
{
    createCommands();
}
