/*
 * Holds the helpers the configuration pages share: message pop-ups whose texts come from the
 * SysConfigDlg translation context, the restore-defaults question and reset, and the folder
 * chooser with its length limit. It also holds the pair SelectByData and DataOrKept, which map
 * stored values to list items by item data.
 */
#include "sys_config_page_kit.h"

#include "my_messag_box.h"
#include "pop_info.h"
#include "svc_access.h"
#include "txt_err_code.h"

#include "CommonUtil.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>

namespace SysConfigKit {

namespace {

// The longest folder path, before its trailing "/", that the records take.
const int kMaxFolderLength = 128;

} // namespace

void ShowInfo(const QString& strText)
{
    // Kind 1 is the information message; ShowFailure uses 0.
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, strText, std::string(), -1, std::string()));
}

void ShowFailure(const QString& strText, int nCode)
{
    const QString strFull = strText + QLatin1Char(' ') + TxtErrCode::GetInstance()->GetErrorText(nCode);
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strFull, std::string(), -1, std::string()));
}

void ShowSaveFailure(TextSet eTexts, int nCode)
{
    ShowFailure(eTexts == ClientTexts
                    ? QCoreApplication::translate("SysConfigDlg", "Failed to save client configurations.")
                    : QCoreApplication::translate("SysConfigDlg", "Failed to save system configurations."),
                nCode);
}

void ShowSaveSuccess(TextSet eTexts)
{
    ShowInfo(eTexts == ClientTexts
                 ? QCoreApplication::translate("SysConfigDlg", "Client configurations saved successfully.")
                 : QCoreApplication::translate("SysConfigDlg", "System configurations saved successfully."));
}

bool AskAndReset(int nId, TextSet eTexts)
{
    // Any answer other than 1 counts as No and leaves the record untouched.
    if (MyMessagBox::ShowMsg(1, QCoreApplication::translate("SysConfigDlg", "Restore values to the defaults?")) != 1)
        return false;
    const int nRet = Svc()->ResetSysConfig(nId);
    if (nRet != 0) {
        ShowSaveFailure(eTexts, nRet);
        return false;
    }
    return true;
}

QString ChooseFolder(QWidget* pParent, const QString& strCaption, const QString& strStart)
{
    QString strPath = QFileDialog::getExistingDirectory(pParent, strCaption, strStart, QFileDialog::ShowDirsOnly);
    if (strPath.isEmpty())
        return QString();
    // The limit is checked before the trailing "/" is added, so a 128-character path passes and
    // becomes 129 characters with it.
    if (strPath.length() > kMaxFolderLength) {
        ShowInfo(QCoreApplication::translate("SysConfigDlg", "The path is too long. Please select a valid one."));
        return QString();
    }
    // A path already ending in "/", such as a drive root, gets no second one.
    if (!strPath.endsWith(QLatin1Char('/')))
        strPath += QLatin1Char('/');
    QString strShown;
    CCommonUtil::ConvertFolderPath(strPath, strShown);
    return strShown;
}

void SelectByData(QComboBox* pCombo, int nValue)
{
    // findData gives -1 when no item carries nValue, and index -1 leaves the list with no current
    // item.
    pCombo->setCurrentIndex(pCombo->findData(nValue));
}

int DataOrKept(const QComboBox* pCombo, int nKept)
{
    return pCombo->currentIndex() < 0 ? nKept : pCombo->currentData().toInt();
}

} // namespace SysConfigKit
