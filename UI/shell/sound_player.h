#pragma once
// What the alarm-sound worker needs of an audio output: play one sound file to its end. Kept
// apart from the worker so that the worker can be exercised without an audio device.

#include <QString>

class ISoundPlayer
{
public:
    virtual ~ISoundPlayer() = default;

    // Plays the file once and returns when it has finished. A file that is missing or cannot be
    // played returns at once, silently. Called on the thread the worker lives on.
    virtual void PlayToEnd(const QString& strFile) = 0;
};
