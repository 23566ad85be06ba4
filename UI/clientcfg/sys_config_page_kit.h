#pragma once
// What the client-configuration pages share: their messages, the restore-defaults question,
// the folder chooser and the lists that carry stored values as item data.

#include <QString>

class QComboBox;
class QWidget;

namespace SysConfigKit {

// Texts of the records the dialog calls client configurations or system configurations.
enum TextSet { ClientTexts, SystemTexts };

void ShowInfo(const QString& strText);
// A failure with the text of the service's error code after it.
void ShowFailure(const QString& strText, int nCode);
// "Failed to save …" of the text set, with the code's text.
void ShowSaveFailure(TextSet eTexts, int nCode);
void ShowSaveSuccess(TextSet eTexts);

// Asks whether to restore the defaults of record nId and, on Yes, has the service restore them.
// Returns true when the defaults are stored; a failed reset has been reported.
bool AskAndReset(int nId, TextSet eTexts);

// Lets the operator choose a folder, starting at strStart. Returns the folder as shown and stored
// (with one trailing "/"), or an empty text when the chooser was cancelled or the folder's path is
// too long for the record (reported).
QString ChooseFolder(QWidget* pParent, const QString& strCaption, const QString& strStart);

// Makes current the item carrying nValue as item data; none when no item carries it.
void SelectByData(QComboBox* pCombo, int nValue);
// The current item's data, or nKept when no item is current: a stored value the list does not
// offer survives a save of the page.
int DataOrKept(const QComboBox* pCombo, int nKept);

} // namespace SysConfigKit
