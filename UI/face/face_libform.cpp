#include "face_libform.h"

#include "svc_access.h"

FaceLibForm::FaceLibForm(QWidget* pParent) : QWidget(pParent) {}

QString FaceLibForm::GetGenderText(bool bMale)
{
    return bMale ? tr("Male") : tr("Female");
}

QString FaceLibForm::GetLibTypeText(int nType)
{
    switch (nType) {
    case 0:
        return tr("Blacklist");
    case 1:
        return tr("Whitelist");
    default:
        UI_LOG(3, QStringLiteral("Invalid face type [%1]").arg(nType));
        return QString();
    }
}

QString FaceLibForm::GetIdTypeText(int nType)
{
    switch (nType) {
    case 0:
        return tr("ID");
    case 1:
        return tr("Passport");
    case 2:
        return tr("Driver's License");
    case 3:
        return tr("Other");
    default:
        UI_LOG(3, QStringLiteral("Invalid ID type [%1]").arg(nType));
        return tr("Other");
    }
}
