#pragma once
// One row of the device-status window: a device with its disks, or one of its cameras.

#include "DeviceBeans.h"

class CDevStatusBean
{
public:
    CDevStatusBean() = default;
    CDevStatusBean(const CDevStatusBean&) = default;
    CDevStatusBean& operator=(const CDevStatusBean&) = default;
    virtual ~CDevStatusBean() = default;

    // Same row kind, camera code and device record: the recording flag may carry over a reload.
    bool operator==(const CDevStatusBean& o) const
    {
        return m_bIsDev == o.m_bIsDev && m_cameraInfo.m_strCameraCode == o.m_cameraInfo.m_strCameraCode &&
               m_deviceInfo == o.m_deviceInfo;
    }

    int m_bIsDev = 1;         // 1 a device row, 0 a camera row
    int m_bRecording = 0;     // 1: last reported as recording
    CDiskListInfo m_diskInfo; // device rows of recorders: the disks as last reported
    bool m_bHasChild = false; // the device has cameras
    bool m_bExpand = false;   // the device row shows its cameras
    int m_nDevId = -1;        // camera rows: the low 32 bits of their device's id
    CCameraInfo m_cameraInfo; // camera rows: the camera
    CDeviceBean m_deviceInfo; // device rows: the device
};
