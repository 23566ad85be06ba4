/*
 * Routes every file prompt through one process-wide chooser, falling back to the Qt open or save
 * dialog when none is set.
 */
#include "face_filechooser.h"

#include <QFileDialog>

namespace {

FaceFileChooser::Chooser& CurrentChooser()
{
    // Created on first use, shared by every caller, and empty until SetFileChooser sets it.
    static FaceFileChooser::Chooser chooser;
    return chooser;
}

} // namespace

void FaceFileChooser::SetFileChooser(const Chooser& chooser)
{
    CurrentChooser() = chooser;
}

QString FaceFileChooser::Choose(QWidget* pParent, Purpose purpose, const QString& strTitle, const QString& strFile,
                                const QString& strFilter)
{
    // An empty std::function tests false, so clearing the chooser brings back the dialogs.
    if (CurrentChooser())
        return CurrentChooser()(pParent, purpose, strTitle, strFile, strFilter);
    if (purpose == Save)
        return QFileDialog::getSaveFileName(pParent, strTitle, strFile, strFilter);
    return QFileDialog::getOpenFileName(pParent, strTitle, strFile, strFilter);
}
