#pragma once
// Records of two-way talk, broadcast, speaker and microphone.

#include "CommonBeans.h"
#include "SvcTypes.h"

#include <list>

// The complete voice state, reported after every change.
class CVoiceStateInfo
{
public:
    long long lAux1 = -1;
    long long lAux2 = 0;
    long long lAux3 = 0;
    CHN_ID lTalkChnId = -1;
    long long lTalkHandle = 0; // 0 none
    int nTalkSpeakerOn = 0;
    int nTalkMicOn = 0;
    long long lTalkExternal = 0; // non-zero: not started by the audio page
    int nAux4 = -1;
    long long lBroadcastHandle = 0;
    std::list<CBatchTaskResult> listBroadcastChn;
    int nAux5 = 0;
    int nBroadcastMicOn = 0;
    int nSpeakerVolume = 100;
    int nMicVolume = 100;
};

class CVoiceOpenState
{
public:
    int nState = 0; // 0 initial, 1 start pending, 3 close pending
    CHN_ID nChnId = -1;
};
