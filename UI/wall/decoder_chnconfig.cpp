/*
 * Names the decoder output formats by code and runs a dialog that shows one decoding channel with
 * its device. The dialog lists the channel's supported formats, sorted by code, for the operator
 * to pick. SetChannel fills the form and preselects a format, and OK stores the chosen code for
 * GetVideoFmt.
 */
#include "decoder_chnconfig.h"
#include "ui_decoder_chnconfig.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QListView>
#include <QThread>

#include <algorithm>
#include <vector>

DecoderChnConfig::DecoderChnConfig(QWidget* parent) : DialogEx(parent), ui(new Ui::DecoderChnConfig), m_nFmt(kNoFormat)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->cbxReso->setView(new QListView(ui->cbxReso));
    // Renaming after setupUi leaves the slots already connected by name to on_btnOK_clicked
    // intact.
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
}

DecoderChnConfig::~DecoderChnConfig()
{
    delete ui;
}

QString DecoderChnConfig::GetVideoFmtText(int nFmt)
{
    // the names are the formats' own technical names and are not translated
    static const char* const kNames[] = {
        "720*486/30Hz",          "720*576/25Hz",          "1024*768/60Hz",         "1280*720/24Hz",
        "1280*720/25Hz",         "1280*720/30Hz",         "1280*720/50Hz",         "1280*720/60Hz",
        "1280*1024/60Hz",        "1360*768/60Hz",         "1400*1050/60Hz",        "1440*900/60Hz",
        "1600*1200/60Hz",        "1920*1080/24Hz(1080P)", "1920*1080/25Hz(1080P)", "1920*1080/30Hz(1080P)",
        "1920*1080/48Hz(1080I)", "1920*1080/50Hz(1080I)", "1920*1080/50Hz(1080P)", "1920*1080/60Hz(1080I)",
        "1920*1080/60Hz(1080P)", "1920*1200/60Hz",        "2048*1536/60Hz",        "2560*1600/60Hz",
        "2560*1440/60Hz",        "3840*2160/30Hz",        "3840*2160/60Hz"};
    // The bound comes from the table size of 27 names, so code 27, kNoFormat, is logged and gives
    // an empty name.
    if (nFmt < 0 || nFmt >= int(sizeof(kNames) / sizeof(kNames[0]))) {
        CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 3,
                                "UI/decoder_chnconfig", __LINE__, QStringLiteral("Invalid video fmt [%1]").arg(nFmt));
        return QString();
    }
    return QLatin1String(kNames[nFmt]);
}

void DecoderChnConfig::SetChannel(CHN_ID lChannel, int nFmt)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CChannelBean chn;
    chn.m_nChnType = CHN_TYPE_DECODE;
    // On a failed lookup the form and m_nFmt keep what they had.
    if (pSvc->GetChnInfo(lChannel, chn) != 0)
        return;
    CDeviceBean dev;
    pSvc->DevGetElement(chn.m_lDevId, dev);
    ui->decoder->setText(QString::fromStdString(dev.m_strName));
    ui->channel->setText(QString::fromStdString(chn.m_strChnName));
    ui->cbxReso->clear();
    std::vector<int> vecFmt(chn.m_listDecFmt.begin(), chn.m_listDecFmt.end());
    std::sort(vecFmt.begin(), vecFmt.end());
    for (int n : vecFmt)
        ui->cbxReso->addItem(GetVideoFmtText(n), n);
    // findData gives -1 for a code the channel does not support, which leaves nothing selected, so
    // OK then yields kNoFormat.
    ui->cbxReso->setCurrentIndex(ui->cbxReso->findData(nFmt));
    // Kept so that GetVideoFmt returns the given code when the dialog is cancelled.
    m_nFmt = nFmt;
}

void DecoderChnConfig::on_btnOK_clicked()
{
    // with nothing selected no format was chosen; 0 would name a real format
    m_nFmt = ui->cbxReso->currentIndex() >= 0 ? ui->cbxReso->currentData().toInt() : kNoFormat;
    accept();
}

void DecoderChnConfig::on_btnCancel_clicked()
{
    reject();
}
