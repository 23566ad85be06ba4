#pragma once
// Starts downloads for the download dialogs and keeps count: how many the library accepted and
// the first refusal, which the dialog shows. It also reads and writes the download speed of
// system configuration record 3, writing back only a record it has just read, so a failed read
// never replaces the stored download folder and formats with default values.

#include "SvcTypes.h"

class QAbstractButton;

class DownloadStarter
{
public:
    explicit DownloadStarter(int nSpeed);

    // One download task of the span; true when the library accepted it.
    bool Start(CHN_ID lChnId, int nSrc, int nType, N_TIME_T tBegin, N_TIME_T tEnd);
    int StartedCount() const { return m_nStarted; }
    int RefusedCount() const { return m_nRefused; }
    // Shows the text of the first refusal as a failure message; nothing when none was refused.
    void ShowFirstRefusal() const;

    // The stored speed; false (and speed 0) when record 3 cannot be read.
    static bool LoadSpeed(int& nSpeed);
    // Re-reads record 3 and writes it back with the speed; a failure is shown with its text.
    static bool SaveSpeed(int nSpeed);
    // The speed radios of a dialog: the stored speed checks Normal (0), Top (2) or else High, with
    // Top hidden; the checked radio gives the speed back.
    static void ShowSpeed(int nSpeed, QAbstractButton* pNormal, QAbstractButton* pHigh, QAbstractButton* pTop);
    static int CheckedSpeed(const QAbstractButton* pNormal, const QAbstractButton* pTop);

private:
    // the speed of every start and the outcome so far
    int m_nSpeed;
    int m_nStarted;
    int m_nRefused;
    int m_nFirstError;
};
