// The map editor: what it opens on for a new or a stored root map or hot zone, what OK saves,
// what it refuses (and that nothing is stored then), and picture ids beyond 32 bits.

#include "TestMain.h"
#include "map_picmanage.h"
#include "map_pointedit.h"
#include "map_zoneedit.h"

#include "CellsFit.h"
#include "UiWatch.h"
#include "WallFixture.h"
#include "map_test_kit.h"

#include "SimControl.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using testsupport::Messages;

namespace {

// The editor opened on a record, with the controls the operator works.
struct ZoneEditor
{
    // Every control is found by objectName and may be null; Complete checks all of them. dlg is
    // declared first, so it is built before these lookups run. Moving it below the pointers would
    // search a dialog not yet constructed.
    explicit ZoneEditor(const CEmapPointBean& element)
        : dlg(element), edtName(dlg.findChild<QLineEdit*>(QStringLiteral("mapNameEdit"))),
          cbxColor(dlg.findChild<QComboBox*>(QStringLiteral("cbxColor"))),
          btnOk(dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))),
          btnCancel(dlg.findChild<QPushButton*>(QStringLiteral("btnCancel"))),
          pictures(dlg.findChild<MapPicManage*>(QStringLiteral("oPicList"))), pList(maptest::PicListIn(&dlg))
    {
    }
    // opensOn checks this once; the other tests rely on the same objectNames.
    bool Complete() const { return edtName && cbxColor && btnOk && btnCancel && pictures && pList; }
    // Shown as the operator gets it: active, with the keyboard focus inside.
    bool Show()
    {
        dlg.show();
        // False if the window manager never activates the dialog, so callers wrap Show in QVERIFY.
        return QTest::qWaitForWindowActive(&dlg);
    }
    // A click on the tile of the picture of that name, as the operator picks it.
    bool Pick(const QString& strPicture) const
    {
        // The first tile whose text matches is clicked through ClickTile, as a mouse pick. Returns
        // false when no tile has that name.
        for (int nRow = 0; nRow < pList->count(); ++nRow) {
            if (pList->item(nRow)->text() == strPicture) {
                maptest::ClickTile(pList, nRow);
                return true;
            }
        }
        return false;
    }

    MapZoneEdit dlg;
    QLineEdit* edtName;
    QComboBox* cbxColor;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    MapPicManage* pictures;
    QListWidget* pList;
};

// The return code is ignored, so for an id with no record the element keeps whatever the call
// leaves in a default-built bean. refused compares two such reads for new records.
CEmapPointBean Stored(COMMON_ID lId)
{
    CEmapPointBean element;
    CServiceManager::GetInstance()->EmapGetElement(lId, element);
    return element;
}

// The maps lying on a map (0: the root maps), hot points left out.
std::list<CEmapPointBean> MapsOn(COMMON_ID lParent)
{
    // Kind 0 marks hot points, so only entries of any other kind count as maps.
    std::list<CEmapPointBean> lstAll;
    CServiceManager::GetInstance()->EmapGetHotZone(lParent, lstAll);
    std::list<CEmapPointBean> lstMaps;
    for (const CEmapPointBean& element : lstAll) {
        if (element.m_nKind != 0)
            lstMaps.push_back(element);
    }
    return lstMaps;
}

CEmapPointBean MapNamed(COMMON_ID lParent, const std::string& strName)
{
    // Returns the first map with that exact name, or a default element. Callers check m_lId > 0
    // before trusting it.
    for (const CEmapPointBean& element : MapsOn(lParent)) {
        if (element.m_strName == strName)
            return element;
    }
    return CEmapPointBean();
}

qint64 PictureNamed(const QString& strName)
{
    // -1 when no picture has the name. opensOn expects that same value from GetCurPicId when no
    // picture is current.
    for (const CEmapPic& pic : maptest::StoredPictures()) {
        if (pic.m_strName == strName)
            return pic.m_lId;
    }
    return -1;
}

int SaveCalls()
{
    // Counts adds and modifies together since the last ResetCallCounts, so one number tells
    // whether OK reached the service.
    return SimControl::CallCount("EmapAddElement") + SimControl::CallCount("EmapModifyElement");
}

} // namespace

// Each function opens a ZoneEditor on a record from Record and works it through the controls. It
// then checks the dialog's finish, the messages captured by Messages, the simulated library's call
// counts and what the service has stored.
class TestMapZoneEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOn_data();
    void opensOn();
    void saves_data();
    void saves();
    void refused_data();
    void refused();
    void closedWithoutSaving_data();
    void closedWithoutSaving();
    void pictureAddedInTheEditorIsChosen();
    void pictureIdBeyond32Bits();
    void grabForTheEye();

private:
    // The record a case opens the editor with: "new root", "new zone" (on Campus), "campus",
    // "ground floor" (a zone of colour 4), "colour 9" (that zone with an index out of the table),
    // "picture gone" (that zone on a picture no longer stored).
    CEmapPointBean Record(const QString& strWhich) const;
    // Stores a picture from a file of our own; its id, or -1.
    qint64 StorePicture(const QString& strName);

    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    // Collects the messages the editor shows, text and kind, so a test can assert exactly which
    // appeared.
    std::unique_ptr<Messages> m_pMessages;
    // Holds the picture files the tests write; removed in cleanup together with its files.
    std::unique_ptr<QTemporaryDir> m_pFiles;
    CEmapPointBean m_oCampus;
    CEmapPointBean m_oGround;
};

// Campus and its zone are looked up by name on each fresh site, so their ids never come from an
// earlier test.
void TestMapZoneEdit::init()
{
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    m_pFiles.reset(new QTemporaryDir);
    QVERIFY(m_pFiles->isValid());
    m_oCampus = MapNamed(0, "Campus");
    QVERIFY2(m_oCampus.m_lId > 0, "the demo site has no root map Campus");
    m_oGround = MapNamed(m_oCampus.m_lId, "HQ Ground Floor");
    QVERIFY2(m_oGround.m_lId > 0, "the demo site has no hot zone HQ Ground Floor");
    // opensOn expects Blue and saves expects 4 kept for this zone, so both depend on the stored
    // colour being 4.
    QCOMPARE(m_oGround.m_nColor, 4);
}

void TestMapZoneEdit::cleanup()
{
    // Faults injected with FailNext are cleared here, so an unused one cannot fail a call in the
    // next test.
    testsupport::StopWatching();
    SimControl::ClearFaults();
    m_pMessages.reset();
    m_pFiles.reset();
    m_pSite.reset();
}

// A new root keeps the default bean with kind 1. A new zone gets Campus as parent and position
// 130, -75. The other names copy a stored map, replacing kind with the stored one.
CEmapPointBean TestMapZoneEdit::Record(const QString& strWhich) const
{
    CEmapPointBean element;
    element.m_nKind = 1;
    if (strWhich == QLatin1String("new zone")) {
        element.m_lParentId = m_oCampus.m_lId;
        element.m_nX = 130;
        element.m_nY = -75;
    } else if (strWhich == QLatin1String("campus")) {
        element = m_oCampus;
    } else if (strWhich != QLatin1String("new root")) {
        element = m_oGround;
        if (strWhich == QLatin1String("colour 9"))
            element.m_nColor = 9;
        else if (strWhich == QLatin1String("picture gone"))
            element.m_lLinkId = 999;
    }
    return element;
}

// The PNG is written into the temporary folder under the picture's name. The id is read from the
// bean after PicAddElement, and -1 comes back when the file could not be written or the call
// returned non-zero.
qint64 TestMapZoneEdit::StorePicture(const QString& strName)
{
    CEmapPic pic;
    pic.m_strName = strName;
    pic.m_strPath = maptest::WritePng(m_pFiles->filePath(strName + QStringLiteral(".png")), Qt::darkCyan);
    if (pic.m_strPath.isEmpty() || CServiceManager::GetInstance()->PicAddElement(pic) != 0)
        return -1;
    return pic.m_lId;
}

// The colour and picture columns are compared as text: an empty string means no current colour and
// no current picture tile.
void TestMapZoneEdit::opensOn_data()
{
    QTest::addColumn<QString>("strRecord");
    QTest::addColumn<QString>("strOk");
    QTest::addColumn<bool>("bColors");       // the colour box offers the seven colours
    QTest::addColumn<QString>("strColor");   // the colour it opens on, empty for none
    QTest::addColumn<QString>("strPicture"); // the picture whose tile is current, empty for none

    QTest::newRow("new root map") << "new root"
                                  << "Add" << false << ""
                                  << "";
    QTest::newRow("new hot zone") << "new zone"
                                  << "Add" << true << "Green"
                                  << "";
    QTest::newRow("stored root map") << "campus"
                                     << "OK" << false << ""
                                     << "Campus Site Plan";
    QTest::newRow("hot zone of colour 4") << "ground floor"
                                          << "OK" << true << "Blue"
                                          << "HQ Ground Floor";
    QTest::newRow("colour out of the table") << "colour 9"
                                             << "OK" << true << ""
                                             << "HQ Ground Floor";
    QTest::newRow("picture no longer stored") << "picture gone"
                                              << "OK" << true << "Blue"
                                              << "";
}

void TestMapZoneEdit::opensOn()
{
    QFETCH(QString, strRecord);
    QFETCH(QString, strOk);
    QFETCH(bool, bColors);
    QFETCH(QString, strColor);
    QFETCH(QString, strPicture);

    const CEmapPointBean element = Record(strRecord);
    ZoneEditor ed(element);
    QVERIFY(ed.Complete());
    QVERIFY(ed.Show());

    // One title in both modes; the OK button tells them apart.
    QCOMPARE(ed.dlg.windowTitle(), QStringLiteral("Add Map"));
    QCOMPARE(ed.btnOk->text(), strOk);
    QCOMPARE(ed.btnCancel->text(), QStringLiteral("Cancel"));
    // Equal minimum and maximum sizes fix the dialog at 835 by 508, so it cannot be resized.
    QCOMPARE(ed.dlg.size(), QSize(835, 508));
    QCOMPARE(ed.dlg.minimumSize(), ed.dlg.maximumSize());
    QCOMPARE(ed.edtName->text(), QString::fromUtf8(element.m_strName.c_str()));
    QCOMPARE(ed.edtName->maxLength(), 64);
    QCOMPARE(ed.edtName->toolTip(), QStringLiteral("1 to 64 characters"));

    QCOMPARE(ed.cbxColor->isEnabled(), bColors);
    // A root map gets an empty, disabled colour box. Otherwise item i shows colour name i and
    // carries i as its data.
    QCOMPARE(ed.cbxColor->count(), bColors ? 7 : 0);
    for (int i = 0; i < ed.cbxColor->count(); ++i) {
        QCOMPARE(ed.cbxColor->itemText(i), MapPointEdit::GetColorName(i));
        QCOMPARE(ed.cbxColor->itemData(i).toInt(), i);
    }
    // Colour 9 has no entry among indices 0 to 6, so the box opens with no current text.
    QCOMPARE(ed.cbxColor->currentText(), strColor);

    // Every stored picture and the add tile; the map's own picture current, or none at all.
    QCOMPARE(ed.pList->count(), int(maptest::StoredPictures().size()) + 1);
    const qint64 lPicture = strPicture.isEmpty() ? -1 : PictureNamed(strPicture);
    QCOMPARE(ed.pictures->GetCurPicId(), lPicture);
    if (strPicture.isEmpty())
        QCOMPARE(ed.pList->currentRow(), -1);
    else
        QCOMPARE(ed.pList->currentItem()->text(), strPicture);
}

// An empty picture keeps the record's current one, which for the records used here is HQ Ground
// Floor. An empty colour keeps what the box shows.
void TestMapZoneEdit::saves_data()
{
    QTest::addColumn<QString>("strRecord");
    QTest::addColumn<bool>("bNoRoot");       // the site's root map is deleted first
    QTest::addColumn<QString>("strName");    // typed over the shown one
    QTest::addColumn<QString>("strPicture"); // the tile picked, empty to keep the current one
    QTest::addColumn<QString>("strColor");   // the colour chosen, empty to keep the shown one
    QTest::addColumn<int>("nSavedColor");

    // A root map lies on no map: whatever colour the record came with, 0 is saved.
    QTest::newRow("root map saves colour 0") << "new root" << true << "Harbour"
                                             << "Warehouse"
                                             << "" << 0;
    QTest::newRow("new hot zone in red") << "new zone" << false << QStringLiteral("东门 Gate House")
                                         << "HQ Ground Floor"
                                         << "Red" << 2;
    QTest::newRow("a name of spaces goes to the service") << "new zone" << false << "   "
                                                          << "Warehouse"
                                                          << "Yellow" << 3;
    QTest::newRow("hot zone renamed, gray, other picture") << "ground floor" << false << "HQ Lobby Floor"
                                                           << "Campus Site Plan"
                                                           << "Gray" << 5;
    QTest::newRow("hot zone kept blue") << "ground floor" << false << "HQ Ground Floor"
                                        << ""
                                        << "" << 4;
    QTest::newRow("colour out of the table saves 0") << "colour 9" << false << "HQ Ground Floor"
                                                     << ""
                                                     << "" << 0;
    QTest::newRow("root map edited") << "campus" << false << "Campus North"
                                     << "Warehouse"
                                     << "" << 0;
}

// Each case types a name, may pick a tile and a colour, presses OK, then reads the saved record
// back from the service.
void TestMapZoneEdit::saves()
{
    QFETCH(QString, strRecord);
    QFETCH(bool, bNoRoot);
    QFETCH(QString, strName);
    QFETCH(QString, strPicture);
    QFETCH(QString, strColor);
    QFETCH(int, nSavedColor);

    // Campus is deleted first so a new root map is allowed; refused shows a second root map being
    // turned down.
    if (bNoRoot) {
        std::list<CBatchTaskResult> lstGone(1);
        lstGone.front().m_lId = m_oCampus.m_lId;
        QCOMPARE(m_pSite->svc()->EmapDelHotZones(lstGone), 0);
        QVERIFY(MapsOn(0).empty());
    }
    CEmapPointBean element = Record(strRecord);
    // A new root starts with colour 5, so saving 0 proves the editor overrides it.
    element.m_nColor = strRecord == QLatin1String("new root") ? 5 : element.m_nColor;
    // Only records built from the default bean keep id -1, and those must be added rather than
    // modified.
    const bool bAdd = element.m_lId == -1;
    const qint64 lPicture = PictureNamed(strPicture.isEmpty() ? QStringLiteral("HQ Ground Floor") : strPicture);

    ZoneEditor ed(element);
    QVERIFY(ed.Show());
    ed.edtName->setText(strName);
    if (!strPicture.isEmpty())
        QVERIFY(ed.Pick(strPicture));
    if (!strColor.isEmpty())
        ed.cbxColor->setCurrentText(strColor);
    // Reset after the editor opens, so only calls made by OK are counted.
    SimControl::ResetCallCounts();
    QSignalSpy spyFinished(&ed.dlg, &QDialog::finished);
    ed.btnOk->click();
    // Any message fails the case and prints what was shown.
    QVERIFY2(m_pMessages->All().isEmpty(), qPrintable(m_pMessages->All().join(QLatin1Char('\n'))));
    QCOMPARE(spyFinished.count(), 1);
    QCOMPARE(spyFinished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QCOMPARE(SimControl::CallCount("EmapAddElement"), bAdd ? 1 : 0);
    QCOMPARE(SimControl::CallCount("EmapModifyElement"), bAdd ? 0 : 1);

    // An added map's id is not known to the test, so it is found by its name under its parent.
    const CEmapPointBean stored =
        bAdd ? MapNamed(element.m_lParentId, strName.toUtf8().toStdString()) : Stored(element.m_lId);
    QVERIFY(stored.m_lId > 0);
    QCOMPARE(QString::fromUtf8(stored.m_strName.c_str()), strName);
    QCOMPARE(stored.m_lLinkId, lPicture);
    QCOMPARE(stored.m_nColor, nSavedColor);
    // Where the map lies is the caller's: saved as it came.
    QCOMPARE(stored.m_lParentId, element.m_lParentId);
    QVERIFY(stored.m_nKind != 0);
    QCOMPARE(stored.m_nX, element.m_nX);
    QCOMPARE(stored.m_nY, element.m_nY);
}

void TestMapZoneEdit::refused_data()
{
    // nSaveCalls is 0 when the editor refuses before calling the service and 1 when the service
    // refuses. nKind is the single message kind expected, or -1 for no message.
    QTest::addColumn<QString>("strRecord");
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strPicture"); // picked; "removed" a stored picture whose file goes
    QTest::addColumn<QString>("strFailOp");  // an operation the library fails, with the code
    QTest::addColumn<int>("nFailCode");
    QTest::addColumn<int>("nSaveCalls");
    QTest::addColumn<QString>("strMessage"); // empty: none
    QTest::addColumn<int>("nKind");
    QTest::addColumn<bool>("bTabbed"); // the operator tabs once round the form before OK

    QTest::newRow("empty name") << "ground floor"
                                << ""
                                << ""
                                << "" << 0 << 0 << "Please enter the map name." << 0 << false;
    QTest::newRow("no picture picked") << "new zone"
                                       << "Gate House"
                                       << ""
                                       << "" << 0 << 0 << "Please select a picture." << 0 << false;
    // Passing through the picture list with the keyboard picks nothing either.
    QTest::newRow("no picture picked, tabbed round") << "new zone"
                                                     << "Gate House"
                                                     << ""
                                                     << "" << 0 << 0 << "Please select a picture." << 0 << true;
    QTest::newRow("no root picture picked") << "new root"
                                            << "Harbour"
                                            << ""
                                            << "" << 0 << 0 << "Please select a picture." << 0 << false;
    QTest::newRow("its picture no longer stored") << "picture gone"
                                                  << "HQ Ground Floor"
                                                  << ""
                                                  << "" << 0 << 0 << "Please select a picture." << 0 << true;
    QTest::newRow("a second root map (2069)") << "new root"
                                              << "Harbour"
                                              << "Warehouse"
                                              << "" << 0 << 1 << "The root map already exists." << 0 << false;
    QTest::newRow("zone name in use (2030)") << "new zone" << QStringLiteral("仓库 Warehouse") << "Warehouse"
                                             << "" << 0 << 1 << "The hot zone name already exists." << 0 << false;
    QTest::newRow("change refused (2028)")
        << "campus"
        << "Campus North"
        << ""
        << "EmapModifyElement" << 2028 << 1 << "The emap name already exists." << 0 << false;
    QTest::newRow("change without the right (2026)")
        << "campus"
        << "Campus North"
        << ""
        << "EmapModifyElement" << 2026 << 1 << "You do not have device or operate permission." << 0 << false;
    QTest::newRow("new zone without the right (2026)")
        << "new zone"
        << "Gate House"
        << "Warehouse"
        << "EmapAddElement" << 2026 << 1 << "You do not have device or operate permission." << 0 << false;
    QTest::newRow("picture file removed from disk")
        << "new zone"
        << "Gate House"
        << "removed"
        << "" << 0 << 0 << "Failed to load the image (insufficient memory)." << 1 << false;
    // PicGetElement fails with an injected code: no message is expected and nothing is saved.
    QTest::newRow("picture record unreadable") << "ground floor"
                                               << "HQ Lobby Floor"
                                               << ""
                                               << "PicGetElement" << 1001 << 0 << "" << -1 << false;
}

// Each case sets up one way for OK to fail, presses it, and checks the dialog stays open, the
// messages are exactly as given and the stored data is unchanged.
void TestMapZoneEdit::refused()
{
    QFETCH(QString, strRecord);
    QFETCH(QString, strName);
    QFETCH(QString, strPicture);
    QFETCH(QString, strFailOp);
    QFETCH(int, nFailCode);
    QFETCH(int, nSaveCalls);
    QFETCH(QString, strMessage);
    QFETCH(int, nKind);
    QFETCH(bool, bTabbed);

    QString strRemoved;
    // A picture is stored and picked, then its file is deleted before OK. The tile is still there,
    // but the image cannot be loaded when saving.
    if (strPicture == QLatin1String("removed")) {
        strPicture = QStringLiteral("Quay");
        const qint64 lQuay = StorePicture(strPicture);
        QVERIFY(lQuay > 0);
        CEmapPic pic;
        QCOMPARE(m_pSite->svc()->PicGetElement(lQuay, pic), 0);
        strRemoved = pic.m_strPath;
    }
    const CEmapPointBean element = Record(strRecord);
    // Snapshots taken before the editor opens; the checks at the end compare against them.
    const CEmapPointBean before = Stored(element.m_lId);
    const size_t nMapsBefore = MapsOn(element.m_lParentId).size();

    ZoneEditor ed(element);
    QVERIFY(ed.Show());
    ed.edtName->setText(strName);
    if (!strPicture.isEmpty())
        QVERIFY(ed.Pick(strPicture));
    // Red is chosen in every case so a refused save would show a changed colour. On a root map's
    // empty box nothing is selected.
    ed.cbxColor->setCurrentText(QStringLiteral("Red"));
    if (!strRemoved.isEmpty())
        QVERIFY(QFile::remove(strRemoved));
    if (bTabbed) {
        bool bListReached = false;
        // Eight Tab presses must pass the focus through the picture list at least once; the case
        // then expects no picture to be picked.
        for (int nStep = 0; nStep < 8; ++nStep) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            bListReached = bListReached || QApplication::focusWidget() == ed.pList;
        }
        QVERIFY(bListReached);
    }
    if (!strFailOp.isEmpty())
        SimControl::FailNext(strFailOp.toStdString(), 1, nFailCode);
    // Counts are reset last so the setup reads above are not counted as saves.
    SimControl::ResetCallCounts();
    QSignalSpy spyFinished(&ed.dlg, &QDialog::finished);
    ed.btnOk->click();

    QCOMPARE(SaveCalls(), nSaveCalls);
    QCOMPARE(m_pMessages->All(), strMessage.isEmpty() ? QStringList() : QStringList{strMessage});
    QCOMPARE(m_pMessages->Kinds(), nKind < 0 ? QList<int>() : QList<int>{nKind});
    // The dialog stays open with what the operator gave, and nothing is stored.
    QCOMPARE(spyFinished.count(), 0);
    QVERIFY(ed.dlg.isVisible());
    QCOMPARE(ed.edtName->text(), strName);
    QCOMPARE(MapsOn(element.m_lParentId).size(), nMapsBefore);
    const CEmapPointBean after = Stored(element.m_lId);
    QCOMPARE(after.m_strName, before.m_strName);
    QCOMPARE(after.m_lLinkId, before.m_lLinkId);
    QCOMPARE(after.m_nColor, before.m_nColor);
}

// Cancel and the title-bar close are both expected to discard the operator's edits.
void TestMapZoneEdit::closedWithoutSaving_data()
{
    QTest::addColumn<QString>("strRecord");
    QTest::addColumn<bool>("bTitleClose");
    QTest::newRow("new zone, Cancel") << "new zone" << false;
    QTest::newRow("stored zone, Cancel") << "ground floor" << false;
    QTest::newRow("stored zone, title bar close") << "ground floor" << true;
}

// Name, picture and colour are all changed before closing, so any save would show in the call
// count or in the stored zone.
void TestMapZoneEdit::closedWithoutSaving()
{
    QFETCH(QString, strRecord);
    QFETCH(bool, bTitleClose);
    const CEmapPointBean element = Record(strRecord);
    const size_t nMapsBefore = MapsOn(element.m_lParentId).size();

    ZoneEditor ed(element);
    QVERIFY(ed.Show());
    ed.edtName->setText(QStringLiteral("Renamed"));
    QVERIFY(ed.Pick(QStringLiteral("Warehouse")));
    ed.cbxColor->setCurrentText(QStringLiteral("Yellow"));
    SimControl::ResetCallCounts();
    QSignalSpy spyFinished(&ed.dlg, &QDialog::finished);
    if (bTitleClose)
        ed.dlg.OnCloseWindow();
    else
        ed.btnCancel->click();
    QCOMPARE(spyFinished.count(), 1);
    QCOMPARE(spyFinished.at(0).at(0).toInt(), int(QDialog::Rejected));
    QCOMPARE(SaveCalls(), 0);
    QCOMPARE(MapsOn(element.m_lParentId).size(), nMapsBefore);
    // The stored ground floor is checked even in the new zone case, where it was never edited.
    QCOMPARE(Stored(m_oGround.m_lId).m_strName, m_oGround.m_strName);
    QCOMPARE(Stored(m_oGround.m_lId).m_nColor, m_oGround.m_nColor);
}

// A picture added through the editor's own add tile is the one the new map gets.
void TestMapZoneEdit::pictureAddedInTheEditorIsChosen()
{
    // ChooseFiles supplies the path the file dialog will return, and ClickAddTile opens it. The
    // stored picture takes the file's base name, dock plan.
    const QString strPath = maptest::WritePng(m_pFiles->filePath(QStringLiteral("dock plan.png")), Qt::darkYellow);
    QVERIFY(!strPath.isEmpty());
    ZoneEditor ed(Record(QStringLiteral("new zone")));
    QVERIFY(ed.Show());
    ed.edtName->setText(QStringLiteral("Dock"));
    maptest::ChooseFiles(QStringList{strPath});
    maptest::ClickAddTile(ed.pList);
    // The new picture must be current right away, with no second pick needed.
    const qint64 lDock = PictureNamed(QStringLiteral("dock plan"));
    QVERIFY(lDock > 0);
    QCOMPARE(ed.pictures->GetCurPicId(), lDock);

    QSignalSpy spyFinished(&ed.dlg, &QDialog::finished);
    ed.btnOk->click();
    QCOMPARE(spyFinished.count(), 1);
    QCOMPARE(MapNamed(m_oCampus.m_lId, "Dock").m_lLinkId, lDock);
}

// A picture id whose low half equals another picture's id is still its own picture: opened on
// its own tile, saved with all its bits.
void TestMapZoneEdit::pictureIdBeyond32Bits()
{
    // The first stored picture must have id 1 for the collision below to hold.
    const qint64 lFirst = PictureNamed(QStringLiteral("Campus Site Plan"));
    QCOMPARE(lFirst, 1LL);
    // Raising the id base to 2^33 + 1 = 8589934593 gives the new picture an id whose low 32 bits
    // are 1, the same as Campus Site Plan's.
    SimControl::SetEmapIdBase((1LL << 33) + 1);
    const qint64 lFar = StorePicture(QStringLiteral("Far Quay"));
    QCOMPARE(lFar, (1LL << 33) + 1);
    QCOMPARE(qint32(lFar), qint32(lFirst));

    CEmapPointBean zone = m_oGround;
    zone.m_lLinkId = lFar;
    // The zone is linked to the far picture through the service, not the editor, so opening it
    // shows how the editor reads a stored id beyond 32 bits.
    QCOMPARE(m_pSite->svc()->EmapModifyElement(zone), 0);
    ZoneEditor ed(Stored(m_oGround.m_lId));
    QVERIFY(ed.Show());
    QCOMPARE(ed.pictures->GetCurPicId(), lFar);
    QCOMPARE(ed.pList->currentItem()->text(), QStringLiteral("Far Quay"));

    // White has data 1, the colour the stored zone is checked for after OK.
    ed.cbxColor->setCurrentText(QStringLiteral("White"));
    ed.btnOk->click();
    QVERIFY(m_pMessages->All().isEmpty());
    QCOMPARE(Stored(m_oGround.m_lId).m_lLinkId, lFar);
    QCOMPARE(Stored(m_oGround.m_lId).m_nColor, 1);

    // A new zone on it, with an id beyond 32 bits of its own.
    ZoneEditor onFar(Record(QStringLiteral("new zone")));
    QVERIFY(onFar.Show());
    onFar.edtName->setText(QStringLiteral("Far Pier"));
    QVERIFY(onFar.Pick(QStringLiteral("Far Quay")));
    onFar.btnOk->click();
    const CEmapPointBean pier = MapNamed(m_oCampus.m_lId, "Far Pier");
    // The raised id base also applies to new maps, so the pier's own id must exceed 2^32 and still
    // be found and stored intact.
    QVERIFY(pier.m_lId > (1LL << 32));
    QCOMPARE(pier.m_lLinkId, lFar);
}

// A grab for the eye, saved beside the data folder as emap_add_map.png: a new hot zone on Campus
// with its picture and colour chosen, under the client's look.
void TestMapZoneEdit::grabForTheEye()
{
    // The client's style must load, so the grab shows the look operators get.
    ClientStyle style;
    QVERIFY(style.Loaded());
    ZoneEditor ed(Record(QStringLiteral("new zone")));
    QVERIFY(ed.Show());
    ed.edtName->setText(QStringLiteral("Gate House"));
    QVERIFY(ed.Pick(QStringLiteral("HQ Ground Floor")));
    ed.cbxColor->setCurrentText(QStringLiteral("Red"));
    // Red carries data 2, matching what saves expects for a red hot zone.
    QCOMPARE(ed.cbxColor->currentData().toInt(), 2);
    QVERIFY(ed.dlg.grab().save(testsupport::GrabPath(QStringLiteral("emap_add_map.png"))));
}

TORVEL_TEST_MAIN(TestMapZoneEdit)
#include "tst_map_zoneedit.moc"
