#pragma once

// Every helper of the link core's utility library in one include.
#include "link/util/Arguments.h"
#include "link/util/Base64.h"
#include "link/util/BoundedText.h"
#include "link/util/ByteOrder.h"
#include "link/util/CaseInsensitive.h"
#include "link/util/Clamp.h"
#include "link/util/CoreClock.h"
#include "link/util/Crc32.h"
#include "link/util/Hex.h"
#include "link/util/LogHelpers.h"
#include "link/util/NamedBuffer.h"
#include "link/util/Scan.h"
#include "link/util/Text.h"
