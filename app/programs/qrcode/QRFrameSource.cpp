#include "app/programs/qrcode/QRFrameSource.h"

// The interface's signal comes from here.
