#include "app/shell/navigation/RevealPlayer.h"

// The signals of the player interface are generated for this file.
