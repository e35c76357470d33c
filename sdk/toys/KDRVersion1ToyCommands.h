#pragma once

// The command tables of the version 1 robots (see sdk/toys/core/KDRToyModel.h for the row format).
// All four models share the classic ball robot's rows; the Bluetooth LE models add the SKU query of
// the robot device and, except for the roller, the factory configuration block's CRC. Each model's
// table strings the pieces together in ascending device and command id. Every operation is of the
// Default form: version 1 framing carries no target.
#include "sdk/commands/v1/KDRAsyncCommands.h"
#include "sdk/commands/v1/KDRBootloaderCommands.h"
#include "sdk/commands/v1/KDRCoreCommands.h"
#include "sdk/commands/v1/KDRKuldarCommands.h"

// Core device, up to the charger state (38).
#define KDR_VERSION1_CORE_ROWS(X)                                                                                 \
    X(Default, Core, Ping, ping, Response, ping)                                                                  \
    X(Default, Core, GetVersions, getVersions, Response, getVersions)                                             \
    X(Default, Core, SetBluetoothName, setBluetoothName, Response, setBluetoothNameWithName)                      \
    X(Default, Core, GetBluetoothInfo, getBluetoothInfo, Response, getBluetoothInfo)                              \
    X(Default, Core, GetPowerState, getPowerState, Response, getPowerState)                                       \
    X(Default, Core, EnableBatteryStateChangedNotify, enableBatteryStateChangedNotify, Response,                  \
      enableBatteryStateChangedNotifyWithIsEnabled)                                                                \
    X(Default, Core, Sleep, sleep, Response, sleepWithInterval)                                                   \
    X(Default, Core, SetInactivityTimeout, setInactivityTimeout, Response, setInactivityTimeoutWithTimeout)       \
    X(Default, Core, GetChargerState, getChargerState, Response, getChargerState)

#define KDR_VERSION1_FACTORY_CONFIG_BLOCK_CRC_ROW(X) \
    X(Default, Core, GetFactoryConfigBlockCrc, getFactoryConfigBlockCrc, Response, getFactoryConfigBlockCrc)

// The core's jump into the bootloader, the bootloader device and the robot device up to the
// temporary options (56).
#define KDR_VERSION1_BOOTLOADER_AND_ROBOT_ROWS(X)                                                                 \
    X(Default, Core, JumpToBootloader, jumpToBootloader, Response, jumpToBootloader)                              \
    X(Default, Bootloader, BeginReflash, beginReflash, Response, beginReflash)                                    \
    X(Default, Bootloader, HereIsPage, hereIsPage, Response, hereIsPageWithData)                                  \
    X(Default, Bootloader, JumpToMain, jumpToMain, Response, jumpToMain)                                          \
    X(Default, Kuldar, SetHeading, setHeading, Response, setHeadingWithHeading)                                   \
    X(Default, Kuldar, SetStabilization, setStabilization, Response, setStabilizationWithIsEnabled)               \
    X(Default, Kuldar, SetRotationRate, setRotationRate, Response, setRotationRateWithRotationRate)               \
    X(Default, Kuldar, GetChassisId, getChassisId, Response, getChassisId)                                        \
    X(Default, Kuldar, SelfLevel, selfLevel, Response, selfLevelWithOptions)                                      \
    X(Default, Kuldar, SetDataStreaming, setDataStreaming, Response, setDataStreamingWithDivisor)                 \
    X(Default, Kuldar, ConfigureCollisionDetection, configureCollisionDetection, Response,                        \
      configureCollisionDetectionWithXThreshold)                                                                  \
    X(Default, Kuldar, ConfigureLocator, configureLocator, Response, configureLocatorWithFlag)                    \
    X(Default, Kuldar, GetTemperature, getTemperature, Response, getTemperature)                                  \
    X(Default, Kuldar, SetMainLed, setMainLed, Response, setMainLedWithRed)                                       \
    X(Default, Kuldar, SetBackLedBrightness, setBackLedBrightness, Response, setBackLedBrightnessWithBrightness)  \
    X(Default, Kuldar, Roll, roll, Response, rollWithVelocity)                                                    \
    X(Default, Kuldar, Boost, boost, Response, boostWithTime)                                                     \
    X(Default, Kuldar, SetRawMotors, setRawMotors, Response, setRawMotorsWithLeftMode)                            \
    X(Default, Kuldar, SetMotionTimeout, setMotionTimeout, Response, setMotionTimeoutWithTimeout)                 \
    X(Default, Kuldar, SetPersistentOptions, setPersistentOptions, Response, setPersistentOptionsWithFlags)       \
    X(Default, Kuldar, GetPersistentOptions, getPersistentOptions, Response, getPersistentOptions)                \
    X(Default, Kuldar, SetTemporaryOptions, setTemporaryOptions, Response, setTemporaryOptionsWithFlags)          \
    X(Default, Kuldar, GetTemporaryOptions, getTemporaryOptions, Response, getTemporaryOptions)

#define KDR_VERSION1_SKU_ROW(X) X(Default, Kuldar, GetSku, getSku, Response, getSku)

// What the robot sends by itself.
#define KDR_VERSION1_ASYNC_ROWS(X)                                                                                \
    X(Notify, Async, BatteryStateChangedNotify, batteryStateChangedNotify, Async, _)                              \
    X(Notify, Async, SensorStreamingDataNotify, sensorStreamingDataNotify, Async, _)                              \
    X(Notify, Async, WillSleepNotify, willSleepNotify, Async, _)                                                  \
    X(Notify, Async, CollisionDetectedNotify, collisionDetectedNotify, Async, _)                                  \
    X(Notify, Async, GyroMaxNotify, gyroMaxNotify, Async, _)                                                      \
    X(Notify, Async, DidSleepNotify, didSleepNotify, Async, _)

// The classic ball robot: 38 commands.
#define KDR_KULDAR_TOY_COMMANDS(X)            \
    KDR_VERSION1_CORE_ROWS(X)                 \
    KDR_VERSION1_BOOTLOADER_AND_ROBOT_ROWS(X) \
    KDR_VERSION1_ASYNC_ROWS(X)

// TX4 and TROV+: the classic rows with the CRC and the SKU, 40 commands.
#define KDR_TX4_TOY_COMMANDS(X)                  \
    KDR_VERSION1_CORE_ROWS(X)                    \
    KDR_VERSION1_FACTORY_CONFIG_BLOCK_CRC_ROW(X) \
    KDR_VERSION1_BOOTLOADER_AND_ROBOT_ROWS(X)    \
    KDR_VERSION1_SKU_ROW(X)                      \
    KDR_VERSION1_ASYNC_ROWS(X)

#define KDR_TROV_PLUS_TOY_COMMANDS(X) KDR_TX4_TOY_COMMANDS(X)

// The Ruxel roller: the classic rows with the SKU, 39 commands.
#define KDR_RUXEL_TOY_COMMANDS(X)             \
    KDR_VERSION1_CORE_ROWS(X)                 \
    KDR_VERSION1_BOOTLOADER_AND_ROBOT_ROWS(X) \
    KDR_VERSION1_SKU_ROW(X)                   \
    KDR_VERSION1_ASYNC_ROWS(X)
