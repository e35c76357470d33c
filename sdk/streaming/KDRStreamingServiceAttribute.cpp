#include "sdk/streaming/KDRStreamingServiceAttribute.h"

#include "sdk/core/KDRUtilities.h"

// The block runs after the mapping, so it receives a value in the attribute's units, not a raw
// count.
double KDRStreamingServiceAttribute::reading(double raw, double rawMaximum) const
{
    const double value = KDRUtilities::normalizeValue(raw, 0, rawMaximum, minimumValue, maximumValue);
    return modifierBlock ? modifierBlock(value) : value;
}
