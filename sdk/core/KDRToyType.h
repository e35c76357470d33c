#pragma once

#include <cstdint>

// The robot model number, taken from the part of the advertising name before the first "-".
// The link core numbers the models the same way. Any other number behaves as unknown, which is
// why the enumeration keeps a fixed underlying type: values outside the list are legal.
enum KDRToyType : int32_t {
    KDRToyTypeUnknown = 0,
    KDRToyTypeTX4 = 1,
    KDRToyTypeGX = 2,
    KDRToyTypeVTR = 3,
    KDRToyTypeRuxel = 4,
    KDRToyTypeTROVPlus = 5,
    KDRToyTypeM4K4 = 6,
    KDRToyTypeKuldar = 7,
    KDRToyTypeTX5D = 8,
    KDRToyTypeZuno = 9,
    KDRToyTypeM4P7 = 10,
    KDRToyTypeWQ = 11,
    KDRToyTypeYF = 12,
    KDRToyTypeKest = 13,
    KDRToyTypePulsetaps = 14,
    KDRToyTypeQVX = 15,
    KDRToyTypeLirk = 16,
};
