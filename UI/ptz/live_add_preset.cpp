#include "live_add_preset.h"
#include "ui_live_add_preset.h"

#include "pop_info.h"

#include "ServiceManager.h"

LiveAddPreset::LiveAddPreset(QWidget* parent) : DialogEx(parent), ui(new Ui::LiveAddPreset), m_lChnId(-1)
{
    ui->setupUi(this);
    ui->oNumber->SetNumRange(255, 1);
    ui->oName->SetRule(2, kMaxNameLength, 1);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The slots are connected by the form's names; the style sheet addresses these.
    ui->oOkBtn->setObjectName(QStringLiteral("btnOk"));
    ui->oCancelBtn->setObjectName(QStringLiteral("btnCancel"));
}

LiveAddPreset::~LiveAddPreset()
{
    delete ui;
}

void LiveAddPreset::SetChannel(CHN_ID lChnId)
{
    m_lChnId = lChnId;
    // A failed read leaves the map empty: then no name counts as taken.
    std::list<CResourceBean> lstPreset;
    CServiceManager::GetInstance()->PtzGetPresetList(lChnId, lstPreset);
    for (const CResourceBean& preset : lstPreset)
        m_mapPreset.insert(static_cast<int>(preset.m_lResId), QString::fromStdString(preset.m_strResName));
}

void LiveAddPreset::GetPreset(CResourceBean& preset) const
{
    preset.m_lResId = ui->oNumber->text().toLongLong();
    preset.m_strResName = ui->oName->text().toStdString();
}

void LiveAddPreset::on_oOkBtn_clicked()
{
    if (ui->oNumber->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Preset number ranges from 1 to 255."), "", -1, ""));
        return;
    }
    const QString strName = ui->oName->text();
    if (strName.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please enter the preset name."), "", -1, ""));
        return;
    }
    // A preset keeps its own name; any other name must be free (case matters).
    const int nNumber = ui->oNumber->text().toInt();
    if (strName != m_mapPreset.value(nNumber) && m_mapPreset.key(strName, -1) != -1) {
        PopInfo::GetInstance()->ShowMsg(
            PopMsg(0, tr("The preset name already exists. Please try another one."), "", -1, ""));
        return;
    }
    accept();
}

void LiveAddPreset::on_oCancelBtn_clicked()
{
    reject();
}
