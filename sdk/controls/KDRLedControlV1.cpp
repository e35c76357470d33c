/*
 * Builds the control around a toy, keeping only a weak reference to that toy.
 */
#include "sdk/controls/KDRLedControlV1.h"

#include <utility>

std::shared_ptr<KDRLedControlV1> KDRLedControlV1::initWithToy(const std::shared_ptr<KDRToy>& toy)
{
    return std::make_shared<KDRLedControlV1>(toy);
}

KDRLedControlV1::KDRLedControlV1(std::weak_ptr<KDRToy> toy) : toy_(std::move(toy)) {}
