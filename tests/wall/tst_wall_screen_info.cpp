// The "Window Info" dialog, the window status bar and the canvas's preview rectangle.

#include "TestMain.h"
#include "custom_edit.h"
#include "wall_custom_grid.h"
#include "wall_custom_screen.h"
#include "wall_screen_info.h"
#include "wall_screen_status.h"

#include "UiWatch.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Looks a field up by its object name. findChild gives null when no child has that name, and
// ranges() checks for that before typing.
CustomEdit* Edit(QWidget* pDlg, const char* pszName)
{
    return pDlg->findChild<CustomEdit*>(QLatin1String(pszName));
}

// Types a value and leaves the field, as the operator does.
void Enter(CustomEdit* pEdit, const QString& strText)
{
    pEdit->setText(strText);
    // Emitting editingFinished by hand runs the dialog's own reaction to leaving the field, so the
    // clamping below happens without any focus change or event loop.
    emit pEdit->editingFinished();
}

// The previews a dialog asked for: the signal passes a reference, which a spy cannot keep.
struct Previews
{
    explicit Previews(WallScreenInfo* pDlg)
    {
        // The lambda appends a copy of each rectangle as it is emitted. Using the dialog as the
        // context object ties the connection's life to the dialog.
        QObject::connect(pDlg, &WallScreenInfo::sig_AreaChanged, pDlg, [this](QRect& rc) { lst << rc; });
    }
    QList<QRect> lst;
};

} // namespace

class TestWallScreenInfo : public QObject
{
    Q_OBJECT

private slots:
    void ranges_data();
    void ranges();
    void xNarrowsWidth();
    void okChecksSums();
    void emptyFieldPreviewsZeros();
    void editRoundTrip();
    void statusBarNames();
    void previewRemembersGeometry();
    void previewShowsOnlyOutline();
};

// Each row types into one field and expects the clamped text. X tops out at 3840 - 192 = 3648 and
// Y at 1080 - 108 = 972. Width stays within 192..3840 and height within 108..1080.
void TestWallScreenInfo::ranges_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // a 2 x 1 wall of 1920 x 1080 screens, minimum window 192 x 108
    QTest::newRow("X above") << "edit_X"
                             << "4000"
                             << "3648";
    // A value already inside its range is kept unchanged.
    QTest::newRow("X inside") << "edit_X"
                              << "3648"
                              << "3648";
    QTest::newRow("Y above") << "edit_Y"
                             << "2000"
                             << "972";
    QTest::newRow("width below") << "edit_Width"
                                 << "10"
                                 << "192";
    QTest::newRow("width above") << "edit_Width"
                                 << "5000"
                                 << "3840";
    QTest::newRow("height below") << "edit_Height"
                                  << "0"
                                  << "108";
    QTest::newRow("height above") << "edit_Height"
                                  << "1081"
                                  << "1080";
}

void TestWallScreenInfo::ranges()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    // The arguments, as the rows read them, are the minimum window width and height, then the wall
    // width and height.
    WallScreenInfo dlg(192, 108, 3840, 1080);
    // The Latin-1 temporary lives until the end of the full expression, which outlasts the lookup
    // that uses its bytes.
    CustomEdit* pEdit = Edit(&dlg, edit.toLatin1().constData());
    QVERIFY(pEdit);
    Enter(pEdit, typed);
    QCOMPARE(pEdit->text(), kept);
}

// Setting X first shrinks what is left for the width. 3840 - 3000 = 840, so a typed 900 becomes
// 840. Y at 900 likewise leaves 1080 - 900 = 180 for the height.
void TestWallScreenInfo::xNarrowsWidth()
{
    WallScreenInfo dlg(192, 108, 3840, 1080);
    Enter(Edit(&dlg, "edit_X"), QStringLiteral("3000"));
    Enter(Edit(&dlg, "edit_Width"), QStringLiteral("900"));
    QCOMPARE(Edit(&dlg, "edit_Width")->text(), QStringLiteral("840"));
    Enter(Edit(&dlg, "edit_Y"), QStringLiteral("900"));
    Enter(Edit(&dlg, "edit_Height"), QStringLiteral("500"));
    QCOMPARE(Edit(&dlg, "edit_Height")->text(), QStringLiteral("180"));
}

void TestWallScreenInfo::okChecksSums()
{
    testsupport::Messages messages;
    WallScreenInfo dlg(192, 108, 3840, 1080);
    dlg.show();
    // a width typed before X was narrowed stays as it is; OK refuses the sum
    Enter(Edit(&dlg, "edit_Width"), QStringLiteral("900"));
    // Here X is narrowed after the width is entered, so the width field is not clamped again.
    Enter(Edit(&dlg, "edit_X"), QStringLiteral("3000"));
    Enter(Edit(&dlg, "edit_Y"), QStringLiteral("0"));
    Enter(Edit(&dlg, "edit_Height"), QStringLiteral("108"));
    QCOMPARE(Edit(&dlg, "edit_Width")->text(), QStringLiteral("900"));
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    // 3000 + 900 = 3900 is past the wall's 3840, so OK shows exactly this one message, of kind 0.
    QCOMPARE(messages.All(), QStringList{QStringLiteral("Width/height exceeds the range.")});
    QCOMPARE(messages.Kinds(), QList<int>{0});
    // A refused OK leaves the dialog open with the typed values intact.
    QVERIFY(dlg.isVisible());
    QCOMPARE(Edit(&dlg, "edit_Width")->text(), QStringLiteral("900"));

    // 3000 + 840 = 3840 fits exactly, so the same click now accepts.
    Enter(Edit(&dlg, "edit_Width"), QStringLiteral("840"));
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QRect area;
    dlg.GetArea(area);
    // The area runs from (X, Y) to (X + width, Y + height): 3000 + 840 = 3840 and 0 + 108 = 108.
    QCOMPARE(area, QRect(QPoint(3000, 0), QPoint(3840, 108)));
}

void TestWallScreenInfo::emptyFieldPreviewsZeros()
{
    testsupport::Messages messages;
    WallScreenInfo dlg(192, 108, 3840, 1080);
    Previews previews(&dlg);
    // SetArea fills the fields and already emits one preview of the same rectangle.
    dlg.SetArea(QRect(QPoint(100, 50), QPoint(600, 350)));
    QCOMPARE(previews.lst.last(), QRect(QPoint(100, 50), QPoint(600, 350)));
    dlg.show();
    Edit(&dlg, "edit_Y")->clear();
    // With a field emptied, the preview falls back to an all-zero rectangle at once, before any
    // OK.
    QCOMPARE(previews.lst.last(), QRect(QPoint(0, 0), QPoint(0, 0)));
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    // OK with an empty field asks for the settings to be completed and keeps the dialog open.
    QCOMPARE(messages.All(), QStringList{QStringLiteral("Please complete the settings.")});
    QVERIFY(dlg.isVisible());
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    // Cancel closes the dialog with a rejected result, whatever the fields hold.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

void TestWallScreenInfo::editRoundTrip()
{
    WallScreenInfo dlg(192, 108, 3840, 1080);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Window Info"));
    // The right and bottom corners come back as width 1920 and height 1080, i.e. corner minus
    // origin.
    dlg.SetArea(QRect(QPoint(0, 0), QPoint(1920, 1080)));
    QCOMPARE(Edit(&dlg, "edit_X")->text(), QStringLiteral("0"));
    QCOMPARE(Edit(&dlg, "edit_Width")->text(), QStringLiteral("1920"));
    QCOMPARE(Edit(&dlg, "edit_Height")->text(), QStringLiteral("1080"));
    dlg.show();
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QRect area;
    dlg.GetArea(area);
    // Accepting unchanged fields returns exactly the area that was set.
    QCOMPARE(area, QRect(QPoint(0, 0), QPoint(1920, 1080)));

    // a wall smaller than the decoder's minimum window still gives sane ranges
    WallScreenInfo tiny(192, 108, 100, 50);
    Enter(Edit(&tiny, "edit_X"), QStringLiteral("70"));
    // On a 100-wide wall, 100 - 192 is negative, so X is held at 0 rather than going below it.
    QCOMPARE(Edit(&tiny, "edit_X")->text(), QStringLiteral("0"));
    Enter(Edit(&tiny, "edit_Width"), QStringLiteral("5"));
    // The width still rises to the 192 minimum even though the wall is only 100 wide.
    QCOMPARE(Edit(&tiny, "edit_Width")->text(), QStringLiteral("192"));
}

void TestWallScreenInfo::statusBarNames()
{
    WallScreenStatus bar;
    QCOMPARE(bar.AreaLabel()->objectName(), QStringLiteral("labelWndNo"));
    QCOMPARE(bar.EditButton()->objectName(), QStringLiteral("EditIcon"));
    QCOMPARE(bar.LockButton()->objectName(), QStringLiteral("LockIcon"));
    QCOMPARE(bar.CloseButton()->objectName(), QStringLiteral("CloseBtn3"));
    // Each icon button is fixed at 16 x 16 and carries no text.
    for (QPushButton* pBtn : {bar.EditButton(), bar.LockButton(), bar.CloseButton()}) {
        QCOMPARE(pBtn->minimumSize(), QSize(16, 16));
        QCOMPARE(pBtn->maximumSize(), QSize(16, 16));
        QVERIFY(pBtn->text().isEmpty());
    }
    QFrame* pFrame = bar.findChild<QFrame*>(QStringLiteral("frame"));
    QVERIFY(pFrame);
    QCOMPARE(pFrame->maximumHeight(), 16);
}

void TestWallScreenInfo::previewRemembersGeometry()
{
    QWidget canvas;
    canvas.resize(800, 600);
    WallCustomScreen preview(&canvas);
    // Before any geometry is set, the remembered geometry is an empty QRect.
    QCOMPARE(preview.GetRememberedGeometry(), QRect());
    canvas.show();
    preview.show();
    preview.setGeometry(40, 30, 200, 120);
    // An explicit setGeometry is what gets remembered.
    QCOMPARE(preview.GetRememberedGeometry(), QRect(40, 30, 200, 120));
    // The preview stays a child of the canvas, not a top-level window.
    QVERIFY(!preview.isWindow());
    // moving alone is not remembered: the preview comes back to its last size and place
    preview.move(300, 300);
    preview.BringToFront();
    QCOMPARE(preview.geometry(), QRect(40, 30, 200, 120));
    QVERIFY(preview.isVisible());
}

void TestWallScreenInfo::previewShowsOnlyOutline()
{
    QWidget canvas;
    canvas.resize(400, 300);
    canvas.setAutoFillBackground(true);
    QPalette pal = canvas.palette();
    pal.setColor(QPalette::Window, QColor(10, 20, 30));
    canvas.setPalette(pal);
    WallCustomScreen preview(&canvas);
    preview.setGeometry(50, 40, 200, 100);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    // The outline only becomes valid once the preview has been laid out and painted, so QTRY waits
    // for it.
    QTRY_VERIFY(preview.findChild<WallCustomGrid*>()->GetOutline().isValid());
    // after a resize the outline runs along the new edges
    preview.resize(120, 80);
    // grab() renders the canvas together with its child preview, so the preview's painting appears
    // in the image.
    const QImage img = canvas.grab().toImage();
    // The checks cover the top-left corner, the bottom-right corner (50 + 119, 40 + 79) of the 120
    // x 80 preview, and the middle of the bottom edge.
    QCOMPARE(QColor(img.pixel(50, 40)), QColor(Qt::white));
    QCOMPARE(QColor(img.pixel(50 + 119, 40 + 79)), QColor(Qt::white));
    QCOMPARE(QColor(img.pixel(50 + 60, 40 + 79)), QColor(Qt::white));
    // inside, the canvas shows through
    QCOMPARE(QColor(img.pixel(50 + 60, 40 + 40)), QColor(10, 20, 30));
    // The outline follows the new size, starting at the preview's own origin.
    QCOMPARE(preview.findChild<WallCustomGrid*>()->GetOutline(), QRect(0, 0, 120, 80));
}

TORVEL_TEST_MAIN(TestWallScreenInfo)
#include "tst_wall_screen_info.moc"
