// What the application's tests include most: the application's Qt headers and GoogleTest.
#pragma once

#include "app/pch/AppPrecompiled.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
