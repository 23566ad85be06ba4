#include "playback_right_panel.h"

#include "playback_file_view.h"
#include "playback_lock_file.h"
#include "playback_picture_view.h"
#include "playback_tag_view.h"

#include <QPushButton>
#include <QVBoxLayout>

PlaybackRightPanel::PlaybackRightPanel(QWidget* parent)
    : QWidget(parent), m_pFileView(nullptr), m_pTagView(new PlaybackTagView(this)),
      m_pLockView(new PlaybackLockFile(this)), m_pPicView(new PlaybackPictureView(this)),
      m_pBtnRecordFile(new QPushButton(tr("Recordings"), this))
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pBtnRecordFile->setObjectName(QStringLiteral("RecordFile"));
    m_pBtnRecordFile->setFixedHeight(36);
    m_pBtnRecordFile->setCheckable(true);
    m_pBtnRecordFile->setChecked(true);
    m_pFileView = new PlaybackFileView(this);
    m_pFileView->setObjectName(QStringLiteral("oPlayback_FileView"));
    pLayout->addWidget(m_pBtnRecordFile);
    pLayout->addWidget(m_pFileView);
    for (QWidget* pView :
         {static_cast<QWidget*>(m_pTagView), static_cast<QWidget*>(m_pLockView), static_cast<QWidget*>(m_pPicView)})
        pView->hide();
    connect(m_pFileView, &PlaybackFileView::playRecord, this, &PlaybackRightPanel::playRecord);
    SetPlaybackType(0);
}

PlaybackRightPanel::~PlaybackRightPanel() = default;

void PlaybackRightPanel::SetPlaybackType(int nType)
{
    // Every type of recordings lists them here; local pictures have their own section.
    const bool bRecords = nType != 2001;
    m_pBtnRecordFile->setVisible(bRecords);
    m_pFileView->setVisible(bRecords);
}

void PlaybackRightPanel::SetPlaySource(int enSrc)
{
    m_pFileView->SetPlaySource(static_cast<RECORD_SRC_E>(enSrc));
}
