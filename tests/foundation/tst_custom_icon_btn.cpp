// The icon button's pictures by state, and the list items that carry whole records.

#include "TestMain.h"
#include "custom_icon_btn.h"
#include "custom_list_widget_item.h"
#include "custom_vehicle_list_widget_item.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Which of the three pictures the button shows, told by the mode each was registered for.
QString Shown(const QPushButton& btn)
{
    // Reports the first mode, in the order Disabled, Active, Normal, for which the current icon
    // has any picture registered. The expectations assume each icon carries a picture for one mode
    // only.
    const QIcon icon = btn.icon();
    // A null icon, as before SetIcons or when there is no picture for the current state, reads as
    // "none".
    if (icon.isNull())
        return QStringLiteral("none");
    if (!icon.availableSizes(QIcon::Disabled).isEmpty())
        return QStringLiteral("disabled");
    if (!icon.availableSizes(QIcon::Active).isEmpty())
        return QStringLiteral("hover");
    if (!icon.availableSizes(QIcon::Normal).isEmpty())
        return QStringLiteral("normal");
    return QStringLiteral("unknown");
}

void SendPlain(QWidget* pWidget, QEvent::Type type)
{
    // A bare Enter or Leave event is delivered synchronously, so the button reacts as if hovered
    // without a real cursor.
    QEvent event(type);
    QApplication::sendEvent(pWidget, &event);
}

} // namespace

class TestCustomIconBtn : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before every other slot, to create the pictures that all the tests load.
    void initTestCase();

    void iconsByState_data();
    void iconsByState();
    void iconsRegisteredAt24();
    void faceItemKeepsItsRecord();
    void vehicleItemKeepsItsRecord();

private:
    // Builds paths inside the temporary directory; the files exist only after initTestCase has
    // run.
    QString Picture(const char* pszName) const { return m_dir.filePath(QLatin1String(pszName)); }

    // QTemporaryDir removes the directory and its files when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestCustomIconBtn::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Pictures of the test's own, so that the check does not depend on the program's artwork.
    const QList<QPair<const char*, QColor>> lstPictures{
        {"add_normal.png", Qt::red}, {"add_active.png", Qt::green}, {"add_disabled.png", Qt::blue}};
    for (const auto& picture : lstPictures) {
        QImage image(24, 24, QImage::Format_ARGB32);
        image.fill(picture.second);
        QVERIFY(image.save(Picture(picture.first)));
    }
}

void TestCustomIconBtn::iconsByState_data()
{
    // The flags say whether a hover picture and a disabled picture are given and whether the
    // button is disabled before SetIcons. The expected list has one more entry than there are
    // steps.
    QTest::addColumn<bool>("bHover");
    QTest::addColumn<bool>("bDisabled");
    QTest::addColumn<bool>("bStartDisabled");
    QTest::addColumn<QStringList>("lstSteps");
    // The picture after SetIcons, then after each step.
    QTest::addColumn<QStringList>("lstShown");

    QTest::newRow("hover round trip") << true << true << false << QStringList{"enter", "leave"}
                                      << QStringList{"normal", "hover", "normal"};
    QTest::newRow("normal only keeps it when hovered")
        << false << false << false << QStringList{"enter", "leave"} << QStringList{"normal", "normal", "normal"};
    // Without a disabled picture, disabling a hovered button keeps the hover picture, leaving
    // keeps it too, and only enabling brings back normal.
    QTest::newRow("disabling a hovered button without disabled picture")
        << true << false << false << QStringList{"enter", "disable", "leave", "enable"}
        << QStringList{"normal", "hover", "hover", "hover", "normal"};
    // A button already disabled at SetIcons, with no disabled picture, shows no icon at all until
    // it is enabled.
    QTest::newRow("disabled at SetIcons without disabled picture")
        << true << false << true << QStringList{"enter", "leave", "enable"}
        << QStringList{"none", "none", "none", "normal"};
    // Enabling while the cursor is still over the button shows normal; hover appears only on the
    // next Enter.
    QTest::newRow("enabling while hovered shows normal, next entry hover")
        << true << true << true << QStringList{"enter", "enable", "leave", "enter"}
        << QStringList{"disabled", "disabled", "normal", "normal", "hover"};
    // A disabled picture appears at once when the button is disabled and stays through Leave and
    // Enter.
    QTest::newRow("disabled picture at once and kept")
        << true << true << false << QStringList{"enter", "disable", "leave", "enter"}
        << QStringList{"normal", "hover", "disabled", "disabled", "disabled"};
    // A font change is a change event that does not concern hover or enabled state, so the picture
    // stays as it is.
    QTest::newRow("other changes leave the picture")
        << true << true << false << QStringList{"enter", "font"} << QStringList{"normal", "hover", "hover"};
}

void TestCustomIconBtn::iconsByState()
{
    QFETCH(bool, bHover);
    QFETCH(bool, bDisabled);
    QFETCH(bool, bStartDisabled);
    QFETCH(QStringList, lstSteps);
    QFETCH(QStringList, lstShown);

    CustomIconBtn btn(nullptr);
    QVERIFY(btn.icon().isNull());
    // The enabled state is set before SetIcons because the first picture depends on it.
    btn.setEnabled(!bStartDisabled);
    // An empty path stands for "no picture" for that state.
    btn.SetIcons(Picture("add_normal.png"), bHover ? Picture("add_active.png") : QString(),
                 bDisabled ? Picture("add_disabled.png") : QString());

    // The first entry records the picture right after SetIcons, before any step.
    QStringList lstSeen{Shown(btn)};
    for (const QString& strStep : lstSteps) {
        if (strStep == QLatin1String("enter"))
            SendPlain(&btn, QEvent::Enter);
        else if (strStep == QLatin1String("leave"))
            SendPlain(&btn, QEvent::Leave);
        else if (strStep == QLatin1String("enable"))
            btn.setEnabled(true);
        else if (strStep == QLatin1String("disable"))
            btn.setEnabled(false);
        else
            btn.setFont(QFont(QStringLiteral("Serif"), 17));
        lstSeen.append(Shown(btn));
    }
    QCOMPARE(lstSeen, lstShown);
}

void TestCustomIconBtn::iconsRegisteredAt24()
{
    CustomIconBtn btn(nullptr);
    btn.SetIcons(Picture("add_normal.png"), Picture("add_active.png"), Picture("add_disabled.png"));
    // Each picture is registered at exactly 24×24, the size initTestCase saved.
    QCOMPARE(btn.icon().availableSizes(QIcon::Normal), QList<QSize>{QSize(24, 24)});
    SendPlain(&btn, QEvent::Enter);
    QCOMPARE(btn.icon().availableSizes(QIcon::Active), QList<QSize>{QSize(24, 24)});
    // The green centre pixel confirms that the Active entry comes from add_active.png.
    const QImage image = btn.icon().pixmap(QSize(24, 24), QIcon::Active).toImage();
    QCOMPARE(QColor(image.pixel(12, 12)), QColor(Qt::green));
}

void TestCustomIconBtn::faceItemKeepsItsRecord()
{
    QListWidget list;
    // The record lives on the heap so that it can be destroyed after the item is built.
    auto pInfo = std::make_unique<CFaceSnapLogInfo>();
    pInfo->m_lId = 4711;
    pInfo->m_tTime = 1700000000;
    pInfo->m_nKind = 2;
    pInfo->m_strCameraName = "Lobby 大门";
    pInfo->m_strFacePicName = "face.jpg";
    pInfo->m_baFacePic = QByteArray("\xff\xd8 face bytes", 14);
    pInfo->m_baScenePic = QByteArray("scene");
    pInfo->m_nFaceLeft = 10;
    pInfo->m_nFaceBottom = 9999;
    pInfo->m_lReserved2 = -5;

    // Passing the list as parent adds the item to it, and the list then owns and deletes the item.
    CustomListWidgetItem* pItem = new CustomListWidgetItem(&list, *pInfo);
    // The caller's record changes and goes away; the item keeps its own copy.
    pInfo->m_strCameraName = "changed";
    pInfo->m_baFacePic[0] = 'X';
    pInfo.reset();

    QCOMPARE(list.count(), 1);
    QCOMPARE(pItem->listWidget(), &list);
    // Both item classes report the base Type, so the tests tell them apart with dynamic_cast, not
    // type().
    QCOMPARE(pItem->type(), int(QListWidgetItem::Type));
    auto* pFound = dynamic_cast<CustomListWidgetItem*>(list.item(0));
    QVERIFY(pFound != nullptr);
    // QCOMPARE needs both sides of one type, so the LL suffix matches a long long field.
    QCOMPARE(pFound->m_info.m_lId, 4711LL);
    QCOMPARE(pFound->m_info.m_tTime, 1700000000);
    QCOMPARE(pFound->m_info.m_nKind, 2);
    QCOMPARE(pFound->m_info.m_strCameraName, std::string("Lobby 大门"));
    QCOMPARE(pFound->m_info.m_strFacePicName, std::string("face.jpg"));
    QCOMPARE(pFound->m_info.m_baFacePic, QByteArray("\xff\xd8 face bytes", 14));
    QCOMPARE(pFound->m_info.m_baScenePic, QByteArray("scene"));
    QCOMPARE(pFound->m_info.m_nFaceLeft, 10);
    QCOMPARE(pFound->m_info.m_nFaceBottom, 9999);
    QCOMPARE(pFound->m_info.m_lReserved2, -5LL);

    // A foreign item is told apart by the failed cast.
    list.addItem(QStringLiteral("plain"));
    QVERIFY(dynamic_cast<CustomListWidgetItem*>(list.item(1)) == nullptr);
    // A face item does not cast to the vehicle item class.
    QVERIFY(dynamic_cast<CustomVehicleListWidgetItem*>(list.item(0)) == nullptr);
}

void TestCustomIconBtn::vehicleItemKeepsItsRecord()
{
    QListWidget list;
    auto pInfo = std::make_unique<CVehicleRecordLogInfo>();
    pInfo->recordFlags = 3;
    // A channel value above 32 bits checks that the full 64-bit value survives the copy.
    pInfo->channelId = 0x100000002LL;
    pInfo->recordId = 99;
    pInfo->snapTime = 1700000100;
    pInfo->channelName = "Entrance";
    pInfo->plateNumber = "京A12345";
    pInfo->plateColor = 1;
    pInfo->speed = 42;
    pInfo->speedUnit = 1;
    pInfo->platePic = QByteArray("plate");
    pInfo->snapPic = QByteArray("snap");
    pInfo->conPic = QByteArray("con");

    CustomVehicleListWidgetItem* pItem = new CustomVehicleListWidgetItem(&list, *pInfo);
    pInfo->plateNumber = "changed";
    pInfo->snapPic[0] = 'X';
    pInfo.reset();

    QCOMPARE(list.count(), 1);
    QCOMPARE(pItem->type(), int(QListWidgetItem::Type));
    auto* pFound = dynamic_cast<CustomVehicleListWidgetItem*>(list.item(0));
    QVERIFY(pFound != nullptr);
    QCOMPARE(pFound->m_info.recordFlags, 3);
    QCOMPARE(pFound->m_info.channelId, 0x100000002LL);
    QCOMPARE(pFound->m_info.recordId, 99LL);
    QCOMPARE(pFound->m_info.snapTime, 1700000100);
    QCOMPARE(pFound->m_info.channelName, std::string("Entrance"));
    QCOMPARE(pFound->m_info.plateNumber, std::string("京A12345"));
    QCOMPARE(pFound->m_info.plateColor, 1);
    // The unsigned literal matches the unsigned type of speed, as QCOMPARE requires.
    QCOMPARE(pFound->m_info.speed, 42u);
    QCOMPARE(pFound->m_info.speedUnit, 1);
    QCOMPARE(pFound->m_info.platePic, QByteArray("plate"));
    QCOMPARE(pFound->m_info.snapPic, QByteArray("snap"));
    QCOMPARE(pFound->m_info.conPic, QByteArray("con"));
}

// The .moc include that follows is needed because the Q_OBJECT test class is declared in this
// source file.
TORVEL_TEST_MAIN(TestCustomIconBtn)
#include "tst_custom_icon_btn.moc"
