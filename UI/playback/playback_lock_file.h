#pragma once
// The list of locked recordings in the playback page's right panel. For now it takes the page's
// calls and shows nothing; the lock work gives it its tree.

#include "AvBeans.h"

#include <QDate>
#include <QWidget>

class PlaybackLockFile : public QWidget
{
    Q_OBJECT

public:
    explicit PlaybackLockFile(QWidget* parent = nullptr);

    void SetChannelLocks(CHN_ID lChnId, QDate oDate, const RECORDLOCK_LIST& lstLocks);
    void Clear();
};
