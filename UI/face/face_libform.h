#pragma once
// The library member page of face recognition. Its vocabulary (gender, library type, ID type)
// serves every face page and export, so it is reachable without a page.

#include <QString>
#include <QWidget>

class FaceLibForm : public QWidget
{
    Q_OBJECT

public:
    explicit FaceLibForm(QWidget* pParent = nullptr);

    // The words of the coded fields; any thread that may translate can call them.
    static QString GetGenderText(bool bMale);
    static QString GetLibTypeText(int nType);
    static QString GetIdTypeText(int nType);
};
