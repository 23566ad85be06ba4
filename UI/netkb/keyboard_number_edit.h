#pragma once
// What the two "Edit Item" dialogs of the keyboard lists test before OK takes a number. The
// texts come from each dialog, in its own words.

#include <QList>

class CustomEdit;
class QString;

// Ends the editing of the number field (which brings it inside its range) and returns its
// number; -1 after showing strEmpty when the field is empty, or strTaken when the number is
// another entry's (one of lstUsed other than nInitNo, the edited entry's own).
int TakeKeyboardNumber(CustomEdit* pEdit, int nInitNo, const QList<int>& lstUsed, const QString& strEmpty,
                       const QString& strTaken);
