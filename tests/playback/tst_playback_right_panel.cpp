// The right panel of the playback page: which section each playback type shows, the reset of the
// keyword box and the second counts, the tag actions it turns into requests, and the headers.

#include "TestMain.h"
#include "playback_right_panel.h"
#include "ui_playback_right_panel.h"

#include "TestSite.h"
#include "UiWatch.h"
#include "playback_custom_tag.h"
#include "playback_tag_view.h"

#include <QSignalSpy>
#include <QtTest>

// init gives every test a fresh panel, shown and exposed. cleanup calls StopWatching before the
// panel is destroyed, so a dialog handler set by one test does not act in the next.
class TestPlaybackRightPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_site.isLoggedIn());
        // QSignalSpy can store only argument types known to the meta-type system. Without these
        // registrations, the spies on play_tagtime and the queued arguments in these tests could
        // not be read.
        qRegisterMetaType<N_TIME_T>("N_TIME_T");
        qRegisterMetaType<CRecordBean*>("CRecordBean*");
    }
    void init()
    {
        // The panel has no parent and is owned by the unique_ptr. cleanup's reset() destroys it
        // before the next init builds another.
        m_pPanel = std::make_unique<PlaybackRightPanel>(nullptr);
        m_pPanel->resize(326, 700);
        m_pPanel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pPanel.get()));
        m_lChn = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    }
    void cleanup()
    {
        testsupport::StopWatching();
        m_pPanel.reset();
    }

    // '-' rows expect the section to stay as the starting type (200, locks) left it. The test
    // therefore maps '-' to 'L'.
    void sectionsByType_data()
    {
        QTest::addColumn<int>("type");
        // the section shown (F recordings, T tags, L locks, P pictures); '-' leaves them as they were
        QTest::addColumn<QChar>("section");
        QTest::newRow("normal") << 0 << QChar('F');
        QTest::newRow("events") << 1000 << QChar('F');
        QTest::newRow("local recordings") << 2000 << QChar('F');
        QTest::newRow("analysis") << 3000 << QChar('F');
        QTest::newRow("tags") << 100 << QChar('T');
        QTest::newRow("locks") << 200 << QChar('L');
        QTest::newRow("pictures") << 2001 << QChar('P');
        QTest::newRow("smart") << 300 << QChar('-');
        QTest::newRow("unknown") << 4711 << QChar('-');
    }
    void sectionsByType()
    {
        QFETCH(int, type);
        QFETCH(QChar, section);
        Ui::PlaybackRightPanel* ui = m_pPanel->ui;
        // Start from the locks, with a keyword typed and both counts changed.
        m_pPanel->SetPlaybackType(200);
        ui->lineSearchEdit->setFocus();
        // keyClicks needs the line edit to have focus, and focus arrives only once the window is
        // active, so the check is retried.
        QTRY_VERIFY(ui->lineSearchEdit->hasFocus());
        QTest::keyClicks(ui->lineSearchEdit, QStringLiteral("abc"));
        ui->lineEdit_Advance->setText(QStringLiteral("100"));
        ui->lineEdit_Delay->setText(QStringLiteral("200"));

        m_pPanel->SetPlaybackType(type);
        const QChar shown = section == QChar('-') ? QChar('L') : section;
        QCOMPARE(ui->frameFileView->isVisible(), shown == QChar('F'));
        QCOMPARE(ui->frameTagView->isVisible(), shown == QChar('T'));
        QCOMPARE(ui->frameLockView->isVisible(), shown == QChar('L'));
        QCOMPARE(ui->framePicView->isVisible(), shown == QChar('P'));
        QCOMPARE(ui->btnRecordFile->isChecked(), shown == QChar('F'));
        QCOMPARE(ui->btnTagList->isChecked(), shown == QChar('T'));
        QCOMPARE(ui->btnLockFile->isChecked(), shown == QChar('L'));
        QCOMPARE(ui->btnRecordPic->isChecked(), shown == QChar('P'));
        // Always: the keyword box is back to its hint and both counts to 30.
        QCOMPARE(ui->lineSearchEdit->text(), QStringLiteral("Enter Keywords"));
        QCOMPARE(ui->lineEdit_Advance->text(), QStringLiteral("30"));
        QCOMPARE(ui->lineEdit_Delay->text(), QStringLiteral("30"));
    }

    // The limits are 5 and 600. Worked: typing 2 shows 5 and 999 shows 600, and each is also the
    // value read afterwards. An emptied box stays empty and reads as 0.
    void countsClampWhenEditingEnds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("before");
        QTest::newRow("below") << "2"
                               << "5" << 5;
        QTest::newRow("above") << "999"
                               << "600" << 600;
        QTest::newRow("inside") << "45"
                                << "45" << 45;
        QTest::newRow("emptied") << ""
                                 << "" << 0;
    }
    void countsClampWhenEditingEnds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, before);
        Ui::PlaybackRightPanel* ui = m_pPanel->ui;
        m_pPanel->SetPlaybackType(100);
        ui->lineEdit_Advance->setFocus();
        QTRY_VERIFY(ui->lineEdit_Advance->hasFocus());
        ui->lineEdit_Advance->selectAll();
        QTest::keyClick(ui->lineEdit_Advance, Qt::Key_Backspace);
        QTest::keyClicks(ui->lineEdit_Advance, typed);
        // Return ends editing, and that is when the typed value is clamped. Until then the text is
        // as typed.
        QTest::keyClick(ui->lineEdit_Advance, Qt::Key_Return);
        QCOMPARE(ui->lineEdit_Advance->text(), shown);

        QSignalSpy spyTime(m_pPanel.get(), &PlaybackRightPanel::play_tagtime);
        // The time-only overload emits play_tagtime, whose second argument is the advance count
        // the panel holds.
        m_pPanel->OnPlayRecordTag(N_TIME_T(100000));
        QCOMPARE(spyTime.count(), 1);
        QCOMPARE(spyTime.at(0).at(1).toInt(), before);

        // The span around a tag starts that many seconds before it, on centre storage.
        CRecordBean played;
        connect(m_pPanel.get(), &PlaybackRightPanel::play_tagfile, this,
                [&played](CRecordBean* pRec) { played = *pRec; });
        CPlaybackTagInfo tag;
        tag.lChnId = m_lChn;
        tag.lTagTime = 100000;
        m_pPanel->OnPlayRecordTag(&tag);
        QCOMPARE(played.lChnId, m_lChn);
        QCOMPARE(played.enSrc, int(RECORD_SRC_CENTER));
        QCOMPARE(played.lBeginTime, N_TIME_T(100000 - before));
        // The end is 30 seconds after the tag because SetPlaybackType reset the delay box to 30
        // and this test never changed it. Worked, for the "above" row: 100000 - 600 = 99400 to
        // 100030.
        QCOMPARE(played.lEndTime, N_TIME_T(100000 + 30));
    }

    void renameAndDelete()
    {
        testsupport::Messages msgs;
        QSignalSpy spy(m_pPanel.get(), &PlaybackRightPanel::modify_del_tag);
        // Nothing selected: told, nothing asked.
        m_pPanel->OnBtnTagDel();
        m_pPanel->OnBtnTagModify();
        QCOMPARE(spy.count(), 0);
        QCOMPARE(msgs.All(),
                 (QStringList{QStringLiteral("Please select a tag."), QStringLiteral("Please select a tag.")}));

        m_pPanel->SetPlaybackType(100);
        CPlaybackTagInfo tag;
        tag.lChnId = m_lChn;
        tag.strTagId = "t-1";
        tag.lTagTime = 1700000000;
        tag.strTagName = "Gate";
        // After these three calls the view has a tag to act on, so modify and delete no longer
        // answer "Please select a tag.".
        m_pPanel->m_pTagView->SetTagMap({{m_lChn, {tag}}});
        m_pPanel->m_pTagView->SetAddedTag(tag);
        m_pPanel->m_pTagView->RefreshTree(false);

        // A cancelled rename sends nothing.
        testsupport::WhenShown<PlaybackCustomTag>([](PlaybackCustomTag* pDlg) { pDlg->reject(); });
        m_pPanel->OnBtnTagModify();
        QCOMPARE(spy.count(), 0);

        // An accepted one carries the new name and the rest of the tag as it was.
        CPlaybackTagInfo renamed;
        bool bDeleted = true;
        // This connection stays for the rest of the test. Each later modify_del_tag overwrites the
        // captured tag and the delete flag.
        connect(m_pPanel.get(), &PlaybackRightPanel::modify_del_tag, this, [&](CPlaybackTagInfo& t, bool bDel) {
            renamed = t;
            bDeleted = bDel;
        });
        testsupport::WhenShown<PlaybackCustomTag>([](PlaybackCustomTag* pDlg) {
            auto* pName = pDlg->findChild<QLineEdit*>(QStringLiteral("lineEdit_tagName"));
            // The name is split after the escape so that the following d is not read as part of
            // the hex escape. The check then shows the name survives being stored in strTagName
            // and read back.
            pName->setText(QString::fromUtf8("Tor S\xC3\xBC"
                                             "d"));
            pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        m_pPanel->OnBtnTagModify();
        QCOMPARE(spy.count(), 1);
        QVERIFY(!bDeleted);
        QCOMPARE(QString::fromUtf8(renamed.strTagName.c_str()), QString::fromUtf8("Tor S\xC3\xBC"
                                                                                  "d"));
        QCOMPARE(renamed.strTagId, tag.strTagId);
        QCOMPARE(renamed.lChnId, tag.lChnId);
        QCOMPARE(renamed.lTagTime, tag.lTagTime);

        // Delete goes at once, without a question.
        m_pPanel->OnBtnTagDel();
        QCOMPARE(spy.count(), 2);
        QVERIFY(bDeleted);
        // Delete sends the same tag id as the rename did, now with the delete flag true.
        QCOMPARE(renamed.strTagId, tag.strTagId);
    }

    // The header calls change only which header is checked and the list inside a frame. Section
    // frames keep the visibility that SetPlaybackType(0) gave them.
    void checkingHeadersLeavesTheFrames()
    {
        Ui::PlaybackRightPanel* ui = m_pPanel->ui;
        m_pPanel->SetPlaybackType(0);
        QVERIFY(m_pPanel->m_pFileView->isVisible());
        m_pPanel->SetTagChecked(true);
        QVERIFY(ui->btnTagList->isChecked());
        QVERIFY(!ui->btnRecordFile->isChecked());
        // The Recordings header is off, so its list hides; the Tags section stays hidden.
        QVERIFY(!m_pPanel->m_pFileView->isVisible());
        QVERIFY(ui->frameFileView->isVisible());
        QVERIFY(!ui->frameTagView->isVisible());
        // Checking locks unchecks tags. The lock frame stays hidden because type 0 never showed
        // it.
        m_pPanel->SetLockChecked(true);
        QVERIFY(!ui->btnTagList->isChecked());
        QVERIFY(ui->btnLockFile->isChecked());
        QVERIFY(!ui->frameLockView->isVisible());
    }

private:
    testsupport::LoggedInSite m_site;
    std::unique_ptr<PlaybackRightPanel> m_pPanel;
    // The id is -1 until init looks up the named channel.
    CHN_ID m_lChn = -1;
};

TORVEL_TEST_MAIN(TestPlaybackRightPanel)
#include "tst_playback_right_panel.moc"
