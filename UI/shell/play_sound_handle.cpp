/*
 * Queues each alarm text and plays its configured sound. Playing runs an event loop that can call
 * OnPlayAlarmSound again before the current sound ends, so the busy flag keeps texts in arrival
 * order.
 */
#include "play_sound_handle.h"

#include "pop_info.h"
#include "sound_effect_player.h"
#include "txt_err_code.h"

#include "ConfigBeans.h"
#include "ServiceManager.h"

#include <QCoreApplication>

PlaySoundHandle::PlaySoundHandle(QObject* parent) : PlaySoundHandle(new SoundEffectPlayer(), parent) {}

PlaySoundHandle::PlaySoundHandle(ISoundPlayer* pPlayer, QObject* parent)
    : QObject(parent), m_pPlayer(pPlayer), m_bBusy(false)
{
}

PlaySoundHandle::~PlaySoundHandle() = default;

void PlaySoundHandle::OnPlayAlarmSound(QString strSoundText)
{
    m_lstWaiting.append(strSoundText);
    // A re-entered call only queues the text. The outer loop below plays it once the current text
    // is done.
    if (m_bBusy)
        return;
    m_bBusy = true;
    while (!m_lstWaiting.isEmpty())
        PlayFor(m_lstWaiting.takeFirst());
    m_bBusy = false;
}

void PlaySoundHandle::PlayFor(const QString& strSoundText)
{
    CAlarmParam alarm;
    const int nResult = CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_ALARM, alarm);
    // If the configuration cannot be read, nothing plays for this text and only the error code's
    // text is shown.
    if (nResult != 0) {
        // The message bar is a GUI-thread widget: the message is built and shown there.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [nResult]() {
                PopInfo::GetInstance()->ShowMsg(
                    PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nResult), "", -1, ""));
            },
            Qt::QueuedConnection);
        return;
    }
    for (int i = 0; i < alarm.m_nRepeatTimes; ++i) {
        if (alarm.m_bAlarmSound != 1)
            continue;
        // A text with sound type 1 plays no file. For example, with three repeats, sound on and
        // type 0, the file plays three times in a row.
        if (alarm.m_nSoundType == 1 && !strSoundText.isEmpty())
            continue;
        m_pPlayer->PlayToEnd(QString::fromUtf8(alarm.m_strSoundFile.c_str()));
    }
}
