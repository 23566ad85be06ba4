/*
 * Adds nothing to the base export: its columns and record type are the base's.
 */
#include "face_exportwrecordthread.h"

ExportWRecordThread::ExportWRecordThread(const QString& strPath, int nCount) : FaceRecordExportThread(strPath, nCount)
{
}
