#pragma once

#include <cstdint>

// The devices of the robot command protocol, by the word that names them in command classes
// (KDRDriveDriveWithHeading is a command of KDRDevice::Drive). The declaration macros of
// KDRAPICommand.h take the word and look the id up here.
namespace KDRDevice {

// Version 1.
inline constexpr uint8_t Core = 0x00;
inline constexpr uint8_t Bootloader = 0x01;
inline constexpr uint8_t Kuldar = 0x02;
// Messages the version 1 robots send by themselves; the command id is the message's id code.
inline constexpr uint8_t Async = 0xFF;

// Version 2.
inline constexpr uint8_t ApiAndShell = 0x10;
inline constexpr uint8_t SystemInfo = 0x11;
inline constexpr uint8_t SystemMode = 0x12;
inline constexpr uint8_t Power = 0x13;
inline constexpr uint8_t Drive = 0x16;
inline constexpr uint8_t Animatronic = 0x17;
inline constexpr uint8_t Sensor = 0x18;
inline constexpr uint8_t Connection = 0x19;
inline constexpr uint8_t Io = 0x1A;
inline constexpr uint8_t Firmware = 0x1D;
inline constexpr uint8_t FactoryTest = 0x1F;

}  // namespace KDRDevice
