#pragma once

// Type characters, message names and argument keys that the toy layer exchanges with the link
// core and the firmware engine.
namespace KDRMeskType {
inline constexpr char bridge = 'b';
inline constexpr char firmware = 'f';
inline constexpr char shell = 's';
}  // namespace KDRMeskType

namespace KDRMeskName {
inline constexpr const char* setlogs = "setlogs";
inline constexpr const char* setapicommandqueue = "setapicommandqueue";
inline constexpr const char* settoyfilter = "settoyfilter";
inline constexpr const char* lookfortoys = "lookfortoys";
inline constexpr const char* stoplookfortoys = "stoplookfortoys";
inline constexpr const char* connecttoyds = "connecttoyds";
inline constexpr const char* disconnecttoy = "disconnecttoy";
inline constexpr const char* toyfound = "toyfound";
inline constexpr const char* toychangedstate = "toychangedstate";
inline constexpr const char* btscanstart = "btscanstart";
inline constexpr const char* btscanstop = "btscanstop";
inline constexpr const char* btscanfound = "btscanfound";
inline constexpr const char* getnameds = "getnameds";
inline constexpr const char* getrssids = "getrssids";
inline constexpr const char* getidds = "getidds";
inline constexpr const char* gettypeds = "gettypeds";
}  // namespace KDRMeskName

namespace KDRMeskKey {
inline constexpr const char* enable = "enable";
inline constexpr const char* disable = "disable";
}  // namespace KDRMeskKey
