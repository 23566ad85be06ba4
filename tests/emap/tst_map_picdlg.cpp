// The picture-management dialog: how it opens, deleting the selected pictures with every answer
// the operator and the library can give, and a grab of it for the eye.

#include "TestMain.h"
#include "map_picdlg.h"

#include "CellsFit.h"
#include "UiWatch.h"
#include "WallFixture.h"
#include "map_test_kit.h"

#include "CommonUtil.h"
#include "SimControl.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using testsupport::Messages;
using namespace maptest;

// Each test builds its own MapPicDlg on a fresh logged-in site, so the list starts from the three
// stored demo pictures plus the add tile.
class TestMapPicDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opens();
    void closes_data();
    void closes();
    void deletes_data();
    void deletes();
    void deletesTheFarPictureOnly();
    void grabForTheEye();

private:
    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

void TestMapPicDlg::init()
{
    // The site is made and checked before any dialog exists, because the dialog fills its list
    // from the site's picture library when it is built.
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    // Messages collects every message box the dialog raises; the tests compare its texts and
    // kinds.
    m_pMessages.reset(new Messages);
}

void TestMapPicDlg::cleanup()
{
    // Watching stops first, before the message collector and the site it observes are torn down.
    testsupport::StopWatching();
    m_pMessages.reset();
    m_pSite.reset();
}

void TestMapPicDlg::opens()
{
    MapPicDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Picture Management"));
    QCOMPARE(dlg.minimumWidth(), 835);
    auto* pDel = dlg.findChild<QPushButton*>(QStringLiteral("btnDel"));
    QVERIFY(pDel);
    QCOMPARE(pDel->text(), QStringLiteral("Delete"));
    QVERIFY(!pDel->icon().isNull());
    auto* pClose = dlg.findChild<QPushButton*>(QStringLiteral("btnCancel"));
    QVERIFY(pClose);
    QCOMPARE(pClose->text(), QStringLiteral("Close"));
    QListWidget* pList = PicListIn(&dlg);
    QVERIFY(pList);
    QCOMPARE(pList->selectionMode(), QAbstractItemView::MultiSelection);
    // Three stored pictures and the add tile make four rows.
    QCOMPARE(pList->count(), 4);
    // The add tile is current and nothing is selected.
    QCOMPARE(pList->currentRow(), 3);
    QVERIFY(pList->selectedItems().isEmpty());
}

void TestMapPicDlg::closes_data()
{
    QTest::addColumn<bool>("bTitleClose");
    QTest::newRow("Close") << false;
    QTest::newRow("title bar close") << true;
}

void TestMapPicDlg::closes()
{
    QFETCH(bool, bTitleClose);
    MapPicDlg dlg;
    dlg.show();
    QSignalSpy spyFinished(&dlg, &QDialog::finished);
    // Both ways out end the dialog as Rejected: the Close button and the title bar's close handler
    // called directly.
    if (bTitleClose)
        dlg.OnCloseWindow();
    else
        dlg.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    QCOMPARE(spyFinished.count(), 1);
    QCOMPARE(spyFinished.at(0).at(0).toInt(), int(QDialog::Rejected));
}

void TestMapPicDlg::deletes_data()
{
    QTest::addColumn<QList<int>>("lstPick"); // the rows picked before Delete
    // With -1 no answer is queued, so a question asked in that case would find no answer.
    QTest::addColumn<int>("nAnswer");        // the question's answer: 1 Yes, 0 No, -1 never asked
    QTest::addColumn<int>("nRefuseRow");     // the row whose picture the library refuses, -1 none
    QTest::addColumn<int>("nCallFails");     // the code the whole call fails with, 0 none
    QTest::addColumn<QStringList>("lstMessages");
    QTest::addColumn<QList<int>>("lstGone"); // the rows whose tiles and pictures go

    QTest::newRow("nothing selected") << QList<int>{} << -1 << -1 << 0
                                      << QStringList{"Please select at least one picture."} << QList<int>{};
    QTest::newRow("answered No") << QList<int>{0} << 0 << -1 << 0 << QStringList{} << QList<int>{};
    QTest::newRow("all deleted quietly") << QList<int>{0, 2} << 1 << -1 << 0 << QStringList{} << QList<int>{0, 2};
    // Rows 1 and 2 are picked and the library refuses row 2's picture: one message reports 1
    // success and 1 failure, and only row 1 goes, leaving 4 - 1 = 3 tiles.
    QTest::newRow("one of two refused") << QList<int>{1, 2} << 1 << 2 << 0
                                        << QStringList{"Result: 1 succeeded, 1 failed."} << QList<int>{1};
    // A failing call removes nothing, even though both pictures were sent.
    QTest::newRow("the call fails") << QList<int>{0, 1} << 1 << -1 << 1001 << QStringList{"Failed to operate database."}
                                    << QList<int>{};
}

void TestMapPicDlg::deletes()
{
    QFETCH(QList<int>, lstPick);
    QFETCH(int, nAnswer);
    QFETCH(int, nRefuseRow);
    QFETCH(int, nCallFails);
    QFETCH(QStringList, lstMessages);
    QFETCH(QList<int>, lstGone);

    MapPicDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QListWidget* pList = PicListIn(&dlg);
    QList<qint64> lstIds;
    // Ids are read before any click, from every row except the last, which is the add tile; this
    // gives three ids.
    for (int nRow = 0; nRow < pList->count() - 1; ++nRow)
        lstIds << Tile(pList, nRow)->GetPicId();
    for (int nRow : lstPick)
        ClickTile(pList, nRow);
    // The refusal and the failure are armed before the call counts are reset, so the count seen
    // later covers only the Delete click.
    if (nRefuseRow >= 0)
        SimControl::FailBatchIds("PicDelElements", {lstIds.at(nRefuseRow)}, SVC_ERR_IO);
    if (nCallFails != 0)
        SimControl::FailNext("PicDelElements", 1, nCallFails);
    SimControl::ResetCallCounts();
    QString strQuestion;
    // The answer is queued before the click, because the question is asked while the click is
    // being handled; its text is copied into strQuestion.
    if (nAnswer >= 0)
        testsupport::AnswerQuestion(nAnswer == 1, &strQuestion);

    dlg.findChild<QPushButton*>(QStringLiteral("btnDel"))->click();

    if (nAnswer >= 0)
        QCOMPARE(strQuestion, QStringLiteral("Deleting the picture will remove all related maps. Continue?"));
    // All picked pictures go to the library in one batch call, and only after a Yes.
    QCOMPARE(SimControl::CallCount("PicDelElements"), nAnswer == 1 ? 1 : 0);
    QCOMPARE(m_pMessages->All(), lstMessages);
    // Every message raised in these cases is of kind 0.
    for (int nKind : m_pMessages->Kinds())
        QCOMPARE(nKind, 0);
    QCOMPARE(pList->count(), 4 - lstGone.size());
    // However many tiles go, the add tile stays last.
    QCOMPARE(Tile(pList, pList->count() - 1)->GetPicId(), -1);
    // For each original picture, its place in the library and its tile in the list must both match
    // whether the case expects it gone.
    for (int nRow = 0; nRow < lstIds.size(); ++nRow) {
        const bool bGone = lstGone.contains(nRow);
        QCOMPARE(IsPictureStored(lstIds.at(nRow)), !bGone);
        bool bTile = false;
        for (int i = 0; i < pList->count(); ++i)
            bTile = bTile || Tile(pList, i)->GetPicId() == lstIds.at(nRow);
        QCOMPARE(bTile, !bGone);
    }
    // Deleting, or refusing to delete, never closes the dialog.
    QVERIFY(dlg.isVisible());
}

// A picture whose id shares its low 32 bits with picture 1: deleting it leaves picture 1.
void TestMapPicDlg::deletesTheFarPictureOnly()
{
    QTemporaryDir files;
    SimControl::SetEmapIdBase((1LL << 33) + 1);
    CEmapPic far;
    far.m_strName = QStringLiteral("far");
    far.m_strPath = WritePng(files.filePath(QStringLiteral("far.png")), Qt::darkRed);
    QCOMPARE(m_pSite->svc()->PicAddElement(far), 0);
    QCOMPARE(far.m_lId, (1LL << 33) + 1);
    QVERIFY(IsPictureStored(1));

    MapPicDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QListWidget* pList = PicListIn(&dlg);
    // The three demo pictures, the far one and the add tile; the new picture sits at row 3, just
    // before the add tile.
    QCOMPARE(pList->count(), 5);
    QCOMPARE(Tile(pList, 3)->GetPicId(), far.m_lId);
    ClickTile(pList, 3);
    testsupport::AnswerQuestion(true);
    dlg.findChild<QPushButton*>(QStringLiteral("btnDel"))->click();

    QVERIFY(m_pMessages->All().isEmpty());
    QVERIFY(!IsPictureStored(far.m_lId));
    QVERIFY(IsPictureStored(1));
    QCOMPARE(pList->count(), 4);
    // Picture 1 still leads the list, so the deletion was matched on the full 64-bit id.
    QCOMPARE(Tile(pList, 0)->GetPicId(), 1LL);
}

// A grab for the eye, saved beside the data folder as emap_picture_management.png: the three
// pictures of the demo site and one added through the chooser, under the client's look.
void TestMapPicDlg::grabForTheEye()
{
    ClientStyle style;
    QVERIFY(style.Loaded());
    QTemporaryDir files;
    QImage harbour(1280, 720, QImage::Format_RGB32);
    harbour.fill(QColor(28, 64, 96));
    {
        QPainter painter(&harbour);
        painter.setPen(QPen(QColor(230, 230, 230), 12));
        painter.drawRect(160, 120, 960, 480);
        painter.drawLine(160, 360, 1120, 360);
        painter.drawLine(640, 120, 640, 600);
    }
    const QString strPath = files.filePath(QStringLiteral("harbour.map.png"));
    QVERIFY(harbour.save(strPath));

    MapPicDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QListWidget* pList = PicListIn(&dlg);
    // The chosen path is queued before the click, so the chooser that the add tile opens returns
    // it at once.
    ChooseFiles(QStringList{strPath});
    ClickAddTile(pList);
    QCOMPARE(pList->count(), 5);
    // Only the last extension is dropped: "harbour.map.png" is shown as "harbour.map".
    QCOMPARE(Tile(pList, 3)->text(), QStringLiteral("harbour.map"));
    // A picture is picked before the grab so that the saved image shows a selected tile.
    ClickTile(pList, 1);
    QVERIFY(dlg.grab().save(testsupport::GrabPath(QStringLiteral("emap_picture_management.png"))));
}

TORVEL_TEST_MAIN(TestMapPicDlg)
#include "tst_map_picdlg.moc"
