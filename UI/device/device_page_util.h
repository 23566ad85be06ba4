#pragma once
// What the encoding- and decoding-device pages share: their messages, the count of managed
// devices of a kind as the library has it now, and the room left for devices found on the
// network.

#include <QCoreApplication>
#include <QString>

// The right to add, edit and delete devices.
const int kPermManageDevices = 28;
// Device events within this time of the first cost the pages one reload.
const int kCoalesceMs = 500;

class DevicePageUtil
{
    Q_DECLARE_TR_FUNCTIONS(DevicePageUtil)

public:
    static void ShowMessage(int nKind, const QString& strText);
    // The library's error text of a code.
    static QString ErrorText(int nCode);
    // How many devices of the class (0 encoding, 1 decoding) are managed; a failed query counts
    // as none (the library refuses an add beyond its own limit).
    static int DeviceCount(int nDevClass);
    // The places left for nWanted more devices of the class under the limit nMax, or -1 after
    // telling the operator (strFullText when none is left, else how many are).
    static int RoomFor(int nDevClass, int nMax, int nWanted, const QString& strFullText);
};
