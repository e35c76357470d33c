#include "sdk/toys/KDRTX4Toy.h"

void KDRTX4Toy::initInternal()
{
    createCommands();
    createControls();
}
