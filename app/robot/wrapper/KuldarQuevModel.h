#pragma once

class KDRToy;

namespace kuldar {

// The robot models as the wrapper tells them apart: by the toy class (the model's facade) that
// the toy layer made for the robot. First-generation robots speak the version 1 robot API.
enum class KuldarQuevModel {
    none,  // no toy, or a toy of no model class
    kest,
    qvx,
    zuno,
    tx5d,
    m4k4,
    m4p7,
    lirk,
    tx4,
    kuldar,
    trovPlus,
    ruxel,
};

// Null gives none.
KuldarQuevModel modelOfToy(const KDRToy* toy);
bool isFirstGeneration(KuldarQuevModel model);
// Kest and QVX: the two models with two processors.
bool hasTwoProcessors(KuldarQuevModel model);

}  // namespace kuldar
