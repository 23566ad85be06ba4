#pragma once
// The program's audio output for alarm sounds: each file goes through a QSoundEffect made on the
// calling thread, which waits in a local event loop until the sound has ended.

#include "sound_player.h"

class SoundEffectPlayer : public ISoundPlayer
{
public:
    SoundEffectPlayer();
    ~SoundEffectPlayer() override;

    void PlayToEnd(const QString& strFile) override;
};
