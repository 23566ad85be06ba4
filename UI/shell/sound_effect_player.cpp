#include "sound_effect_player.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {

// A backend that never answers (no sound server) must not keep the alarm-sound thread waiting
// for ever: loading gives up after this long.
const int kLoadLimitMs = 10000;

} // namespace

SoundEffectPlayer::SoundEffectPlayer() = default;

SoundEffectPlayer::~SoundEffectPlayer() = default;

void SoundEffectPlayer::PlayToEnd(const QString& strFile)
{
    const QFileInfo info(strFile);
    if (strFile.isEmpty() || !info.isFile() || !info.isReadable())
        return;

    QSoundEffect effect;
    QEventLoop loop;
    QTimer loadLimit;
    loadLimit.setSingleShot(true);
    bool bStarted = false;

    auto startWhenReady = [&]() {
        if (bStarted)
            return;
        if (effect.status() == QSoundEffect::Ready) {
            bStarted = true;
            loadLimit.stop();
            effect.play();
        } else if (effect.status() == QSoundEffect::Error) {
            loop.quit();
        }
    };
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, startWhenReady);
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&]() {
        if (bStarted && !effect.isPlaying())
            loop.quit();
    });
    QObject::connect(&loadLimit, &QTimer::timeout, &loop, &QEventLoop::quit);

    effect.setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    startWhenReady();
    if (effect.status() == QSoundEffect::Error)
        return;
    loadLimit.start(kLoadLimitMs);
    // Ends early when the thread is asked to quit: every event loop of the thread is told so.
    loop.exec();
    effect.stop();
}
