#include "playback_lock_file.h"

PlaybackLockFile::PlaybackLockFile(QWidget* parent) : QWidget(parent) {}

void PlaybackLockFile::SetChannelLocks(CHN_ID lChnId, QDate oDate, const RECORDLOCK_LIST& lstLocks)
{
    Q_UNUSED(lChnId);
    Q_UNUSED(oDate);
    Q_UNUSED(lstLocks);
}

void PlaybackLockFile::Clear() {}
