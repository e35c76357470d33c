#include "sdk/toys/KDRKuldarZunoToy.h"

void KDRKuldarZunoToy::initInternal()
{
    createCommands();
}
