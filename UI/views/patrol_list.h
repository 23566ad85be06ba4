#pragma once
// The channel rows of one sequence, or the single channel of one window: name, stream and
// preset per row. The sequence editor keeps it editable (checks, delete and moves); the view
// editor and the wall's control window show a window's resource in it and hear of stream and
// preset picks through its signals.

#include "SvcTypes.h"

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class CChannelBean;
class CPatrolRes;
class CViewRes;
class QCheckBox;

namespace Ui {
class PatrolList;
}

class PatrolList : public QWidget
{
    Q_OBJECT

public:
    // the table's columns
    enum Column { ColCheck = 0, ColName = 1, ColStream = 2, ColPreset = 3 };

    explicit PatrolList(QWidget* parent = nullptr);
    ~PatrolList() override;

    // Off: the dark look of the view editor and the wall, and no check column nor buttons.
    void SetEditMode(bool bEdit);
    // A sequence's entries; the flags stay as they are.
    void SetResList(std::vector<CPatrolRes>& lstRes);
    void AddRes(CPatrolRes& res);
    // False, after telling the operator, at the first row without a stream; the rows read so far
    // are in the list. Rows without a channel are left out.
    bool GetResList(std::vector<CPatrolRes>& lstRes);
    int GetRowCount() const;
    // One window's resource: a sequence's entries (read-only) or its single channel.
    void SetViewRes(N_LPVOID pContext, const CViewRes& res);

    // The translated name of a stream type: 0 "Main", 1 "Sub", 2 "Third", 255 "Auto", any other
    // value empty. The text lives in one shared string that the next call overwrites: copy it
    // before asking again. GUI thread only.
    static QString& GetStreamName(int nStreamType);

    // The channel a stored resource stands for. A device code names a device: when it is the
    // device of the stored channel (a recorder's cameras all carry the recorder's code), the
    // stored channel stays; a code naming another device gives that device's own id. False,
    // with lOut untouched, when the code names no device.
    static bool ResolveDevCode(const std::string& strDevCode, CHN_ID lChnId, CHN_ID& lOut);

    // the wall's control window: no "Auto" stream, presets only with the PTZ ability bit
    bool m_bWallMode;

signals:
    void change_stream(N_LPVOID pContext, int nStream);
    void change_preset(N_LPVOID pContext, CHN_ID lChnId, int nPreset);
    void delete_all(N_LPVOID pContext);

public slots:
    void checkAll(int nColumn);

private slots:
    void on_btnDel_clicked();
    void on_btnTop_clicked();
    void on_btnUp_clicked();
    void on_btnDown_clicked();
    void on_btnBottom_clicked();
    void onStreamChanged(int nIndex);
    void onPresetChanged(int nIndex);

private:
    void UpdateButtons();
    bool CellsEnabled() const;
    // The cells of a row, for the channel in its name item; chn is that channel when known.
    void SetStreamCell(int nRow, int nStream, const CChannelBean* pChn = nullptr);
    void SetPresetCell(int nRow, int nPreset, const CChannelBean* pChn = nullptr);
    bool ReadChannel(int nRow, CHN_ID& lChnId, CChannelBean& chn);
    int RowStream(int nRow) const;
    int RowPreset(int nRow) const;
    QCheckBox* RowCheck(int nRow) const;
    // The only checked row, or -1 after telling the operator.
    int SingleCheckedRow();
    void ExchangeRows(int a, int b);
    void ClearRows();
    void ShowFailure(const QString& strText);

    // the form
    Ui::PatrolList* ui;
    // what is shown: the window it belongs to, and how
    N_LPVOID m_pContext;
    bool m_bEditMode;
    bool m_bIsPatrol;
};
