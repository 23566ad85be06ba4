#pragma once
// One row of the device-status window: a device with its disks, or one of its cameras.

#include "DeviceBeans.h"

#include <string>

class CDevStatusBean
{
public:
    CDevStatusBean() = default;
    CDevStatusBean(const CDevStatusBean&) = default;
    CDevStatusBean& operator=(const CDevStatusBean&) = default;
    virtual ~CDevStatusBean() = default;

    int m_nRowKind = 0;       // non-zero a device row, 0 a camera row
    int m_bRecording = 0;     // non-zero: last reported as recording
    std::string m_strChnCode; // camera rows: the camera's code
    CDeviceBean m_devInfo;    // device rows: the device (camera rows: the device it belongs to)
    CDiskListInfo m_diskInfo; // device rows of recorders: the disks as last reported
};
