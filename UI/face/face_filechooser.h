#pragma once
// The one way the face pages ask the operator for a file, to open or to save. Tests put their
// own chooser in place of the file dialog.

#include <QString>

#include <functional>

class QWidget;

class FaceFileChooser
{
public:
    enum Purpose { Open, Save };
    // (parent, purpose, title, suggested file, filter) -> the chosen path; empty when cancelled.
    using Chooser = std::function<QString(QWidget*, Purpose, const QString&, const QString&, const QString&)>;

    // An empty chooser restores the file dialogs.
    static void SetFileChooser(const Chooser& chooser);
    static QString Choose(QWidget* pParent, Purpose purpose, const QString& strTitle, const QString& strFile,
                          const QString& strFilter);
};
