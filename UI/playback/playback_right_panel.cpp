/*
 * The panel gathers its four header buttons into an exclusive group and wires three of them so
 * that toggling shows or hides their view. SetPlaybackType picks the visible section frame and
 * checks its header. The tag view's play signals become page requests: a time plus the advance
 * seconds, or a record span built from the tag time minus the advance and plus the delay seconds.
 * Rename opens a modal dialog before it emits. The file and lock views' play and lock signals pass
 * straight on as the panel's own signals.
 */
#include "playback_right_panel.h"

#include "playback_custom_tag.h"
#include "playback_file_view.h"
#include "playback_lock_file.h"
#include "playback_picture_view.h"
#include "playback_tag_view.h"
#include "ui_playback_right_panel.h"

#include <QButtonGroup>

namespace {

// Both second boxes use this range; SetNumRange below takes the maximum first and the minimum
// second.
const int kCountMin = 5;
const int kCountMax = 600;
// The text both boxes start with, and return to on every SetPlaybackType call.
const char* const kCountStart = "30";

} // namespace

PlaybackRightPanel::PlaybackRightPanel(QWidget* parent)
    : QWidget(parent), m_pFileView(nullptr), m_pTagView(nullptr), m_pLockView(nullptr), m_pPicView(nullptr),
      ui(new Ui::PlaybackRightPanel), m_pHeaderGroup(new QButtonGroup(this))
{
    ui->setupUi(this);
    // Names the application style sheet addresses.
    for (QWidget* pBtn : {ui->btnRecordFile, ui->btnTagList, ui->btnLockFile, ui->btnRecordPic})
        pBtn->setObjectName(QStringLiteral("RecordFile"));
    ui->frame->setObjectName(QStringLiteral("RightPanel"));
    for (QWidget* pFrame : {ui->frameFileView, ui->frameTagView, ui->frameLockView, ui->framePicView})
        pFrame->setObjectName(QStringLiteral("frameFileView"));
    ui->frameTagPlay->setObjectName(QStringLiteral("PanelBackgroud9"));
    ui->frame_tag->setObjectName(QStringLiteral("PanelBackgroud10"));
    ui->label_advance->setObjectName(QStringLiteral("CommonLabelColor1"));
    ui->label_delay->setObjectName(QStringLiteral("CommonLabelColor1"));
    for (QWidget* pEdit : {static_cast<QWidget*>(ui->lineEdit_Advance), static_cast<QWidget*>(ui->lineEdit_Delay),
                           static_cast<QWidget*>(ui->lineSearchEdit)})
        pEdit->setObjectName(QStringLiteral("BlackEidt"));
    ui->btn_tagModify->setObjectName(QStringLiteral("btnEditBlack"));
    ui->btn_tagDel->setObjectName(QStringLiteral("ScenebtnDel"));

    m_pFileView = ui->oPlayback_FileView;
    m_pTagView = ui->tag_listView;
    m_pLockView = ui->oPlaybackLockFile;
    m_pPicView = ui->oPlayback_PicView;
    ui->framePicView->setFrameShape(QFrame::NoFrame);

    // With an exclusive group, checking one header unchecks the checked one. That toggled(false)
    // reaches the connected slot and hides the old section's view.
    m_pHeaderGroup->setExclusive(true);
    for (QPushButton* pBtn : {ui->btnRecordFile, ui->btnTagList, ui->btnLockFile, ui->btnRecordPic}) {
        pBtn->setCheckable(true);
        m_pHeaderGroup->addButton(pBtn);
    }
    for (CustomEdit* pEdit : {ui->lineEdit_Advance, ui->lineEdit_Delay}) {
        pEdit->SetNumRange(kCountMax, kCountMin, nullptr);
        pEdit->setText(QLatin1String(kCountStart));
    }

    // Only the Recordings, Tags and Locked headers are connected here; the Pictures header's
    // toggle has no slot.
    connect(ui->btnRecordFile, &QPushButton::toggled, this, &PlaybackRightPanel::OnBtnRecFileClicked);
    connect(ui->btnTagList, &QPushButton::toggled, this, &PlaybackRightPanel::OnBtnRecTagClicked);
    connect(ui->btnLockFile, &QPushButton::toggled, this, &PlaybackRightPanel::OnBtnRecLockClicked);
    // The tag view has two play signals. QOverload routes the time-only signal to the time
    // overload and the tag-pointer signal to the span overload.
    connect(m_pTagView, &PlaybackTagView::playRecTag, this,
            QOverload<N_TIME_T>::of(&PlaybackRightPanel::OnPlayRecordTag));
    connect(m_pTagView, &PlaybackTagView::play_RecTag, this,
            QOverload<CPlaybackTagInfo*>::of(&PlaybackRightPanel::OnPlayRecordTag));
    connect(m_pTagView, &PlaybackTagView::clear_search, this, &PlaybackRightPanel::OnClearSearch);
    connect(ui->btn_tagModify, &QPushButton::clicked, this, &PlaybackRightPanel::OnBtnTagModify);
    connect(ui->btn_tagDel, &QPushButton::clicked, this, &PlaybackRightPanel::OnBtnTagDel);
    // Keyword input goes straight to the tag view's filter without passing through the panel.
    connect(ui->lineSearchEdit, &SearchLineEdit::input_changed, m_pTagView, &PlaybackTagView::OnFilter);
    connect(m_pLockView, &PlaybackLockFile::show_lock, this, &PlaybackRightPanel::show_lock);
    connect(m_pLockView, &PlaybackLockFile::unlock_record, this, &PlaybackRightPanel::unlock_record);
    // These are signal-to-signal connections: a play request from either view is re-emitted
    // unchanged as the panel's playRecord.
    connect(m_pFileView, &PlaybackFileView::playRecord, this, &PlaybackRightPanel::playRecord);
    connect(m_pLockView, &PlaybackLockFile::playRecord, this, &PlaybackRightPanel::playRecord);

    ui->lineSearchEdit->Clear();
    // Type 0 shows the Recordings frame and checks its header, so the panel never starts with no
    // section chosen.
    SetPlaybackType(0);
    ui->frameFileView->setFrameShape(QFrame::NoFrame);
}

PlaybackRightPanel::~PlaybackRightPanel()
{
    delete ui;
}

void PlaybackRightPanel::SetPlaybackType(int nType)
{
    // The tag view learns the type first, so its play action follows it: 0 plays at the tag's
    // time, 100 plays the span.
    m_pTagView->SetPlaybackType(nType);
    QFrame* pShown = nullptr;
    QPushButton* pChecked = nullptr;
    // Four types share the Recordings section; for example, 1000 shows frameFileView and checks
    // btnRecordFile. Any unlisted type, such as 300, leaves frames and headers as they are but
    // still resets the boxes below.
    switch (nType) {
    case 0:
    case 1000:
    case 2000:
    case 3000:
        pShown = ui->frameFileView;
        pChecked = ui->btnRecordFile;
        break;
    case 100:
        pShown = ui->frameTagView;
        pChecked = ui->btnTagList;
        break;
    case 200:
        pShown = ui->frameLockView;
        pChecked = ui->btnLockFile;
        break;
    case 2001:
        pShown = ui->framePicView;
        pChecked = ui->btnRecordPic;
        break;
    default:
        break;
    }
    if (pShown) {
        for (QFrame* pFrame : {ui->frameFileView, ui->frameTagView, ui->frameLockView, ui->framePicView})
            pFrame->setVisible(pFrame == pShown);
        // Checking goes through the exclusive group, so the previous header unchecks and the
        // toggled slots swap the visible views.
        pChecked->setChecked(true);
    }
    // This reset runs for every type, including those that change no section.
    ui->lineSearchEdit->Clear();
    ui->lineEdit_Advance->setText(QLatin1String(kCountStart));
    ui->lineEdit_Delay->setText(QLatin1String(kCountStart));
}

void PlaybackRightPanel::SetTagChecked(bool bChecked)
{
    // The toggle still reaches OnBtnRecTagClicked, so the tag widgets inside the frame follow the
    // check.
    ui->btnTagList->setChecked(bChecked);
}

void PlaybackRightPanel::SetLockChecked(bool bChecked)
{
    ui->btnLockFile->setChecked(bChecked);
}

void PlaybackRightPanel::SetPlaySource(int enSrc)
{
    // The int is cast straight to the enum with no range check, so 0 after a close passes through
    // as it is.
    m_pFileView->SetPlaySource(static_cast<RECORD_SRC_E>(enSrc));
}

void PlaybackRightPanel::OnBtnRecFileClicked(bool bChecked)
{
    // Only the view inside the frame is hidden; the frame's visibility belongs to SetPlaybackType.
    m_pFileView->setVisible(bChecked);
}

void PlaybackRightPanel::OnBtnRecTagClicked(bool bChecked)
{
    // The tag section has three parts, the edit row, the before/after settings and the tree, and
    // all of them follow the header.
    ui->frame_tag->setVisible(bChecked);
    ui->frameTagPlay->setVisible(bChecked);
    m_pTagView->setVisible(bChecked);
}

void PlaybackRightPanel::OnBtnRecLockClicked(bool bChecked)
{
    m_pLockView->setVisible(bChecked);
}

void PlaybackRightPanel::OnBtnTagModify()
{
    CPlaybackTagInfo tag;
    // GetSelectedTag already tells the operator when no tag row is current, so the panel only
    // returns.
    if (!m_pTagView->GetSelectedTag(tag))
        return;
    PlaybackCustomTag dlg(nullptr);
    dlg.SetTagInfo(QString::fromUtf8(tag.strTagName.c_str()), tag.lTagTime);
    // On cancel nothing is emitted and no tag changes.
    if (dlg.exec() != QDialog::Accepted)
        return;
    QString strName;
    dlg.GetTagName(strName);
    // Only the name changes; the channel, id and time come from the stored tag. The view's own
    // copy changes only when FinishTagModifyDel is called.
    tag.strTagName = strName.toUtf8().toStdString();
    emit modify_del_tag(tag, false);
}

void PlaybackRightPanel::OnBtnTagDel()
{
    CPlaybackTagInfo tag;
    if (!m_pTagView->GetSelectedTag(tag))
        return;
    emit modify_del_tag(tag, true);
}

int PlaybackRightPanel::AdvanceSeconds() const
{
    return ui->lineEdit_Advance->text().toInt();
}

int PlaybackRightPanel::DelaySeconds() const
{
    return ui->lineEdit_Delay->text().toInt();
}

void PlaybackRightPanel::OnPlayRecordTag(N_TIME_T tiPlayTime)
{
    // Time-only play uses the advance seconds alone; the delay box plays no part.
    emit play_tagtime(tiPlayTime, AdvanceSeconds());
}

void PlaybackRightPanel::OnPlayRecordTag(CPlaybackTagInfo* pTag)
{
    if (!pTag)
        return;
    CRecordBean rec;
    rec.lChnId = pTag->lChnId;
    // The span always plays from center storage, whatever source the selected window uses.
    rec.enSrc = RECORD_SRC_CENTER;
    // Example: a tag at 1000 with advance 30 and delay 30 plays from 970 to 1030. Empty boxes read
    // 0, which gives a span of zero length at the tag.
    rec.lBeginTime = pTag->lTagTime - AdvanceSeconds();
    rec.lEndTime = pTag->lTagTime + DelaySeconds();
    emit play_tagfile(&rec);
}

void PlaybackRightPanel::OnClearSearch()
{
    ui->lineSearchEdit->Clear();
}
