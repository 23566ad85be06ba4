#pragma once
// The alarm-sound worker. It lives on the main window's alarm-sound thread and receives every
// alarm text through a queued signal; for each one it reads the alarm configuration afresh and
// plays the configured sound file as many times as configured, one pass after the other.

#include <QObject>
#include <QStringList>

#include <memory>

class ISoundPlayer;

class PlaySoundHandle : public QObject
{
    Q_OBJECT

public:
    // Plays through the program's audio output.
    explicit PlaySoundHandle(QObject* parent);
    // Plays through the given output, which the handle takes over.
    PlaySoundHandle(ISoundPlayer* pPlayer, QObject* parent);
    ~PlaySoundHandle() override;

public slots:
    void OnPlayAlarmSound(QString strSoundText);

private:
    void PlayFor(const QString& strSoundText);

    // the audio output
    std::unique_ptr<ISoundPlayer> m_pPlayer;
    // Waiting for a sound to end runs an event loop, which may deliver the next alarm texts
    // already; those wait here and are handled in arrival order once the current one is done.
    bool m_bBusy;
    QStringList m_lstWaiting;
};
