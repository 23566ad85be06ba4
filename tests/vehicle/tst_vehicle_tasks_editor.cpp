// The monitoring task editor against the demo site: its defaults, the input checks in their
// order, the photo chooser with its size limit and preview, and what a save writes back for
// new and stored tasks (stored plates, statuses, remarks, causes and times kept as they were).

#include "TestMain.h"
#include "clicked_label.h"
#include "custom_date_time_edit.h"
#include "custom_edit.h"
#include "map_picadd.h"
#include "txt_err_code.h"
#include "vehicle_configdlg.h"

#include "RecognitionBeans.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <cstdlib>
#include <ctime>
#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

const char* const kOversize = "Oversize file. Please use image under 2 M.";
// The largest photo size in bytes that is accepted. photoSizeLimit pads a picture to exactly this
// size and expects it stored, then adds one byte and expects kOversize. 2097152 is 2 × 1024 ×
// 1024, the "2 M" of the message.
const int kLimit = 2097152;

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Encodes a solid-colour picture as PNG bytes in memory, so the photo tests need no image files of
// their own. The default colour is the one photoPreview looks for in the preview's centre.
QByteArray Png(int nWidth, int nHeight, const QColor& color = QColor(10, 200, 30))
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(color);
    QByteArray ba;
    QBuffer buf(&ba);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "PNG");
    return ba;
}

// Seconds since the epoch for a wall time read as UTC, so the result does not depend on the TZ
// that storedTimesKeptUnlessChanged sets. For example, Utc(2035, 6, 1, 4) is the instant shown as
// 12:00 eight hours east of UTC.
N_TIME_T Utc(int nYear, int nMonth, int nDay, int nHour = 0, int nMinute = 0, int nSecond = 0)
{
    return static_cast<N_TIME_T>(
        QDateTime(QDate(nYear, nMonth, nDay), QTime(nHour, nMinute, nSecond), Qt::UTC).toSecsSinceEpoch());
}

// A stored task as another client or library version may have left it.
CVehicleTaskInfo StoredTask()
{
    CVehicleTaskInfo task;
    task.taskName = "Blue Lorry";
    task.plateNumber = "沪B7K2Q9";
    task.cause = 2;
    task.status = 1;
    // With TZ at UTC the end fits the editor's time edits; storedTimesKeptUnlessChanged replaces
    // it to test an end beyond them.
    task.startTime = Utc(2030, 1, 1);
    task.endTime = Utc(2031, 6, 30, 12);
    task.description = "seen at the docks";
    return task;
}

CVehicleTaskInfo Read(long long lId)
{
    CVehicleTaskInfo task;
    // The return code is ignored, so a failed read yields a default-constructed task and shows up
    // as empty fields in the comparisons that follow.
    Svc()->VehicleGetTaskInfo(lId, task);
    return task;
}

// The dialog and its fields by their object names.
struct Editor
{
    // An id of -1 opens the editor for a new task, titled "Add Monitoring Task". A stored id opens
    // that task for editing, as roundTrips checks by the title.
    explicit Editor(long long lId) : dlg(lId)
    {
        pName = dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"));
        pProvince = dlg.findChild<QComboBox*>(QStringLiteral("PlateNumBox"));
        pPlate = dlg.findChild<QLineEdit*>(QStringLiteral("PlateNumEdit"));
        pCause = dlg.findChild<QComboBox*>(QStringLiteral("reasonBox"));
        pRemarks = dlg.findChild<QTextEdit*>(QStringLiteral("discript_textEdit"));
        // Both time edits share one object name, so they are told apart by the order findChildren
        // returns them: first the start, then the end. QList::value leaves a pointer null when
        // fewer are found.
        const QList<CustomDateTimeEdit*> lstEdits =
            dlg.findChildren<CustomDateTimeEdit*>(QStringLiteral("CustomPopDateTimeEdit"));
        pStart = lstEdits.value(0);
        pEnd = lstEdits.value(1);
        pTile = dlg.findChild<MapPicAdd*>(QStringLiteral("widget"));
        // No object name is used here: the preview is the first ClickedLabel found under the
        // dialog.
        pPicture = dlg.findChild<ClickedLabel*>();
        // Shown so that isVisible on the tile, the preview and the dialog reports the dialog's own
        // state, since children of a hidden window never count as visible.
        dlg.show();
    }
    // The calendars of the time edits have an OK button of that name too.
    void Ok()
    {
        dlg.findChild<QFrame*>(QStringLiteral("PanelBackgroud2_4"))
            ->findChild<QPushButton*>(QStringLiteral("btnOk"))
            ->click();
    }
    // Both times fall in March 2030 with the start first, so name, plate and cause alone decide
    // whether OK passes. The cause keeps its default.
    void Fill(const QString& strName, const QString& strPlate)
    {
        pName->setText(strName);
        pPlate->setText(strPlate);
        pStart->setDateTime(QDateTime(QDate(2030, 3, 1), QTime(8, 0)));
        pEnd->setDateTime(QDateTime(QDate(2030, 3, 31), QTime(18, 0)));
    }
    // Opens the chooser from the tile, or from the preview once one is shown.
    void ChoosePhoto()
    {
        // The tile is visible until a photo is chosen and the preview after, as addDefaults and
        // the photo tests check, so exactly one of them takes the click.
        if (pTile->isVisible())
            QTest::mouseClick(pTile, Qt::LeftButton);
        else
            QTest::mouseClick(pPicture, Qt::LeftButton);
    }
    // The stored task of the name given, -1 when none.
    static long long Stored(const std::string& strName)
    {
        // Reads through the service rather than any table, and returns the first task whose name
        // matches exactly.
        std::list<CVehicleTaskInfo> lst;
        Svc()->VehicleGetTaskList(lst);
        for (const CVehicleTaskInfo& task : lst) {
            if (task.taskName == strName)
                return task.taskId;
        }
        return -1;
    }

    VehicleConfigDlg dlg;
    CustomEdit* pName;
    QComboBox* pProvince;
    QLineEdit* pPlate;
    QComboBox* pCause;
    QTextEdit* pRemarks;
    CustomDateTimeEdit* pStart = nullptr;
    CustomDateTimeEdit* pEnd = nullptr;
    MapPicAdd* pTile;
    ClickedLabel* pPicture;
};

} // namespace

class TestVehicleTasksEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addDefaults();
    void checksInOrder_data();
    void checksInOrder();
    void inputLimits_data();
    void inputLimits();
    void photoSizeLimit();
    void photoNotAnImageOrCancelled();
    void photoPreview_data();
    void photoPreview();
    void roundTrips_data();
    void roundTrips();
    void storedTimesKeptUnlessChanged_data();
    void storedTimesKeptUnlessChanged();
    void refusedSaveKeepsTheInput_data();
    void refusedSaveKeepsTheInput();

private:
    QString Write(const QString& strName, const QByteArray& baData);

    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    std::unique_ptr<QTemporaryDir> m_pFiles;
    QString m_strChosen;
    QByteArray m_oldTz;
};

void TestVehicleTasksEditor::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    // Each test gets a fresh directory for the photos it writes, removed with its contents in
    // cleanup.
    m_pFiles.reset(new QTemporaryDir);
    m_strChosen.clear();
    // The file dialog is replaced by a hook returning m_strChosen, so setting it before
    // ChoosePhoto picks the file. The tests use an empty string as a cancelled choice.
    VehicleConfigDlg::SetFileChooser([this](QWidget*) { return m_strChosen; });
    // TZ is saved before storedTimesKeptUnlessChanged changes it. qgetenv gives a null array when
    // TZ was unset, which cleanup tells apart from an empty value.
    m_oldTz = qgetenv("TZ");
}

void TestVehicleTasksEditor::cleanup()
{
    if (m_oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", m_oldTz);
    // tzset makes the C library re-read TZ; without it later local-time conversions keep the zone
    // a test set.
    tzset();
    // A default-constructed FileChooser replaces the hook, so no lambda capturing this test object
    // stays installed after it.
    VehicleConfigDlg::SetFileChooser(VehicleConfigDlg::FileChooser());
    // Drops faults queued with FailNext that a test did not use up.
    SimControl::ClearFaults();
    testsupport::StopWatching();
    // Torn down in reverse order of init: messages, files, then the site.
    m_pMessages.reset();
    m_pFiles.reset();
    m_pSite.reset();
}

QString TestVehicleTasksEditor::Write(const QString& strName, const QByteArray& baData)
{
    const QString strPath = m_pFiles->filePath(strName);
    QFile file(strPath);
    // An empty path comes back when the file cannot be opened or is written short. Handed to the
    // chooser hook, it looks the same as a cancelled choice.
    if (!file.open(QIODevice::WriteOnly) || file.write(baData) != baData.size())
        return QString();
    return strPath;
}

void TestVehicleTasksEditor::addDefaults()
{
    // The date is read on both sides of the constructor, so a run that crosses midnight still
    // passes: the start must fall on one of the two days.
    const QDate before = QDate::currentDate();
    Editor e(-1);
    const QDate after = QDate::currentDate();
    QCOMPARE(e.dlg.windowTitle(), VehicleConfigDlg::tr("Add Monitoring Task"));
    // The default span is the day the dialog opened, whichever side of midnight that was.
    const QDate day = e.pStart->date();
    QVERIFY(day == before || day == after);
    // The default span is the whole day, from 00:00:00 to 23:59:59.
    QCOMPARE(e.pStart->dateTime(), QDateTime(day, QTime(0, 0, 0)));
    QCOMPARE(e.pEnd->dateTime(), QDateTime(day, QTime(23, 59, 59)));
    QCOMPARE(e.pCause->currentText(), VehicleConfigDlg::tr("Robbed Vehicle"));
    // Five causes are listed, and the first one shown is "Robbed Vehicle".
    QCOMPARE(e.pCause->count(), 5);
    QCOMPARE(e.pProvince->currentIndex(), 0);
    QCOMPARE(e.pProvince->currentText(), QStringLiteral("京"));
    QVERIFY(e.pName->text().isEmpty() && e.pPlate->text().isEmpty() && e.pRemarks->toPlainText().isEmpty());
    QVERIFY(e.pTile->isVisible());
    QVERIFY(!e.pPicture->isVisible());
    // The tile's hint names the same 2 M limit that kLimit enforces.
    QVERIFY(e.pTile->findChild<QLabel*>()->text() == VehicleConfigDlg::tr("Image size up to 2M."));
    // The tooltip states 1 to 20 characters; inputLimits checks the upper bound by typing a 21st.
    QCOMPARE(e.pName->toolTip(), CustomEdit::tr("%1 to %2 characters").arg(1).arg(20));
}

void TestVehicleTasksEditor::checksInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("plate");
    QTest::addColumn<int>("cause");
    QTest::addColumn<int>("spanSecs");
    QTest::addColumn<QString>("message");

    // Each row fills in the field that failed in the row before, so the message shows which check
    // runs first: name, then plate, then cause, then times. A cause of -1 leaves the combo box
    // with no selection.
    QTest::newRow("everything missing") << ""
                                        << "" << -1 << 0 << "Please enter the task name.";
    QTest::newRow("plate missing") << "Van"
                                   << "" << -1 << 0 << "Please enter the plate number.";
    QTest::newRow("cause missing") << "Van"
                                   << "A12345" << -1 << 0 << "Please select a cause.";
    // Equal times (span 0) fail just as an end before the start does, so the start must be
    // strictly earlier.
    QTest::newRow("equal times") << "Van"
                                 << "A12345" << 1 << 0 << "The start time should be earlier than the end time.";
    QTest::newRow("end before start") << "Van"
                                      << "A12345" << 1 << -1 << "The start time should be earlier than the end time.";
    // Three blanks count as a name, so the name check does not trim. A one-second span is enough
    // to pass.
    QTest::newRow("a name of blanks passes") << "   "
                                             << "A12345" << 1 << 1 << "";
}

void TestVehicleTasksEditor::checksInOrder()
{
    QFETCH(QString, name);
    QFETCH(QString, plate);
    QFETCH(int, cause);
    QFETCH(int, spanSecs);
    QFETCH(QString, message);

    Editor e(-1);
    e.pName->setText(name);
    e.pPlate->setText(plate);
    e.pCause->setCurrentIndex(cause);
    const QDateTime start(QDate(2030, 5, 1), QTime(10, 0));
    e.pStart->setDateTime(start);
    // spanSecs is added to the start, so 0 gives equal times and -1 an end one second before the
    // start.
    e.pEnd->setDateTime(start.addSecs(spanSecs));
    // Counts are reset after filling in, so only the calls made by OK are counted.
    SimControl::ResetCallCounts();
    e.Ok();
    if (message.isEmpty()) {
        QVERIFY(m_pMessages->All().isEmpty());
        QCOMPARE(SimControl::CallCount("VehicleAddTaskInfo"), 1);
        // An accepted result plus a stored task of that name shows the add went through, not only
        // that no message came.
        QCOMPARE(e.dlg.result(), int(QDialog::Accepted));
        QVERIFY(Editor::Stored(name.toStdString()) > 0);
        return;
    }
    // Exactly one message is expected, the first failing check, passed through tr the same way the
    // dialog passes it.
    QCOMPARE(m_pMessages->All(), QStringList{VehicleConfigDlg::tr(message.toUtf8().constData())});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    QCOMPARE(SimControl::CallCount("VehicleAddTaskInfo"), 0);
    QCOMPARE(SimControl::CallCount("VehicleModifyTaskInfo"), 0);
    // Refused input leaves the dialog open and calls neither add nor modify.
    QVERIFY(e.dlg.isVisible());
}

void TestVehicleTasksEditor::inputLimits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // The plate rows show these rules: the first character must be an upper-case letter, and later
    // ones may be digits or upper-case letters. Lower case is dropped wherever it is typed, and at
    // most seven characters are kept. For example, "AbC" keeps "AC" and "A1234567" keeps
    // "A123456".
    QTest::newRow("plate taken") << "PlateNumEdit"
                                 << "A12345"
                                 << "A12345";
    QTest::newRow("plate of seven") << "PlateNumEdit"
                                    << "AB12C3D"
                                    << "AB12C3D";
    QTest::newRow("leading digit") << "PlateNumEdit"
                                   << "1"
                                   << "";
    QTest::newRow("leading lower case") << "PlateNumEdit"
                                        << "a"
                                        << "";
    QTest::newRow("lower case later") << "PlateNumEdit"
                                      << "AbC"
                                      << "AC";
    QTest::newRow("eighth character") << "PlateNumEdit"
                                      << "A1234567"
                                      << "A123456";
    // The name takes twenty characters and drops the twenty-first.
    QTest::newRow("name of twenty") << "oNameEdit"
                                    << "abcdefghijklmnopqrst"
                                    << "abcdefghijklmnopqrst";
    QTest::newRow("21st name character") << "oNameEdit"
                                         << "abcdefghijklmnopqrstu"
                                         << "abcdefghijklmnopqrst";
}

void TestVehicleTasksEditor::inputLimits()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    Editor e(-1);
    auto* pEdit = e.dlg.findChild<QLineEdit*>(field);
    QVERIFY(pEdit);
    pEdit->setFocus();
    // Typed key by key, so any per-key filtering in the edit acts on each character as it does for
    // an operator.
    QTest::keyClicks(pEdit, typed);
    QCOMPARE(pEdit->text(), kept);
}

void TestVehicleTasksEditor::photoSizeLimit()
{
    // A picture padded to the size wanted: decoders stop at the picture's end.
    QByteArray baLimit = Png(320, 240);
    // Zero bytes appended after the PNG make the file exactly kLimit bytes, while it still decodes
    // as a 320 × 240 picture.
    baLimit.append(QByteArray(kLimit - baLimit.size(), '\0'));
    // kLimit + 1 bytes, one over the limit.
    const QByteArray baOver = baLimit + QByteArray(1, '\0');
    const QByteArray baSmall = Png(64, 48, QColor(200, 20, 20));

    Editor e(-1);
    e.Fill(QStringLiteral("Limit"), QStringLiteral("A12345"));
    m_strChosen = Write(QStringLiteral("limit.png"), baLimit);
    e.ChoosePhoto();
    QVERIFY(m_pMessages->All().isEmpty());
    QVERIFY(e.pPicture->isVisible() && !e.pTile->isVisible());
    // The width is fitted to 160 and the height scaled by the same factor: 240 × 160 / 320 = 120.
    QCOMPARE(e.pPicture->pixmap(Qt::ReturnByValue).size(), QSize(160, 120));
    e.Ok();
    QCOMPARE(e.dlg.result(), int(QDialog::Accepted));
    // The stored photo is the file's bytes as read, padding included, not a re-encoded picture.
    QCOMPARE(Read(Editor::Stored("Limit")).photo, baLimit);

    // One byte over is refused and the photo chosen before stays.
    Editor over(-1);
    over.Fill(QStringLiteral("Over"), QStringLiteral("A12346"));
    m_strChosen = Write(QStringLiteral("small.png"), baSmall);
    // The small picture is chosen first so the refused one has something to replace. At 64 × 48 it
    // also previews at 160 × 120.
    over.ChoosePhoto();
    m_strChosen = Write(QStringLiteral("over.png"), baOver);
    over.ChoosePhoto();
    QCOMPARE(m_pMessages->All(), QStringList{VehicleConfigDlg::tr(kOversize)});
    // The preview still shows the small picture after the refusal.
    QCOMPARE(over.pPicture->pixmap(Qt::ReturnByValue).size(), QSize(160, 120));
    over.Ok();
    QCOMPARE(over.dlg.result(), int(QDialog::Accepted));
    // The save writes the photo chosen before the refusal.
    QCOMPARE(Read(Editor::Stored("Over")).photo, baSmall);
}

void TestVehicleTasksEditor::photoNotAnImageOrCancelled()
{
    const QByteArray baPhoto = Png(200, 100);
    Editor e(-1);
    e.Fill(QStringLiteral("Not a picture"), QStringLiteral("A12345"));
    // Cancelled before any photo: the tile stays.
    m_strChosen.clear();
    e.ChoosePhoto();
    // An empty choice before any photo leaves the tile up and the preview hidden.
    QVERIFY(e.pTile->isVisible() && !e.pPicture->isVisible());

    m_strChosen = Write(QStringLiteral("car.png"), baPhoto);
    e.ChoosePhoto();
    // 200 × 100 previews at 160 × 80.
    QCOMPARE(e.pPicture->pixmap(Qt::ReturnByValue).size(), QSize(160, 80));
    // Cancelled with a photo: the photo stays.
    m_strChosen.clear();
    e.ChoosePhoto();
    QCOMPARE(e.pPicture->pixmap(Qt::ReturnByValue).size(), QSize(160, 80));

    // A file that is no picture replaces the photo by none.
    m_strChosen = Write(QStringLiteral("notes.png"), QByteArray("just some text, not a picture"));
    e.ChoosePhoto();
    QVERIFY(e.pPicture->isVisible() && !e.pTile->isVisible());
    // Bytes that do not decode leave the preview in place of the tile but showing nothing. No
    // message is given, and the saved task has no photo.
    QVERIFY(e.pPicture->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(m_pMessages->All().isEmpty());
    e.Ok();
    QCOMPARE(e.dlg.result(), int(QDialog::Accepted));
    const long long lId = Editor::Stored("Not a picture");
    QVERIFY(lId > 0);
    QVERIFY(Read(lId).photo.isEmpty());
}

void TestVehicleTasksEditor::photoPreview_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("preview");

    QTest::newRow("landscape") << QSize(320, 240) << QSize(160, 120);
    // 100 × 333 fitted to width 160 gives 333 × 160 / 100 = 532.8, kept as 532.
    QTest::newRow("tall, height rounded down") << QSize(100, 333) << QSize(160, 532);
}

void TestVehicleTasksEditor::photoPreview()
{
    QFETCH(QSize, image);
    QFETCH(QSize, preview);

    Editor e(-1);
    m_strChosen = Write(QStringLiteral("photo.png"), Png(image.width(), image.height()));
    e.ChoosePhoto();
    const QImage shown = e.pPicture->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(shown.size(), preview);
    // The outermost pixels, top-left and bottom-right, are a grey frame, while the centre shows
    // the picture's fill colour.
    const QRgb frame = qRgb(210, 210, 210);
    QCOMPARE(shown.pixel(0, 0), frame);
    QCOMPARE(shown.pixel(preview.width() - 1, preview.height() - 1), frame);
    QCOMPARE(shown.pixel(preview.width() / 2, preview.height() / 2), QColor(10, 200, 30).rgb());

    // A stored photo is previewed alike.
    CVehicleTaskInfo task = StoredTask();
    task.photo = Png(image.width(), image.height());
    // StoreRawVehicleTask writes the task as given, outside the dialog, so this opens a photo the
    // editor did not save itself.
    const long long lId = SimControl::StoreRawVehicleTask(task);
    QVERIFY(lId > 0);
    Editor stored(lId);
    QVERIFY(stored.pPicture->isVisible() && !stored.pTile->isVisible());
    QCOMPARE(stored.pPicture->pixmap(Qt::ReturnByValue).size(), preview);
}

void TestVehicleTasksEditor::roundTrips_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("storedPlate");
    QTest::addColumn<int>("storedStatus");
    QTest::addColumn<int>("storedCause");
    QTest::addColumn<bool>("storedPhoto");
    QTest::addColumn<QString>("storedRemarks");
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("typedPlate");
    QTest::addColumn<QString>("firstMessage");
    QTest::addColumn<int>("savedStatus");
    QTest::addColumn<QString>("savedPlate");
    QTest::addColumn<int>("savedCause");
    QTest::addColumn<QString>("savedRemarks");

    // A new task is saved with status 1, and its plate is the province plus the typed text: the
    // default 京 and "A12345" give "京A12345".
    QTest::newRow("add") << true << "" << 0 << 0 << false << ""
                         << "京A 测试车辆"
                         << "A12345"
                         << "" << 1 << "京A12345" << 0 << "";
    // Edited tasks keep status, cause, remarks and photo as stored; statuses 0 and 2 are not
    // rewritten to 1.
    QTest::newRow("disabled task stays disabled") << false << "沪B7K2Q9" << 0 << 2 << true << "seen at the docks"
                                                  << ""
                                                  << ""
                                                  << "" << 0 << "沪B7K2Q9" << 2 << "seen at the docks";
    QTest::newRow("another disabled value stays") << false << "沪B7K2Q9" << 2 << 2 << false << ""
                                                  << ""
                                                  << ""
                                                  << "" << 2 << "沪B7K2Q9" << 2 << "";
    // Remarks come back unchanged, markup characters included, neither rendered nor escaped.
    QTest::newRow("remarks that look like markup") << false << "沪B7K2Q9" << 1 << 2 << false << "<b>x</b> & y"
                                                   << ""
                                                   << ""
                                                   << "" << 1 << "沪B7K2Q9" << 2 << "<b>x</b> & y";
    // A stored task without a plate loads without complaint, and the typed plate gets the default
    // province.
    QTest::newRow("stored without a plate") << false << "" << 0 << 3 << true << ""
                                            << ""
                                            << "A12345"
                                            << "" << 0 << "京A12345" << 3 << "";
    // A first character that is not one of the combo box's provinces gives way to the default, so
    // "XB12345" is saved as "京B12345".
    QTest::newRow("province not among the provinces") << false << "XB12345" << 1 << 1 << false << ""
                                                      << ""
                                                      << ""
                                                      << "" << 1 << "京B12345" << 1 << "";
    // A cause the combo box does not list leaves it unselected, so the first OK asks for a cause.
    // Picking index 1 and pressing OK again saves cause 1.
    QTest::newRow("cause outside the table") << false << "沪B7K2Q9" << 1 << 65535 << true << ""
                                             << ""
                                             << ""
                                             << "Please select a cause." << 1 << "沪B7K2Q9" << 1 << "";
}

void TestVehicleTasksEditor::roundTrips()
{
    QFETCH(bool, add);
    QFETCH(QString, storedPlate);
    QFETCH(int, storedStatus);
    QFETCH(int, storedCause);
    QFETCH(bool, storedPhoto);
    QFETCH(QString, storedRemarks);
    QFETCH(QString, typedName);
    QFETCH(QString, typedPlate);
    QFETCH(QString, firstMessage);
    QFETCH(int, savedStatus);
    QFETCH(QString, savedPlate);
    QFETCH(int, savedCause);
    QFETCH(QString, savedRemarks);

    // For an add, stored is never written, and its empty photo is the photo the new task must end
    // up with.
    CVehicleTaskInfo stored = StoredTask();
    long long lId = -1;
    if (!add) {
        stored.plateNumber = storedPlate.toStdString();
        stored.status = storedStatus;
        stored.cause = storedCause;
        stored.description = storedRemarks.toStdString();
        if (storedPhoto)
            stored.photo = Png(90, 60, QColor(30, 30, 200));
        lId = SimControl::StoreRawVehicleTask(stored);
        QVERIFY(lId > 0);
    }

    Editor e(lId);
    QCOMPARE(e.dlg.windowTitle(),
             add ? VehicleConfigDlg::tr("Add Monitoring Task") : VehicleConfigDlg::tr("Edit Monitoring Task"));
    // The remarks box holds the stored text as plain text in every row.
    QCOMPARE(e.pRemarks->toPlainText(), storedRemarks);
    // In edit rows only the plate may be retyped; name and times stay as loaded.
    if (add)
        e.Fill(typedName, typedPlate);
    else if (!typedPlate.isEmpty())
        e.pPlate->setText(typedPlate);
    SimControl::ResetCallCounts();
    e.Ok();
    if (!firstMessage.isEmpty()) {
        QCOMPARE(m_pMessages->All(), QStringList{VehicleConfigDlg::tr(firstMessage.toUtf8().constData())});
        QCOMPARE(SimControl::CallCount("VehicleModifyTaskInfo"), 0);
        // The unlisted cause shows as no selection, index -1.
        QCOMPARE(e.pCause->currentIndex(), -1);
        e.pCause->setCurrentIndex(savedCause);
        // Messages are cleared so that the check after the second OK sees only what that OK
        // produced.
        m_pMessages->Clear();
        e.Ok();
    }
    QVERIFY(m_pMessages->All().isEmpty());
    QCOMPARE(e.dlg.result(), int(QDialog::Accepted));

    if (add) {
        lId = Editor::Stored(typedName.toStdString());
        QVERIFY(lId > 0);
    }
    const CVehicleTaskInfo saved = Read(lId);
    QCOMPARE(saved.status, savedStatus);
    QCOMPARE(QString::fromStdString(saved.plateNumber), savedPlate);
    QCOMPARE(saved.cause, savedCause);
    QCOMPARE(QString::fromStdString(saved.description), savedRemarks);
    QCOMPARE(saved.photo, stored.photo);
    if (add) {
        QCOMPARE(QString::fromStdString(saved.taskName), typedName);
    } else {
        // An untouched name and untouched times are written back as stored.
        QCOMPARE(saved.taskName, stored.taskName);
        QCOMPARE(saved.startTime, stored.startTime);
        QCOMPARE(saved.endTime, stored.endTime);
    }
}

void TestVehicleTasksEditor::storedTimesKeptUnlessChanged_data()
{
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<int>("storedEnd");
    QTest::addColumn<bool>("changeEnd");
    QTest::addColumn<int>("savedEnd");

    // The last second of 2036, taken in UTC.
    const N_TIME_T tLast = Utc(2036, 12, 31, 23, 59, 59);
    // Eight hours east of UTC the library's last second is past the edit's last one.
    QTest::newRow("beyond the edit, untouched") << QByteArray("CST-8") << int(tLast) << false << int(tLast);
    // With TZ eight hours east, an end set to 12:00 local time on 1 June 2035 is stored as 04:00
    // UTC that day.
    QTest::newRow("beyond the edit, changed") << QByteArray("CST-8") << int(tLast) << true << int(Utc(2035, 6, 1, 4));
    // With TZ at UTC, an end of 2031-06-30 12:00 fits the edit and is saved as it was.
    QTest::newRow("within the edit, untouched")
        << QByteArray("UTC0") << int(Utc(2031, 6, 30, 12)) << false << int(Utc(2031, 6, 30, 12));
}

void TestVehicleTasksEditor::storedTimesKeptUnlessChanged()
{
    QFETCH(QByteArray, tz);
    QFETCH(int, storedEnd);
    QFETCH(bool, changeEnd);
    QFETCH(int, savedEnd);

    // TZ is set before the task is stored and the dialog opens, so every local-time conversion
    // here uses that zone; cleanup restores the old one.
    qputenv("TZ", tz);
    tzset();
    CVehicleTaskInfo task = StoredTask();
    task.endTime = storedEnd;
    const long long lId = SimControl::StoreRawVehicleTask(task);
    QVERIFY(lId > 0);

    Editor e(lId);
    if (changeEnd)
        e.pEnd->setDateTime(QDateTime(QDate(2035, 6, 1), QTime(12, 0)));
    // Renaming makes the save write the whole task, so the start must come back unchanged in every
    // row, and the end too unless this row changed it.
    e.pName->setText(QStringLiteral("Renamed"));
    e.Ok();
    QVERIFY(m_pMessages->All().isEmpty());
    const CVehicleTaskInfo saved = Read(lId);
    QCOMPARE(saved.taskName, std::string("Renamed"));
    QCOMPARE(saved.startTime, task.startTime);
    QCOMPARE(saved.endTime, savedEnd);
}

void TestVehicleTasksEditor::refusedSaveKeepsTheInput_data()
{
    QTest::addColumn<bool>("bEdit");
    QTest::addColumn<QString>("strOperation");
    QTest::addColumn<int>("nCode");
    // Each row fails the one store call OK makes, with the given code; the rows differ in whether
    // a new task or a stored one is being saved.
    QTest::newRow("add, no right") << false << "VehicleAddTaskInfo" << 2026;
    QTest::newRow("edit, no right") << true << "VehicleModifyTaskInfo" << 2026;
    QTest::newRow("edit, store failed") << true << "VehicleModifyTaskInfo" << 1001;
}

void TestVehicleTasksEditor::refusedSaveKeepsTheInput()
{
    QFETCH(bool, bEdit);
    QFETCH(QString, strOperation);
    QFETCH(int, nCode);
    const long long lId = bEdit ? SimControl::StoreRawVehicleTask(StoredTask()) : -1;
    QVERIFY(!bEdit || lId > 0);
    Editor e(lId);
    e.Fill(QStringLiteral("Grey Van"), QStringLiteral("A12345"));
    e.pRemarks->setPlainText(QStringLiteral("north gate"));
    // Only the next single call of that operation fails, so the second OK below reaches the store.
    SimControl::FailNext(strOperation.toStdString(), 1, nCode);
    e.Ok();
    // The expected text is whatever TxtErrCode gives for the code.
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(nCode)});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    // Still open with what was typed, and nothing stored.
    QVERIFY(e.dlg.isVisible());
    QCOMPARE(e.pName->text(), QStringLiteral("Grey Van"));
    QCOMPARE(e.pPlate->text(), QStringLiteral("A12345"));
    QCOMPARE(e.pRemarks->toPlainText(), QStringLiteral("north gate"));
    // Neither the refused add nor the refused edit wrote the typed name.
    QCOMPARE(Editor::Stored("Grey Van"), -1LL);
    if (bEdit)
        QCOMPARE(Read(lId).taskName, std::string("Blue Lorry"));
    // OK again stores it.
    e.Ok();
    // The fault is used up, so this OK is accepted and the typed task is stored.
    QCOMPARE(e.dlg.result(), int(QDialog::Accepted));
    QVERIFY(Editor::Stored("Grey Van") > 0);
}

TORVEL_TEST_MAIN(TestVehicleTasksEditor)
#include "tst_vehicle_tasks_editor.moc"
