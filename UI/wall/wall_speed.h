#pragma once
// The speed slider of wall playback and of its preview: positions 0 to 11 from fastest backward
// to fastest forward, the speed code each position sends, and its name (shown with "x").

#include "common_header.h"

// The code of each slider position; position 7 (code 3) is normal speed.
inline constexpr int g_nWallSpeedCodes[12] = {304, 303, 302, 104, 103, 1, 2, 3, 4, 202, 203, 204};
inline constexpr int g_nWallNormalSpeedPos = 7;

// The slider position of a speed code; -1 for a code the slider does not offer.
inline int WallSpeedPos(int nCode)
{
    for (int i = 0; i < 12; ++i) {
        if (g_nWallSpeedCodes[i] == nCode)
            return i;
    }
    return -1;
}

// The label of a slider position: its name followed by "x".
inline QString WallSpeedText(int nPos)
{
    return nPos >= 0 && nPos < g_nSpeedNameCount ? g_strSpeedNames[nPos] + QLatin1Char('x') : QString();
}
