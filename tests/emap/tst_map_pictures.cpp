// The map picture list: its tiles and thumbnails as loaded from the library, the tile made
// current, adding pictures through the file chooser with every check on the way, and ids that
// do not fit 32 bits.

#include "TestMain.h"
#include "map_picadd.h"
#include "map_picmanage.h"

#include "UiWatch.h"
#include "map_test_kit.h"

#include "CommonUtil.h"
#include "SimControl.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using testsupport::Messages;
using namespace maptest;

namespace {

const qint64 k20MiB = 20971520;

// A picture list loaded as its owners load it.
struct LoadedList
{
    explicit LoadedList(qint64 nSelPicId = -1, bool bMulti = false)
    {
        if (bMulti)
            manage.SetMultiSelect();
        manage.LoadPicList(nSelPicId);
        manage.resize(835, 420);
        pList = PicListIn(&manage);
    }
    // Shown for clicks; a shown list may take the focus and with it a current row.
    void Show()
    {
        manage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&manage));
    }
    MapPicManage manage;
    QListWidget* pList = nullptr;
};

} // namespace

class TestMapPictures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tilesOfStoredPictures();
    void loadMakesCurrent_data();
    void loadMakesCurrent();
    void thumbnails_data();
    void thumbnails();
    void addFiles_data();
    void addFiles();
    void pictureTileOpensNoChooser();
    void addTileFace();
    void selectionNeverHoldsTheAddTile();
    void idsBeyond32Bits();

private:
    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    std::unique_ptr<QTemporaryDir> m_pFiles;
};

void TestMapPictures::init()
{
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    m_pFiles.reset(new QTemporaryDir);
    QVERIFY(m_pFiles->isValid());
}

void TestMapPictures::cleanup()
{
    testsupport::StopWatching();
    m_pMessages.reset();
    m_pFiles.reset();
    m_pSite.reset();
}

void TestMapPictures::tilesOfStoredPictures()
{
    const std::list<CEmapPic> lstPic = StoredPictures();
    QCOMPARE(int(lstPic.size()), 3);
    LoadedList list;
    QListWidget* pList = list.pList;
    QVERIFY(pList);
    QCOMPARE(pList->viewMode(), QListView::IconMode);
    QCOMPARE(pList->iconSize(), QSize(174, 120));
    QCOMPARE(pList->movement(), QListView::Static);
    QVERIFY(pList->uniformItemSizes());
    QCOMPARE(pList->selectionMode(), QAbstractItemView::SingleSelection);

    // The pictures in the library's order, then the add tile.
    QCOMPARE(pList->count(), 4);
    int nRow = 0;
    for (const CEmapPic& pic : lstPic) {
        PicListItem* pTile = Tile(pList, nRow++);
        QVERIFY(pTile);
        QCOMPARE(pTile->GetPicId(), pic.m_lId);
        QCOMPARE(pTile->text(), pic.m_strName);
        QCOMPARE(pTile->textAlignment(), int(Qt::AlignHCenter));
        QCOMPARE(pTile->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QVERIFY(!pTile->icon().isNull());
    }
    PicListItem* pAdd = Tile(pList, 3);
    QVERIFY(pAdd);
    QCOMPARE(pAdd->GetPicId(), -1);
    QCOMPARE(pAdd->flags(), Qt::NoItemFlags);
    QCOMPARE(pAdd->sizeHint(), QSize(174, 144));
    auto* pFace = qobject_cast<MapPicAdd*>(pList->itemWidget(pAdd));
    QVERIFY(pFace);
    QCOMPARE(pFace->findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Add Picture"));
    QVERIFY(pFace->findChild<QFrame*>(QStringLiteral("framePic")));
}

void TestMapPictures::loadMakesCurrent_data()
{
    QTest::addColumn<int>("nPicture"); // which stored picture to ask for: -1 the add tile, 9 an unknown id
    QTest::addColumn<int>("nCurrentRow");
    QTest::addColumn<bool>("bSelected");

    QTest::newRow("add tile") << -1 << 3 << false;
    QTest::newRow("second picture, selected too") << 1 << 1 << true;
    QTest::newRow("unknown id leaves it as it is") << 9 << -1 << false;
}

void TestMapPictures::loadMakesCurrent()
{
    QFETCH(int, nPicture);
    QFETCH(int, nCurrentRow);
    QFETCH(bool, bSelected);
    std::vector<CEmapPic> vecPic;
    for (const CEmapPic& pic : StoredPictures())
        vecPic.push_back(pic);
    QCOMPARE(int(vecPic.size()), 3);
    qint64 lAsk = -1;
    if (nPicture == 9)
        lAsk = vecPic.back().m_lId + 1000;
    else if (nPicture >= 0)
        lAsk = vecPic.at(nPicture).m_lId;

    LoadedList list(lAsk);
    QCOMPARE(list.pList->currentRow(), nCurrentRow);
    QCOMPARE(list.manage.GetCurPicId(), nCurrentRow >= 0 && nPicture >= 0 ? lAsk : -1);
    QCOMPARE(list.pList->selectedItems().size(), bSelected ? 1 : 0);
}

void TestMapPictures::thumbnails_data()
{
    // What lies in the thumbnail folder for the first picture, and whether its picture reads.
    QTest::addColumn<QString>("strThumbnail"); // "own", "missing", "unreadable"
    QTest::addColumn<bool>("bPictureReads");
    QTest::addColumn<QString>("strShown"); // "thumbnail", "picture", "failure"

    QTest::newRow("thumbnail shown") << "own" << true << "thumbnail";
    QTest::newRow("missing thumbnail shows the picture") << "missing" << true << "picture";
    QTest::newRow("unreadable thumbnail is not worked round") << "unreadable" << true << "failure";
    QTest::newRow("nothing reads") << "missing" << false << "failure";
}

void TestMapPictures::thumbnails()
{
    QFETCH(QString, strThumbnail);
    QFETCH(bool, bPictureReads);
    QFETCH(QString, strShown);

    const CEmapPic pic = StoredPictures().front();
    const QString strLit = CCommonUtil::GetLitPicTempDir() + pic.m_strFileName;
    QFile::remove(strLit);
    if (strThumbnail == QLatin1String("own")) {
        QImage own(174, 120, QImage::Format_RGB32);
        own.fill(QColor(10, 200, 30));
        QVERIFY(own.save(strLit));
    } else if (strThumbnail == QLatin1String("unreadable")) {
        QVERIFY(!WriteFileBytes(strLit, QByteArray("no picture")).isEmpty());
    }
    const QImage picture(pic.m_strPath);
    QVERIFY(!picture.isNull());
    if (!bPictureReads)
        QVERIFY(!WriteFileBytes(pic.m_strPath, QByteArray("no picture either")).isEmpty());

    LoadedList list;
    const QImage shown = IconImage(Tile(list.pList, 0));
    if (strShown == QLatin1String("thumbnail"))
        QCOMPARE(shown.pixel(87, 60), QColor(10, 200, 30).rgb());
    else if (strShown == QLatin1String("picture"))
        QCOMPARE(shown, Small(picture));
    else
        QCOMPARE(shown, FailureIcon());
    // Whatever was shown, the tile can be picked.
    QCOMPARE(Tile(list.pList, 0)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Loading writes no thumbnail.
    QCOMPARE(QFile::exists(strLit), strThumbnail != QLatin1String("missing"));
}

void TestMapPictures::addFiles_data()
{
    // The chosen files in order: "name" a picture, "name=BYTES" a picture padded to BYTES,
    // "name=junk" a file that is no picture. Then the names of the new tiles, the message and
    // its kind (-1 none), and how often the library was asked to store a picture.
    QTest::addColumn<QStringList>("lstChosen");
    QTest::addColumn<int>("nFailCode");
    QTest::addColumn<QStringList>("lstAdded");
    QTest::addColumn<QString>("strMessage");
    QTest::addColumn<int>("nKind");
    QTest::addColumn<int>("nCalls");

    QTest::newRow("one picture") << QStringList{"harbour.png"} << 0 << QStringList{"harbour"} << "" << -1 << 1;
    QTest::newRow("exactly 20 MiB accepted")
        << QStringList{QStringLiteral("edge.png=%1").arg(k20MiB)} << 0 << QStringList{"edge"} << "" << -1 << 1;
    QTest::newRow("one byte more refused") << QStringList{QStringLiteral("over.png=%1").arg(k20MiB + 1)} << 0
                                           << QStringList{} << "Oversize file. Please use image under 20 M." << 0 << 0;
    QTest::newRow("oversize second ends the choice")
        << QStringList{"a_first.png", QStringLiteral("b_big.png=%1").arg(k20MiB + 1), "c_third.png"} << 0
        << QStringList{"a_first"} << "Oversize file. Please use image under 20 M." << 0 << 1;
    QTest::newRow("two dots keep the first")
        << QStringList{"harbour.map.png"} << 0 << QStringList{"harbour.map"} << "" << -1 << 1;
    QTest::newRow("no picture inside") << QStringList{"notes.png=junk"} << 0 << QStringList{}
                                       << "Failed to load the image (insufficient memory)." << 1 << 0;
    QTest::newRow("library full (2068)") << QStringList{"one.png"} << 2068 << QStringList{}
                                         << "The number of images reached the upper limit." << 0 << 1;
    QTest::newRow("three in order") << QStringList{"p1.jpg", "p2.bmp", "p3.png"} << 0 << QStringList{"p1", "p2", "p3"}
                                    << "" << -1 << 3;
    QTest::newRow("chooser cancelled") << QStringList{} << 0 << QStringList{} << "" << -1 << 0;
}

void TestMapPictures::addFiles()
{
    QFETCH(QStringList, lstChosen);
    QFETCH(int, nFailCode);
    QFETCH(QStringList, lstAdded);
    QFETCH(QString, strMessage);
    QFETCH(int, nKind);
    QFETCH(int, nCalls);

    QStringList lstPath;
    for (const QString& strSpec : lstChosen) {
        const QString strPath = m_pFiles->filePath(strSpec.section(QLatin1Char('='), 0, 0));
        const QString strSize = strSpec.section(QLatin1Char('='), 1);
        if (strSize == QLatin1String("junk")) {
            QVERIFY(!WriteFileBytes(strPath, QByteArray("these are notes, not a picture")).isEmpty());
        } else {
            QImage image(320, 200, QImage::Format_RGB32);
            image.fill(QColor(40 * lstPath.size(), 120, 200));
            QVERIFY(image.save(strPath));
            if (!strSize.isEmpty()) {
                QFile file(strPath);
                QVERIFY(file.open(QIODevice::ReadWrite) && file.resize(strSize.toLongLong()));
            }
        }
        lstPath << strPath;
    }

    LoadedList list;
    list.Show();
    const int nBefore = list.pList->count();
    if (nFailCode != 0)
        SimControl::FailNext("PicAddElement", 1, nFailCode);
    SimControl::ResetCallCounts();
    auto pSeen = std::make_shared<bool>(false);
    ChooseFiles(lstPath, pSeen);
    ClickAddTile(list.pList);
    QVERIFY(*pSeen);

    QCOMPARE(SimControl::CallCount("PicAddElement"), nCalls);
    QCOMPARE(m_pMessages->All(), strMessage.isEmpty() ? QStringList() : QStringList{strMessage});
    QCOMPARE(m_pMessages->Kinds(), nKind < 0 ? QList<int>() : QList<int>{nKind});

    // New tiles stand before the add tile, in the order chosen, and the last one is current.
    QCOMPARE(list.pList->count(), nBefore + lstAdded.size());
    QCOMPARE(Tile(list.pList, list.pList->count() - 1)->GetPicId(), -1);
    const std::list<CEmapPic> lstStored = StoredPictures();
    for (int i = 0; i < lstAdded.size(); ++i) {
        PicListItem* pTile = Tile(list.pList, nBefore - 1 + i);
        QCOMPARE(pTile->text(), lstAdded.at(i));
        QCOMPARE(pTile->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // The library holds it under that name, and its thumbnail is written.
        auto it = std::find_if(lstStored.begin(), lstStored.end(),
                               [pTile](const CEmapPic& pic) { return pic.m_lId == pTile->GetPicId(); });
        QVERIFY(it != lstStored.end());
        QCOMPARE(it->m_strName, lstAdded.at(i));
        const QImage thumbnail(CCommonUtil::GetLitPicTempDir() + it->m_strFileName);
        QCOMPARE(thumbnail.size(), QSize(174, 120));
        QCOMPARE(IconImage(pTile), Small(QImage(lstPath.at(i))));
    }
    QCOMPARE(int(lstStored.size()), 3 + lstAdded.size());
    if (!lstAdded.isEmpty()) {
        QCOMPARE(list.pList->currentRow(), list.pList->count() - 2);
        QCOMPARE(list.manage.GetCurPicId(), Tile(list.pList, list.pList->count() - 2)->GetPicId());
    } else {
        QCOMPARE(list.pList->currentRow(), list.pList->count() - 1);
    }
}

void TestMapPictures::pictureTileOpensNoChooser()
{
    LoadedList list;
    list.Show();
    auto pSeen = std::make_shared<bool>(false);
    ChooseFiles(QStringList(), pSeen);
    ClickTile(list.pList, 1);
    QCOMPARE(list.pList->currentRow(), 1);
    QCOMPARE(list.manage.GetCurPicId(), Tile(list.pList, 1)->GetPicId());
    QVERIFY(!*pSeen);
    // The add tile always asks, also after a cancelled choice.
    ClickAddTile(list.pList);
    QVERIFY(*pSeen);
    *pSeen = false;
    ChooseFiles(QStringList(), pSeen);
    ClickAddTile(list.pList);
    QVERIFY(*pSeen);
    QCOMPARE(list.pList->count(), 4);
}

// The add tile's face lights its caption while pointed at, announces a press and leaves the
// press to the list underneath.
void TestMapPictures::addTileFace()
{
    LoadedList list;
    list.Show();
    auto* pFace = qobject_cast<MapPicAdd*>(list.pList->itemWidget(list.pList->item(3)));
    QVERIFY(pFace);
    QLabel* pCaption = pFace->findChild<QLabel*>(QStringLiteral("label"));
    QCOMPARE(pCaption->styleSheet(), QStringLiteral("color: #93a0b1;"));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(pFace, &enter);
    QCOMPARE(pCaption->styleSheet(), QStringLiteral("color:#62a8f6;"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(pFace, &leave);
    QCOMPARE(pCaption->styleSheet(), QStringLiteral("color: #93a0b1;"));
    pFace->SetText(QStringLiteral("Add Plan"));
    QCOMPARE(pCaption->text(), QStringLiteral("Add Plan"));

    QSignalSpy spyPress(pFace, &MapPicAdd::pressAddPic);
    QSignalSpy spyClicked(list.pList, &QListWidget::itemClicked);
    ChooseFiles(QStringList());
    ClickAddTile(list.pList);
    QCOMPARE(spyPress.count(), 1);
    QCOMPARE(spyClicked.count(), 1);
}

void TestMapPictures::selectionNeverHoldsTheAddTile()
{
    LoadedList list(-1, true);
    list.Show();
    QCOMPARE(list.pList->selectionMode(), QAbstractItemView::MultiSelection);
    // Clicks toggle: the first and third picked, the second picked and dropped again.
    ClickTile(list.pList, 2);
    ClickTile(list.pList, 0);
    ClickTile(list.pList, 1);
    ClickTile(list.pList, 1);
    QList<qint64> lstIds;
    list.manage.GetSelPicIds(lstIds);
    std::sort(lstIds.begin(), lstIds.end());
    QCOMPARE(lstIds, (QList<qint64>{Tile(list.pList, 0)->GetPicId(), Tile(list.pList, 2)->GetPicId()}));
    // Everything selectable picked: the pictures, never the add tile.
    list.pList->selectAll();
    list.manage.GetSelPicIds(lstIds);
    QCOMPARE(lstIds.size(), 3);
    for (qint64 lId : lstIds)
        QVERIFY(lId > 0);
}

// Ids are 64-bit: a picture whose id shares its low half with another's keeps a tile, a
// selection and a removal of its own.
void TestMapPictures::idsBeyond32Bits()
{
    const CEmapPic first = StoredPictures().front();
    QCOMPARE(first.m_lId, 1LL);
    SimControl::SetEmapIdBase((1LL << 33) + 1);
    const QString strPath = WritePng(m_pFiles->filePath(QStringLiteral("far.png")), Qt::darkGreen);
    QVERIFY(!strPath.isEmpty());

    LoadedList list(-1, true);
    list.Show();
    ChooseFiles(QStringList{strPath});
    ClickAddTile(list.pList);
    const qint64 lFar = (1LL << 33) + 1;
    QVERIFY(IsPictureStored(lFar));
    QCOMPARE(qint32(lFar), qint32(first.m_lId));
    QCOMPARE(list.manage.GetCurPicId(), lFar);

    // Made current in a multi-selection list, the new tile is picked too; a click drops it.
    QList<qint64> lstIds;
    list.manage.GetSelPicIds(lstIds);
    QCOMPARE(lstIds, QList<qint64>{lFar});
    ClickTile(list.pList, 3);
    list.manage.GetSelPicIds(lstIds);
    QVERIFY(lstIds.isEmpty());
    ClickTile(list.pList, 0);
    list.manage.GetSelPicIds(lstIds);
    QCOMPARE(lstIds, QList<qint64>{first.m_lId});

    // Loaded again, the far picture's tile is the one made current.
    LoadedList again(lFar);
    QCOMPARE(again.pList->currentRow(), 3);
    QCOMPARE(again.manage.GetCurPicId(), lFar);
    again.manage.RemovePic(lFar);
    QCOMPARE(again.pList->count(), 4);
    QCOMPARE(Tile(again.pList, 0)->GetPicId(), first.m_lId);
    for (int nRow = 0; nRow < again.pList->count(); ++nRow)
        QVERIFY(Tile(again.pList, nRow)->GetPicId() != lFar);
}

TORVEL_TEST_MAIN(TestMapPictures)
#include "tst_map_pictures.moc"
