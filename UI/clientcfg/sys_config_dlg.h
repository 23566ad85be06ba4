#pragma once
// The modal client-configuration dialog: a tree of three groups of pages beside a stack of the
// pages, with OK, Cancel and Apply. OK and Apply store every page whose values changed.

#include "dialogex.h"

#include <QMap>

class QTreeWidgetItem;
class SysConfigAlarm;
class SysConfigLog;
class SysConfigMail;
class SysConfigPic;
class SysConfigRec;
class SysConfigService;
class SysConfigSerial;
class SysConfigStart;
class SysConfigVideo;
class sysConfig_Maintenance;

namespace Ui {
class SysConfigDlg;
}

class SysConfigDlg : public DialogEx
{
    Q_OBJECT

public:
    // nPageIndex: the stack page to show, 0 the video page, 8 the e-mail page.
    explicit SysConfigDlg(int nPageIndex, QWidget* parent = nullptr);
    ~SysConfigDlg() override;

    // Asks every page to store its record, in the stack's order, and stops at the first failure.
    // True when a page failed; nErrCode then holds its code.
    bool SaveAllPages(int& nErrCode);

private slots:
    void showSelectedView(QTreeWidgetItem* pItem, int nColumn);
    void on_btnOK_clicked();
    void on_btnApply_clicked();
    void on_btnCancel_clicked();

private:
    // Checks and stores all pages, telling the operator the outcome; true when all stored.
    bool Store();

    // the form
    Ui::SysConfigDlg* ui;
    // tree key to the item's translated text
    QMap<int, QString> m_mapItemName;
    // the pages
    SysConfigVideo* m_pVideo;
    SysConfigPic* m_pPic;
    SysConfigRec* m_pRec;
    SysConfigStart* m_pStart;
    SysConfigSerial* m_pSerial;
    SysConfigAlarm* m_pAlarm;
    SysConfigLog* m_pLog;
    sysConfig_Maintenance* m_pMaintenance;
    SysConfigService* m_pService;
    SysConfigMail* m_pMail;
};
