#include "wall_addwallbtn.h"
#include "ui_wall_addwallbtn.h"

#include "my_messag_box.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>

namespace {

// The widest a caption grows before the name is elided: wide enough for a usual wall name, so
// that several walls still share the bar.
const int kCaptionWidth = 180;

const char* const kOtherWallStyle = "QPushButton{background-color: #263040; color:#93a0b1;} "
                                    "QFrame{background-color: #263040;}";

} // namespace

WallAddWallBtn::WallAddWallBtn(const CVideoWallInfo& wall, bool bEditable, QWidget* parent)
    : QWidget(parent), ui(new Ui::WallAddWallBtn), m_oWall(wall), m_pActEdit(nullptr), m_pActDel(nullptr),
      m_pMenu(nullptr)
{
    ui->setupUi(this);
    UpdateCaption();
    ui->frame->setObjectName(QStringLiteral("FrameWallAddWallBtn"));
    ui->btnText->setObjectName(QStringLiteral("btnWallOperategrond2"));
    ui->btnWall->setObjectName(QStringLiteral("btnWallOperategrond1"));
    setStyleSheet(QString::fromLatin1(kOtherWallStyle));

    m_pActEdit = new QAction(tr("Edit"), this);
    connect(m_pActEdit, &QAction::triggered, this, &WallAddWallBtn::onEditWall);
    m_pActDel = new QAction(tr("Delete"), this);
    connect(m_pActDel, &QAction::triggered, this, &WallAddWallBtn::onDelWall);
    if (bEditable) {
        m_pMenu = new QMenu(this);
        m_pMenu->setObjectName(QStringLiteral("WallChangeMenu"));
        m_pMenu->addAction(m_pActEdit);
        m_pMenu->addAction(m_pActDel);
        ui->btnWall->setMenu(m_pMenu);
    } else {
        ui->btnWall->hide();
    }
}

WallAddWallBtn::~WallAddWallBtn()
{
    delete ui;
}

void WallAddWallBtn::AdjustSize()
{
    adjustSize();
}

void WallAddWallBtn::SetEditVisible(bool bVisible)
{
    m_pActEdit->setVisible(bVisible);
}

void WallAddWallBtn::onEditWall()
{
    emit sig_EditWall(m_oWall.m_lWallId);
}

void WallAddWallBtn::onDelWall()
{
    if (MyMessagBox::ShowMsg(MyMessagBox::KindYesNo,
                             tr("Deleting the video wall may affect existing services. Continue?")) != 1)
        return;
    emit sig_DelWall(m_oWall.m_lWallId);
}

void WallAddWallBtn::OnEditWallInfo(CVideoWallInfo wall)
{
    m_oWall = wall;
    UpdateCaption();
}

void WallAddWallBtn::on_btnText_clicked()
{
    emit sig_SelWall(m_oWall);
}

void WallAddWallBtn::UpdateCaption()
{
    const QString strName = QString::fromStdString(m_oWall.m_strName);
    // Elided to a set width in the font the caption is painted in, not to the button's width
    // of the moment: before the first layout that is a new widget's 100 pixels, and afterwards
    // the width of the last, perhaps shortened, caption.
    ui->btnText->ensurePolished();
    const QFontMetrics metrics = ui->btnText->fontMetrics();
    ui->btnText->setText(metrics.elidedText(strName, Qt::ElideRight, kCaptionWidth));
    ui->btnText->setToolTip(strName);
}
