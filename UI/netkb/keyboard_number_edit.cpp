#include "keyboard_number_edit.h"

#include "custom_edit.h"
#include "pop_info.h"

int TakeKeyboardNumber(CustomEdit* pEdit, int nInitNo, const QList<int>& lstUsed, const QString& strEmpty,
                       const QString& strTaken)
{
    // OK takes the number as the end of editing leaves it, inside the range, whether or not
    // the field lost the focus first.
    pEdit->OnEditEnd();
    const QString strNumber = pEdit->text();
    if (strNumber.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, strEmpty, "", -1, ""));
        return -1;
    }
    const int nNumber = strNumber.toInt();
    if (nNumber != nInitNo && lstUsed.contains(nNumber)) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, strTaken, "", -1, ""));
        return -1;
    }
    return nNumber;
}
