// The manual snapshot dialog and its picture items on real picture files: the grid of cells,
// the format choice and the JPEG copies, select all, saving chosen pictures (cancelled, into a
// fresh folder, over existing files, into the folder they already lie in, into no folder) and
// the clean-up when the dialog closes.

#include "TestMain.h"
#include "manual_snap.h"
#include "manual_snapitem.h"
#include "pop_info.h"

#include "TestSite.h"

#include <QFrame>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using testsupport::TestSite;

namespace {

// Reads a whole file for byte comparisons; a file that cannot be opened yields an empty array, so
// a missing target never matches a non-empty source.
QByteArray Contents(const QString& strPath)
{
    QFile f(strPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Finds a child widget by object name, searching all descendants; callers use the result without a
// null check, so the named widget has to exist.
template <typename T> T* Child(QObject& parent, const char* pszName)
{
    return parent.findChild<T*>(QLatin1String(pszName));
}

} // namespace

// Each test gets a new temporary root from init(), so pictures and day folders from one test never
// appear in another. The folder chooser is replaced once for the whole run and answers with
// m_strChosen.
class TestManualSnap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void showAsksForPicturesAndFormatChecksButton_data();
    void showAsksForPicturesAndFormatChecksButton();
    void picturesFillThreeColumns();
    void itemShowsNameFolderAndJpegCopy();
    void formatChoiceSwitchesSavedFile_data();
    void formatChoiceSwitchesSavedFile();
    void selectAllAndUncheckOne();
    void saveSelectedCancelledOrNothingChecked();
    void saveIntoExistingTargetKeepsItAndReportsFailure();
    void saveIntoOwnFolderKeepsPicture_data();
    void saveIntoOwnFolderKeepsPicture();
    void saveIntoMissingFolderFails();
    void closingDeletesPicturesAndEmptyFolder();
    void closingKeepsFolderWithOtherFiles();

private:
    // A BMP picture in <root>/snap/<camera>/<day>/, as the library lays them out.
    QString MakePicture(const QString& strName, Qt::GlobalColor color, const QString& strCamera = "Lobby");
    // The day folder of one camera under the current temporary root, with a fixed day, so every
    // picture of that camera in a test lands in the same folder.
    QString DayFolder(const QString& strCamera = "Lobby") const;
    // OnGetSnapItem takes a non-const reference, so the path is copied into a local first; this
    // lets callers pass the temporary that MakePicture returns.
    void Feed(ManualSnap& dlg, const QString& strPath);

    // Created once for the run and checked valid before any test; released last in
    // cleanupTestCase.
    std::unique_ptr<TestSite> m_site;
    // Recreated in init() and reset in cleanup(); resetting removes the root and everything a test
    // left in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // What the replaced folder chooser returns; tests clear it to act as a cancelled choice.
    QString m_strChosen;
    // Counts chooser calls, so a test can check that one save asks for a folder exactly once.
    int m_nChooserCalls = 0;
    // Messages PopInfo reports as shown, collected through the connection made in init().
    QList<PopMsg> m_lstMsg;
};

void TestManualSnap::initTestCase()
{
    m_site = std::make_unique<TestSite>();
    QVERIFY(m_site->isValid());
    // The chooser is static on ManualSnapItem, so it is set once for every test. The lambda
    // captures this, which is why cleanupTestCase clears it before the test object goes away.
    ManualSnapItem::SetFolderChooser([this](QWidget*, const QString&) {
        ++m_nChooserCalls;
        return m_strChosen;
    });
}

void TestManualSnap::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_strChosen.clear();
    m_nChooserCalls = 0;
    m_lstMsg.clear();
    // PopInfo is a singleton that cleanup() releases, so the interval and the connection below are
    // set up again at the start of each test.
    PopInfo::GetInstance()->SetInterval(1);
    connect(PopInfo::GetInstance(), &PopInfo::already_show_msg, this, [this](PopMsg& msg) { m_lstMsg.append(msg); });
}

void TestManualSnap::cleanup()
{
    PopInfo::ReleaseInstance();
    // Resetting the QTemporaryDir removes the whole root recursively, including day folders a test
    // did not clear itself.
    m_dir.reset();
}

void TestManualSnap::cleanupTestCase()
{
    // Cleared before the site is released, so nothing can call a lambda whose captured this no
    // longer lives.
    ManualSnapItem::SetFolderChooser(nullptr);
    m_site.reset();
}

QString TestManualSnap::DayFolder(const QString& strCamera) const
{
    // For camera Lobby this gives <root>/snap/Lobby/<fixed day>, the layout that the clean-up
    // tests check level by level.
    return m_dir->filePath(QStringLiteral("snap/%1/2026-12-12").arg(strCamera));
}

QString TestManualSnap::MakePicture(const QString& strName, Qt::GlobalColor color, const QString& strCamera)
{
    // mkpath creates every missing level and succeeds when the folder already exists, so repeated
    // pictures for one camera are harmless.
    QDir().mkpath(DayFolder(strCamera));
    const QString strPath = DayFolder(strCamera) + QLatin1Char('/') + strName + QStringLiteral(".bmp");
    // A solid 64x48 picture; itemShowsNameFolderAndJpegCopy checks that the JPEG copy keeps this
    // size.
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(color);
    // The save result is not checked here; a failed write would show up later as a missing or
    // unreadable picture.
    img.save(strPath, "BMP");
    return strPath;
}

void TestManualSnap::Feed(ManualSnap& dlg, const QString& strPath)
{
    QString strArg = strPath;
    dlg.OnGetSnapItem(strArg);
}

void TestManualSnap::showAsksForPicturesAndFormatChecksButton_data()
{
    // Format 1 checks JPEG and 0 checks BMP; any other value, here 7, leaves both buttons
    // unchecked.
    QTest::addColumn<int>("nFormat");
    QTest::addColumn<bool>("bJpeg");
    QTest::addColumn<bool>("bBmp");
    QTest::newRow("JPEG") << 1 << true << false;
    QTest::newRow("BMP") << 0 << false << true;
    QTest::newRow("other") << 7 << false << false;
}

void TestManualSnap::showAsksForPicturesAndFormatChecksButton()
{
    QFETCH(int, nFormat);
    QFETCH(bool, bJpeg);
    QFETCH(bool, bBmp);
    ManualSnap dlg(nFormat);
    QCOMPARE(Child<QRadioButton>(dlg, "JPEGbutton")->isChecked(), bJpeg);
    QCOMPARE(Child<QRadioButton>(dlg, "BMPbutton")->isChecked(), bBmp);
    // The spy is attached before show(), so the single start_Snap emitted on showing is counted.
    QSignalSpy spy(&dlg, &ManualSnap::start_Snap);
    dlg.show();
    QCOMPARE(spy.count(), 1);
    // The remarks area stays hidden whatever the format.
    QVERIFY(!Child<QFrame>(dlg, "framedown")->isVisible());
    // The save button took the name the style sheet styles.
    QVERIFY(Child<QPushButton>(dlg, "btnFirst"));
    // Only btnFirst carries the save button; the old object name must be gone.
    QVERIFY(!dlg.findChild<QPushButton*>(QStringLiteral("btnsaveselected")));
}

void TestManualSnap::picturesFillThreeColumns()
{
    ManualSnap dlg(1);
    QTableWidget* pTable = Child<QTableWidget>(dlg, "tableWidget");
    // The table starts with one empty row of three columns.
    QCOMPARE(pTable->rowCount(), 1);
    QCOMPARE(pTable->columnCount(), 3);
    // Expected cells in arrival order: left to right across a row, then a new row. The fourth
    // picture (i = 3) opens row 1, so the row count follows cells[i].first + 1.
    const QList<QPair<int, int>> cells = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}};
    for (int i = 0; i < cells.size(); ++i) {
        Feed(dlg, MakePicture(QStringLiteral("pic%1").arg(i), Qt::red));
        QCOMPARE(pTable->cellWidget(cells[i].first, cells[i].second), dlg.Items().at(i));
        QCOMPARE(pTable->rowCount(), cells[i].first + 1);
    }
    // The folder is the first picture's; one from elsewhere does not change it.
    Feed(dlg, MakePicture(QStringLiteral("gate"), Qt::red, QStringLiteral("Gate")));
    // SnapFolder is reported with native separators, so the expected path is converted the same
    // way. The Gate picture lies in another folder, yet the Lobby folder stays.
    QCOMPARE(dlg.SnapFolder(), QDir::toNativeSeparators(DayFolder()));
}

void TestManualSnap::itemShowsNameFolderAndJpegCopy()
{
    const QString strPath = MakePicture(QStringLiteral("Lobby_20261212101010"), Qt::green);
    ManualSnapItem item(strPath);
    // labelpicname shows the base name without .bmp. label shows Lobby, which is both the leading
    // part of the name and the camera folder.
    QCOMPARE(item.findChild<QLabel*>(QStringLiteral("labelpicname"))->text(), QStringLiteral("Lobby_20261212101010"));
    QCOMPARE(item.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Lobby"));
    QVERIFY(!item.findChild<QLabel*>(QStringLiteral("labelpic"))->pixmap()->isNull());
    QVERIFY(!item.IsChecked());
    const QString strJpeg = DayFolder() + QStringLiteral("/Lobby_20261212101010.jpg");
    // The JPEG copy is written next to the source under the same base name and reported with
    // native separators.
    QCOMPARE(item.GetJpegPath(), QDir::toNativeSeparators(strJpeg));
    QImageReader reader(strJpeg);
    // Format and size together confirm that the copy decodes as JPEG at the source's 64x48.
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.read().size(), QSize(64, 48));

    // A picture that cannot be read: an empty thumbnail and no copy, still an item.
    const QString strBroken = DayFolder() + QStringLiteral("/broken.bmp");
    QFile f(strBroken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    // An item built from bytes that are no picture must still be constructed; the only check is
    // that no .jpg copy appears beside it.
    ManualSnapItem broken(strBroken);
    QVERIFY(!QFileInfo::exists(DayFolder() + QStringLiteral("/broken.jpg")));
}

void TestManualSnap::formatChoiceSwitchesSavedFile_data()
{
    QTest::addColumn<bool>("bJpeg");
    QTest::addColumn<QString>("strSuffix");
    QTest::newRow("JPEG") << true << "jpg";
    QTest::newRow("BMP") << false << "bmp";
}

void TestManualSnap::formatChoiceSwitchesSavedFile()
{
    QFETCH(bool, bJpeg);
    QFETCH(QString, strSuffix);
    // The dialog starts on the opposite format, so setting the radio button below is a real
    // change.
    ManualSnap dlg(bJpeg ? 0 : 1);
    Feed(dlg, MakePicture(QStringLiteral("a"), Qt::red));
    // The choice made after the picture arrived applies to it and to later ones.
    (bJpeg ? Child<QRadioButton>(dlg, "JPEGbutton") : Child<QRadioButton>(dlg, "BMPbutton"))->setChecked(true);
    Feed(dlg, MakePicture(QStringLiteral("b"), Qt::blue));
    // Both items, the one fed before the switch and the one fed after, report the new format and a
    // current path with the matching suffix.
    for (ManualSnapItem* pItem : dlg.Items()) {
        QCOMPARE(pItem->GetPicFormat(), bJpeg ? 1 : 0);
        QCOMPARE(QFileInfo(pItem->GetCurrentPath()).suffix(), strSuffix);
        pItem->SetChecked(true);
    }
    QTemporaryDir target;
    m_strChosen = target.path();
    // The slot is called directly; the replaced chooser answers with the temporary target folder.
    dlg.on_btnsaveselected_clicked();
    QCOMPARE(m_nChooserCalls, 1);
    // Sorted by name, so the expected list has a fixed order.
    const QStringList saved = QDir(target.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(saved, QStringList({QStringLiteral("a.") + strSuffix, QStringLiteral("b.") + strSuffix}));
    // The first file is decoded to confirm that a real picture was written, not only a file name.
    QVERIFY(!QImage(target.filePath(saved.first())).isNull());
}

void TestManualSnap::selectAllAndUncheckOne()
{
    ManualSnap dlg(1);
    Feed(dlg, MakePicture(QStringLiteral("a"), Qt::red));
    Feed(dlg, MakePicture(QStringLiteral("b"), Qt::red));
    QCheckBox* pAll = Child<QCheckBox>(dlg, "SelectAllcheckBox");
    // Checking Select All checks every item present at that moment.
    pAll->setChecked(true);
    QVERIFY(dlg.Items().at(0)->IsChecked() && dlg.Items().at(1)->IsChecked());

    // A later picture starts unchecked; "Select All" stays as it was.
    Feed(dlg, MakePicture(QStringLiteral("c"), Qt::red));
    QVERIFY(!dlg.Items().at(2)->IsChecked());
    QVERIFY(pAll->isChecked());

    // Unchecking one clears "Select All" only.
    dlg.Items().at(0)->SetChecked(false);
    QVERIFY(!pAll->isChecked());
    QVERIFY(dlg.Items().at(1)->IsChecked());

    pAll->setChecked(true);
    // Checked and then unchecked, so the change really happens; unchecking clears all three items,
    // including c, which was never checked.
    pAll->setChecked(false);
    for (ManualSnapItem* pItem : dlg.Items())
        QVERIFY(!pItem->IsChecked());
}

void TestManualSnap::saveSelectedCancelledOrNothingChecked()
{
    ManualSnap dlg(0);
    Feed(dlg, MakePicture(QStringLiteral("a"), Qt::red));
    QTemporaryDir target;

    dlg.Items().first()->SetChecked(true);
    m_strChosen.clear(); // the operator cancels the folder chooser
    dlg.on_btnsaveselected_clicked();
    // With the chooser cancelled nothing is written, even though one item is checked.
    QVERIFY(QDir(target.path()).entryList(QDir::Files).isEmpty());

    dlg.Items().first()->SetChecked(false);
    m_strChosen = target.path();
    dlg.on_btnsaveselected_clicked();
    // With a folder chosen but no item checked, nothing is written either.
    QVERIFY(QDir(target.path()).entryList(QDir::Files).isEmpty());
    // A short wait gives queued messages time to arrive, so an empty list means neither case
    // reported anything.
    QTest::qWait(20);
    QVERIFY(m_lstMsg.isEmpty());
}

void TestManualSnap::saveIntoExistingTargetKeepsItAndReportsFailure()
{
    ManualSnap dlg(0);
    Feed(dlg, MakePicture(QStringLiteral("a"), Qt::red));
    Feed(dlg, MakePicture(QStringLiteral("b"), Qt::blue));
    QTemporaryDir target;
    m_strChosen = target.path();
    // "a.bmp" already there with other contents; "b.bmp" saved before, the same picture.
    QFile other(target.filePath(QStringLiteral("a.bmp")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("someone else's file");
    other.close();
    // Only b is checked first; it saves into a folder that has no b.bmp yet, which is what makes b
    // "saved before" in the second round.
    dlg.Items().at(1)->SetChecked(true);
    dlg.on_btnsaveselected_clicked();
    QVERIFY(m_lstMsg.isEmpty());

    Child<QCheckBox>(dlg, "SelectAllcheckBox")->setChecked(true);
    // The second save has both items checked: a.bmp exists with foreign bytes, and b.bmp exists
    // with identical bytes.
    dlg.on_btnsaveselected_clicked();
    QCOMPARE(Contents(target.filePath(QStringLiteral("a.bmp"))), QByteArray("someone else's file"));
    QCOMPARE(Contents(target.filePath(QStringLiteral("b.bmp"))), Contents(DayFolder() + QStringLiteral("/b.bmp")));
    // The one that could not be saved is told; the picture already saved is no failure.
    QTRY_COMPARE(m_lstMsg.size(), 1);
    QCOMPARE(m_lstMsg.first().nType, 0);
    // One failure out of two checked items, so the message reads 1 of 2.
    QCOMPARE(m_lstMsg.first().strMsg, ManualSnap::tr("Failed to save %1 of %2 pictures.").arg(1).arg(2));

    // A single item's Save tells its own failure.
    dlg.Items().at(0)->on_btnsave_clicked();
    // QTRY is needed because the message reaches m_lstMsg through PopInfo after the call returns,
    // not during it.
    QTRY_COMPARE(m_lstMsg.size(), 2);
    QCOMPARE(m_lstMsg.last().nType, 0);
    QVERIFY(m_lstMsg.last().strMsg.contains(QStringLiteral("a.bmp")));
}

void TestManualSnap::saveIntoOwnFolderKeepsPicture_data()
{
    QTest::addColumn<int>("nFormat");
    QTest::addColumn<QString>("strKept");
    // Format 0 keeps the source a.bmp itself; format 1 keeps the saved a.jpg while the source
    // a.bmp goes.
    QTest::newRow("BMP") << 0 << "a.bmp";
    QTest::newRow("JPEG") << 1 << "a.jpg";
}

void TestManualSnap::saveIntoOwnFolderKeepsPicture()
{
    QFETCH(int, nFormat);
    QFETCH(QString, strKept);
    // Taken outside the dialog's scope, so the folder can be checked after the dialog is
    // destroyed.
    const QString strFolder = DayFolder();
    {
        ManualSnap dlg(nFormat);
        Feed(dlg, MakePicture(QStringLiteral("a"), Qt::red));
        Feed(dlg, MakePicture(QStringLiteral("b"), Qt::blue));
        dlg.Items().first()->SetChecked(true);
        // The chosen folder is the day folder the pictures already lie in.
        m_strChosen = strFolder;
        dlg.on_btnsaveselected_clicked();
        // Closing runs the dialog's clean-up of what it took; the end of the scope then destroys
        // it.
        dlg.reject();
    }
    // The saved picture stays where it was saved; the rest of what the dialog took is gone.
    QCOMPARE(QDir(strFolder).entryList(QDir::Files), QStringList({strKept}));
    QVERIFY(!QImage(QDir(strFolder).filePath(strKept)).isNull());
    QTest::qWait(20);
    QVERIFY(m_lstMsg.isEmpty());
}

void TestManualSnap::saveIntoMissingFolderFails()
{
    ManualSnapItem item(MakePicture(QStringLiteral("a"), Qt::red));
    // Format 0 makes SavePic write a .bmp, as the file name checked below shows.
    item.SetPicFormat(0);
    // A folder that does not exist is refused, not created.
    QVERIFY(!item.SavePic(m_dir->filePath(QStringLiteral("nowhere"))));
    // A path that names a file is refused as well.
    QVERIFY(!item.SavePic(DayFolder() + QStringLiteral("/a.bmp"))); // a file, not a folder
    QTemporaryDir target;
    // An existing folder succeeds, and the file takes the source's base name.
    QVERIFY(item.SavePic(target.path()));
    QVERIFY(QFileInfo::exists(target.filePath(QStringLiteral("a.bmp"))));
}

void TestManualSnap::closingDeletesPicturesAndEmptyFolder()
{
    ManualSnap dlg(1);
    Feed(dlg, MakePicture(QStringLiteral("a"), Qt::red));
    Feed(dlg, MakePicture(QStringLiteral("b"), Qt::red));
    QTemporaryDir target;
    m_strChosen = target.path();
    dlg.Items().first()->SetChecked(true);
    // a is saved as a.jpg into the target before the dialog closes, since the format is 1.
    dlg.on_btnsaveselected_clicked();
    dlg.show();
    // Escape closes the dialog through its reject path, as the operator would.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    // The emptied day folder is removed, while its parent camera folder is kept.
    QVERIFY(!QFileInfo::exists(DayFolder()));
    QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("snap/Lobby"))));
    // What was saved elsewhere stays.
    QVERIFY(QFileInfo::exists(target.filePath(QStringLiteral("a.jpg"))));
}

void TestManualSnap::closingKeepsFolderWithOtherFiles()
{
    // A picture already in the day folder that is never fed to the dialog.
    const QString strOther = MakePicture(QStringLiteral("earlier"), Qt::red);
    {
        ManualSnap dlg(0);
        Feed(dlg, MakePicture(QStringLiteral("a"), Qt::red));
        dlg.reject();
    }
    // Only the picture the dialog took is deleted; the folder survives because the earlier file
    // remains in it.
    QCOMPARE(QDir(DayFolder()).entryList(QDir::Files), QStringList({QStringLiteral("earlier.bmp")}));
    QVERIFY(QFileInfo::exists(strOther));
}

TORVEL_TEST_MAIN(TestManualSnap)
#include "tst_manual_snap.moc"
