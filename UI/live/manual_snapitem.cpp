/*
 * One thumbnail cell of the manual snapshot grid, holding a picture file and a JPEG copy written
 * beside it when the cell is built. SetPicFormat switches the current path between the two files.
 * SavePic, the save button and the copy button act on that path, handing the remark to the service
 * first when JPEG is chosen. Files saved where they already lie are recorded in m_lstKept, and
 * DeleteOriginalImage removes both files except those. A folder chooser installed through
 * SetFolderChooser replaces the directory dialog for every item.
 */
#include "manual_snapitem.h"
#include "svc_access.h"
#include "ui_manual_snapitem.h"

#include "pop_info.h"

#include "ConfigBeans.h"
#include "ServiceManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QThread>

#include <algorithm>

namespace {

ManualSnapItem::FolderChooser& Chooser()
{
    // Empty until SetFolderChooser sets it; one instance is shared by every item.
    static ManualSnapItem::FolderChooser s_chooser;
    return s_chooser;
}

QString Canonical(const QString& strPath)
{
    // canonicalFilePath resolves links and ".." parts and returns an empty string for a file that
    // does not exist.
    return QFileInfo(strPath).canonicalFilePath();
}

bool SameContents(const QString& strA, const QString& strB)
{
    QFile a(strA);
    QFile b(strB);
    // Different sizes rule out equal contents without reading; a file that cannot be opened counts
    // as different.
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    return a.readAll() == b.readAll();
}

} // namespace

// The format starts as JPEG (1) until the dialog calls SetPicFormat.
ManualSnapItem::ManualSnapItem(QString strPath, QWidget* parent)
    : QWidget(parent), m_pCheckBox(nullptr), ui(new Ui::ManualSnapItem), m_nFormat(1)
{
    ui->setupUi(this);
    // The slots were connected by name; the new names carry the style sheet's looks.
    ui->frame->setObjectName(QStringLiteral("FrameImageItem"));
    ui->btncopy->setObjectName(QStringLiteral("SnapCopy"));
    ui->btnsave->setObjectName(QStringLiteral("SnapSave"));

    m_pCheckBox = new QCheckBox(this);
    m_pCheckBox->move(30, 30);
    m_pCheckBox->setStyleSheet(QStringLiteral("QCheckBox::indicator{subcontrol-position: left top}"));
    m_pCheckBox->setChecked(false);

    const QImage img(strPath);
    // An unreadable picture leaves the thumbnail empty and gets no JPEG copy.
    if (!img.isNull())
        ui->labelpic->setPixmap(
            QPixmap::fromImage(img.scaled(152, 120, Qt::IgnoreAspectRatio, Qt::FastTransformation)));

    QFont font = ui->label->font();
    font.setPointSize(10);
    font.setWeight(75);
    ui->label->setFont(font);

    m_strSnapPath = strPath;
    m_strCurPath = QDir::toNativeSeparators(strPath);

    // The JPEG copy lies beside the picture, under the same name.
    const QString strNative = QDir::toNativeSeparators(m_strSnapPath);
    const int nDot = strNative.lastIndexOf(QLatin1Char('.'));
    // Example: "D:\s\cam\a.bmp" gives "D:\s\cam\a.jpg"; a path without a dot gets ".jpg" appended.
    m_strJpegPath = nDot >= 0 ? strNative.left(nDot + 1) + QStringLiteral("jpg") : strNative + QStringLiteral(".jpg");
    // A picture that already is a .jpg yields the same path, so nothing is written; otherwise the
    // copy is saved at quality 100, its format taken from the suffix.
    if (!img.isNull() && m_strJpegPath != m_strCurPath)
        img.save(m_strJpegPath, nullptr, 100);

    const QChar sep = QDir::separator();
    const int nSep = m_strCurPath.lastIndexOf(sep);
    // The last four characters are taken for the extension. Example: "D:\s\cam\a.bmp" has its last
    // separator at 8 and length 14, giving mid(9, 1) = "a".
    ui->labelpicname->setText(m_strCurPath.mid(nSep + 1, m_strCurPath.length() - nSep - 5));
    // The label shows the folder above the picture's folder: "D:\s\cam\a.bmp" gives "s". With no
    // separator, std::max turns -1 into 0 and the text is empty.
    const QString strFolder = m_strCurPath.left(std::max(0, nSep));
    const QString strParent = strFolder.left(std::max(0, strFolder.lastIndexOf(sep)));
    ui->label->setText(strParent.mid(strParent.lastIndexOf(sep) + 1));

    connect(m_pCheckBox, &QCheckBox::stateChanged, this, &ManualSnapItem::CheckedChanged);
}

ManualSnapItem::~ManualSnapItem()
{
    delete ui;
}

void ManualSnapItem::SetFolderChooser(const FolderChooser& chooser)
{
    Chooser() = chooser;
}

QString ManualSnapItem::ChooseSaveFolder(QWidget* parent)
{
    CSnapshotParam param;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_SNAPSHOT, param);
    const QString strStart = QString::fromUtf8(param.m_strSavePath.c_str());
    if (Chooser())
        return Chooser()(parent, strStart);
    return QFileDialog::getExistingDirectory(parent, tr("Save"), strStart, QFileDialog::ShowDirsOnly);
}

bool ManualSnapItem::IsChecked() const
{
    return m_pCheckBox->isChecked();
}

void ManualSnapItem::SetChecked(bool bChecked)
{
    m_pCheckBox->setChecked(bChecked);
}

bool ManualSnapItem::SavePic(QString strFolder)
{
    const QFileInfo folder(strFolder);
    if (!folder.exists() || !folder.isDir()) {
        UI_LOG(4, QStringLiteral("File [%1] not exist").arg(strFolder));
        return false;
    }
    // Only JPEG gets the remark, handed to the service with the current file before it is copied.
    if (!m_strRemark.isEmpty() && m_nFormat == 1)
        CServiceManager::GetInstance()->SetImageMarks(m_strRemark.toLocal8Bit().toStdString(),
                                                      m_strCurPath.toLocal8Bit().toStdString());
    const QString strTarget = folder.absoluteFilePath() + QDir::separator() + QFileInfo(m_strCurPath).fileName();

    // Saved where it already lies: it is the saved file now, and closing the dialog keeps it.
    const QString strCur = Canonical(m_strCurPath);
    // A missing current file gives an empty canonical path, so the check is skipped; otherwise a
    // missing target (also empty) would match.
    if (!strCur.isEmpty() && Canonical(strTarget) == strCur) {
        if (!m_lstKept.contains(strCur))
            m_lstKept.append(strCur);
        return true;
    }
    // An existing target is never overwritten; one that holds this very picture already is saved.
    if (QFileInfo::exists(strTarget))
        return SameContents(m_strCurPath, strTarget);
    return QFile::copy(m_strCurPath, strTarget);
}

void ManualSnapItem::SetPicFormat(int nFormat)
{
    m_nFormat = nFormat;
    // 1 selects the JPEG copy; any other value selects the original file.
    m_strCurPath = nFormat == 1 ? m_strJpegPath : m_strSnapPath;
}

void ManualSnapItem::SetPicMarks(QString strRemark)
{
    m_strRemark = strRemark;
}

void ManualSnapItem::DeleteOriginalImage()
{
    // For a .jpg original both paths are the same; the second pass finds the file gone and skips
    // it.
    for (const QString& strPath : {m_strJpegPath, m_strSnapPath}) {
        if (!QFileInfo::exists(strPath) || m_lstKept.contains(Canonical(strPath)))
            continue;
        QFile::remove(strPath);
    }
}

void ManualSnapItem::on_btnsave_clicked()
{
    const QString strFolder = ChooseSaveFolder(this);
    if (strFolder.isEmpty())
        return;
    if (!SavePic(strFolder))
        PopInfo::GetInstance()->ShowMsg(
            PopMsg(0, tr("Failed to save the picture %1.").arg(QFileInfo(m_strCurPath).fileName()), std::string(), -1,
                   std::string()));
}

void ManualSnapItem::on_btncopy_clicked()
{
    // The same remark handling as SavePic, applied before the picture is read for the clipboard.
    if (!m_strRemark.isEmpty() && m_nFormat == 1)
        CServiceManager::GetInstance()->SetImageMarks(m_strRemark.toLocal8Bit().toStdString(),
                                                      m_strCurPath.toLocal8Bit().toStdString());
    QApplication::clipboard()->setImage(QImage(m_strCurPath), QClipboard::Clipboard);
}

void ManualSnapItem::CheckedChanged(int nState)
{
    if (nState == Qt::Checked)
        ui->frame->setStyleSheet(QStringLiteral("QFrame#FrameImageItem{border: 1px solid #FF9933;}"));
    else
        ui->frame->setStyleSheet(
            QStringLiteral("QFrame#FrameImage{border: 1px solid #CCCCCC;}QFrame#FrameImage::hover{border: 1px solid "
                           "#FF9933;}"));
    // The dialog's CheckSelectAll receives this state.
    emit Checked_Changed(nState);
}
