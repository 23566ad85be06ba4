#include "camera_info_model_ex.h"

#include "ServiceManager.h"

#include <QTableView>

CameraInfoModelEx::CameraInfoModelEx(QTableView* view, QList<CNetKBCameraInfo>* cameras, QObject* parent)
    : ModelEx(view, parent), m_pCameras(cameras)
{
    m_lstHeader << QStringLiteral("√") << tr("Keyboard No.") << tr("Name") << tr("Stream Type");
    connect(this, &ModelEx::changePos, this, &CameraInfoModelEx::OnChangePos, Qt::DirectConnection);
    m_mapStream.insert(0, tr("Main Stream"));
    m_mapStream.insert(1, tr("Sub Stream"));
    m_mapStream.insert(2, tr("Third Stream"));
}

int CameraInfoModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pCameras->size();
}

int CameraInfoModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant CameraInfoModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_pCameras->size())
        return QVariant();
    const CNetKBCameraInfo& info = m_pCameras->at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColNumber:
            return info.nKeyboardNo;
        case ColName: {
            // Asked each time: a renamed camera shows its new name at the next paint.
            CCameraBean camera;
            CServiceManager::GetInstance()->GroupGetCamera(info.llCameraId, camera);
            return QString::fromStdString(camera.m_strName);
        }
        case ColStream:
            return m_mapStream.value(info.nStreamType);
        default:
            return QString();
        }
    case Qt::CheckStateRole:
        if (index.column() != ColCheck)
            return QVariant();
        return m_lstChecked.contains(info.nKeyboardNo) ? Qt::Checked : Qt::Unchecked;
    default:
        return ModelEx::data(index, role);
    }
}

bool CameraInfoModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_pCameras->size())
        return false;
    if (role != Qt::CheckStateRole || index.column() != ColCheck)
        return true;
    const int nNumber = m_pCameras->at(index.row()).nKeyboardNo;
    const int nState = value.toInt();
    if (nState == Qt::Unchecked) {
        m_lstChecked.removeOne(nNumber);
        NotifyCheckChanged(index);
    } else if (nState == Qt::Checked) {
        // A number is held once, so that one ticked row never counts as two for Edit.
        if (!m_lstChecked.contains(nNumber))
            m_lstChecked.append(nNumber);
        NotifyCheckChanged(index);
    }
    return true;
}

void CameraInfoModelEx::ToggleCheckAll()
{
    const bool bAllChecked = m_lstChecked.size() == m_pCameras->size();
    m_lstChecked.clear();
    if (!bAllChecked) {
        for (int row = 0; row < m_pCameras->size(); ++row) {
            if (m_pView == nullptr || !m_pView->isRowHidden(row))
                m_lstChecked.append(m_pCameras->at(row).nKeyboardNo);
        }
    }
    Refresh();
}

void CameraInfoModelEx::OnChangePos(int a, int b)
{
    m_pCameras->swapItemsAt(a, b);
}
