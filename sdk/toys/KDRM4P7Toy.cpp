#include "sdk/toys/KDRM4P7Toy.h"

void KDRM4P7Toy::initInternal()
{
    createCommands();
}
