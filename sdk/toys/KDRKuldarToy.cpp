#include "sdk/toys/KDRKuldarToy.h"

void KDRKuldarToy::initInternal()
{
    createCommands();
    createControls();
}
