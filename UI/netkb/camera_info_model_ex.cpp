/*
 * Supplies the camera list's columns over a list the panel owns. KeyboardNumberModel handles rows
 * and checks through EntryCount and NumberAt, while this class answers the display role of each
 * column. It also edits the panel's list in place when the view swaps rows or the panel removes
 * numbers.
 */
#include "camera_info_model_ex.h"

#include "ServiceManager.h"

#include <algorithm>

CameraInfoModelEx::CameraInfoModelEx(QTableView* view, QList<CNetKBCameraInfo>* cameras, QObject* parent)
    : KeyboardNumberModel(view, parent), m_pCameras(cameras)
{
    // The first header belongs to the check column, whose check state the base model answers from
    // the checked numbers.
    m_lstHeader << QStringLiteral("√") << tr("Keyboard No.") << tr("Name") << tr("Stream Type");
    m_mapStream.insert(0, tr("Main Stream"));
    m_mapStream.insert(1, tr("Sub Stream"));
    m_mapStream.insert(2, tr("Third Stream"));
}

int CameraInfoModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant CameraInfoModelEx::data(const QModelIndex& index, int role) const
{
    // Every role but display, and any row past the end of the list, goes to the base model, which
    // also answers the check state of column 0.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_pCameras->size())
        return KeyboardNumberModel::data(index, role);
    const CNetKBCameraInfo& info = m_pCameras->at(index.row());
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
        // A stream type that is not in the map shows as an empty string.
        return m_mapStream.value(info.nStreamType);
    default:
        return QString();
    }
}

int CameraInfoModelEx::EntryCount() const
{
    return m_pCameras->size();
}

int CameraInfoModelEx::NumberAt(int nPos) const
{
    return m_pCameras->at(nPos).nKeyboardNo;
}

void CameraInfoModelEx::SwapEntries(int a, int b)
{
    m_pCameras->swapItemsAt(a, b);
}

void CameraInfoModelEx::RemoveNumber(int nNumber)
{
    // Erase-remove drops every entry carrying this number, so duplicates all go at once; a number
    // that is not in the list leaves it unchanged.
    m_pCameras->erase(std::remove_if(m_pCameras->begin(), m_pCameras->end(),
                                     [nNumber](const CNetKBCameraInfo& info) { return info.nKeyboardNo == nNumber; }),
                      m_pCameras->end());
}
