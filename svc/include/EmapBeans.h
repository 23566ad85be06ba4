#pragma once
// E-maps: maps on stored pictures, hot zones (maps placed on maps) and hot points (channels
// placed on maps), and the stored map pictures.

#include "SvcTypes.h"

#include <QString>

#include <list>
#include <string>

// One element: a map or hot zone (kind non-zero) or a hot point (kind 0).
class CEmapPointBean
{
public:
    COMMON_ID m_lId = -1;       // -1 = new
    long long m_lParentId = 0;  // the map it lies on; 0 = a root map
    std::string m_strName;      // UTF-8, 1 to 64 characters
    int m_nKind = 0;            // 0 hot point; non-zero map or hot zone (the client writes 1)
    int m_nReserved = 0;        // carried
    long long m_lLinkId = 0;    // hot point: its channel (its device for a point found by code); map: its picture
    int m_nX = 0;               // picture pixels from the picture's centre
    int m_nY = 0;               // the same, downwards positive
    int m_nColor = 0;           // colour index 0 to 6; any other value is drawn and named as 0
    std::string m_strDevCode;   // hot point: its device's code; "" for maps and zones
    std::string m_strCloudUser; // hot point of a cloud device: the cloud account when it was placed
};

// A map with its content.
class CEmapBean : public CEmapPointBean
{
public:
    int m_nHScroll = 0;
    int m_nVScroll = 0;
    int m_nZoom = 400; // 300 to 450; 400 shows the picture one to one, each step scales by 1.02
    int m_nLevel = 0;  // depth, 0 for a root map
    std::list<CEmapPointBean> m_listElement;
};

// One stored map picture.
class CEmapPic
{
public:
    long long m_lId = 0;
    QString m_strName;     // the chosen file's base name
    QString m_strFileName; // the stored file's name in the picture folder; also its thumbnail's name
    QString m_strPath;     // the full local path the picture loads from
};
