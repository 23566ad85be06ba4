#pragma once
// One row of the download table: the library's task record as last reported, and the name of
// its channel, read once when the row is made.

#include "AvBeans.h"

#include <string>

// The states a download task goes through.
enum DownloadTaskStatus : int {
    DOWNLOAD_STATUS_DOWNLOADING = 0,
    DOWNLOAD_STATUS_FINISHED = 1,
    DOWNLOAD_STATUS_STOPPED = 2,
    DOWNLOAD_STATUS_WAITING = 3,
    DOWNLOAD_STATUS_NO_RECORDING = 4
};

class DownloadTaskItem
{
public:
    DownloadTaskItem() = default;
    DownloadTaskItem(const CDownloadTaskBean& task, const std::string& strChnName)
        : m_oTask(task), m_strChnName(strChnName)
    {
    }

    // Downloading or Waiting: the library still works on it.
    bool IsRunning() const
    {
        return m_oTask.m_nStatus == DOWNLOAD_STATUS_DOWNLOADING || m_oTask.m_nStatus == DOWNLOAD_STATUS_WAITING;
    }

    // the task as the library reported it last
    CDownloadTaskBean m_oTask;
    // the channel's name (UTF-8)
    std::string m_strChnName;
};
