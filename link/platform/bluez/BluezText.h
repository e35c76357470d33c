#pragma once

#include <QBluetoothAddress>
#include <QBluetoothUuid>

#include <string>

namespace kuldar {

// Spellings between QtBluetooth and the platform. QtBluetooth writes UUIDs in lower case with
// braces; the platform compares them upper case without. On Linux a peripheral is named by its
// Bluetooth address, not by a UUID.
class BluezText {
public:
    static std::string uuid(const QBluetoothUuid& uuid);
    // Any letter case, with or without braces; a null UUID when the text is none.
    static QBluetoothUuid uuidFrom(const std::string& text);
    static std::string address(const QBluetoothAddress& address);
    // A null address when the text is not "AA:BB:CC:DD:EE:FF" in some letter case.
    static QBluetoothAddress addressFrom(const std::string& text);
    // Whether a name a device nearby gave itself can go into a discovery string and from there
    // into the link's Mesk texts unchanged: false when it holds a "/" of the discovery string,
    // a Mesk delimiter or a control character, any of which would split those texts elsewhere.
    static bool canTravel(const std::string& name);
};

}  // namespace kuldar
