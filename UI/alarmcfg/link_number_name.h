#pragma once
// The "number[name]" texts of the preset and alarm-output boxes of a linkage row, and the one
// way those boxes are filled from a device's list.

#include "DeviceBeans.h"

#include <QString>

#include <list>

class QComboBox;

// "3[Gate]" for preset 3 named Gate.
QString FormatNumberName(const QString& strNumber, const QString& strName);
// Takes "number[name]" apart: the number is what stands before the first "[", the name what
// stands between it and the last "]", so a name holding brackets itself comes back whole.
// False, with both parts empty, for a text without "[".
bool ParseNumberName(const QString& strText, QString& strNumber, QString& strName);

// Refills the box with " " (data -1) and one "number[name]" entry per resource. The choice it
// held stays current: found again by its number, or put back as it was when the device no
// longer lists it, so opening the list never changes what is configured; only a pick does.
void FillResourceBox(QComboBox* pBox, const std::list<CResourceBean>& lstRes);
