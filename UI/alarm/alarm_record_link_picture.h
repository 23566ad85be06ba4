#pragma once
// The pictures of one alarm, three to a page: the library says where the alarm's snapshots are,
// each is saved into the process's snapshot folder and shown in one of three frames; a press on
// a frame marks it. All views of the process share the folder, which goes with the last view.

#include "SvcTypes.h"

#include <QList>
#include <QString>
#include <QWidget>

class AlarmRecordLinkPicturePanel;

namespace Ui {
class AlarmRecordLinkPicture;
}

class AlarmRecordLinkPicture : public QWidget
{
    Q_OBJECT

public:
    static const int kPanelCount = 3;

    explicit AlarmRecordLinkPicture(QWidget* parent = nullptr);
    ~AlarmRecordLinkPicture() override;

    // The folder the snapshots are saved into while a view exists ("" when none does).
    static QString SnapshotFolder();
    const QList<QString>& GetPictures() const { return m_lstPicture; }
    AlarmRecordLinkPicturePanel* GetPanel(int nIndex) const { return m_pPanel[nIndex]; }

signals:
    void openPictureResultSignal(qint64 lSrcId, N_TIME_T tAlarmTime, ALARM_TYPE_E eType, bool bHasPicture);

public slots:
    void openPictureSlot(qint64 lSrcId, N_TIME_T tAlarmTime, ALARM_TYPE_E eType);
    void ResetCtrl();
    void SetSelWin(int iWinId);
    void PrevPageBtnClickedSlot();
    void NextPageBtnClickedSlot();

private:
    // "Page %1" for the page of the last picture shown.
    void ShowPageNumber();
    void SetFrame(int nPanel, bool bSelected);

    // the form, the saved pictures of the alarm and the index of the last one shown
    Ui::AlarmRecordLinkPicture* ui;
    QList<QString> m_lstPicture;
    int m_nLastShown;
    AlarmRecordLinkPicturePanel* m_pPanel[kPanelCount];
    // the process's snapshot folder, kept while any view exists
    QString m_strTempPath;
};
