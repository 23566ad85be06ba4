#pragma once
// The table shared by the pages that control doors and alarm-host points by hand: one row per
// door or point of the device picked in a tree, with a check box, the names, the online status,
// the door or point state, and two per-row command buttons on online rows. Commands go out as
// one batch of full channel ids, and only their failures are told.

#include "DeviceBeans.h"
#include "SvcTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <list>

class CBatchTaskResult;
class DevicePanel;
class QAbstractButton;
class QObject;
class QPushButton;
class QTableWidget;

// How one door or point state reads in the state column: its text, its picture, and which of
// the two row buttons it hides (0 the first, 1 the second, -1 none).
struct CtrlPointLook
{
    QString strText;
    QString strIcon;
    int nHiddenButton = -1;
};

class CtrlPointTable
{
public:
    // The look of a state: the state that the first row button brings about reads strFirstText
    // with the "on" picture and hides that button, the second's reads strSecondText with the
    // "off" picture and hides the second; any other state reads "--" with both buttons.
    static CtrlPointLook LookOf(int nState, int nFirstState, const QString& strFirstText, int nSecondState,
                                const QString& strSecondText);

    enum Column { ColCheck = 0, ColName = 1, ColDevice = 2, ColStatus = 3, ColState = 4, ColOperation = 5 };

    // Six columns: the headers after "√" come translated from the page.
    static void SetupColumns(QTableWidget* pTable, const QStringList& lstHeaders);

    // The device picked in the tree (a device node) with its channels of one type; with no device
    // picked both stay empty. The two batch buttons are enabled when any channel came back.
    // Failures are not told: the table shows what came back.
    static void ReadPicked(DevicePanel* pPanel, int nChnType, unsigned int nMask, QAbstractButton* pFirst,
                           QAbstractButton* pSecond, CDeviceBean& dev, std::list<CChannelBean>& lstChn);

    // Empties the table, then gives each record that fnKeep accepts a row of its own, in list
    // order: its names and an unchecked mark at once, the rest filled by fnAdd (with a copy of
    // dev) when the row first comes into view of the table on screen.
    static void Rebuild(QTableWidget* pTable, const CDeviceBean& dev, const std::list<CChannelBean>& lstChn,
                        const std::function<bool(const CChannelBean&)>& fnKeep,
                        const std::function<void(int, const CDeviceBean&, const CChannelBean&)>& fnAdd);

    // Fills an existing row. Offline rows end after the status column; online rows get the
    // state and the two buttons (object names and tooltips given), the one the state makes
    // pointless hidden. The buttons are returned for the page to connect; null on offline rows.
    struct RowButtons
    {
        QPushButton* pFirst = nullptr;
        QPushButton* pSecond = nullptr;
    };
    static RowButtons AddRow(QTableWidget* pTable, int nRow, const CDeviceBean& dev, const CChannelBean& chn,
                             const CtrlPointLook& look, const QString& strFirstName, const QString& strFirstTip,
                             const QString& strSecondName, const QString& strSecondTip);

    // The ids a row's own command is for: the channel of the row whose operation cell holds the
    // sender. False when the sender is no row button or its row has no name item, logged under the
    // page's source file (a row not found at the level given).
    static bool RowCommandIds(QTableWidget* pTable, QObject* pSender, const char* pszFile, int nMissingRowLevel,
                              std::list<qint64>& lstId);
    // The ids a batch command is for: the checked rows'. False for a table without rows, where
    // there is nothing to act on and nothing to say.
    static bool CheckedCommandIds(const QTableWidget* pTable, std::list<qint64>& lstId);
    // The channel ids of the checked rows, top to bottom.
    static std::list<qint64> CheckedIds(const QTableWidget* pTable);
    static bool IsAllChecked(const QTableWidget* pTable);
    static void SetAllChecked(QTableWidget* pTable, bool bChecked);

    // Sends one command for the ids: none shows strNoneText; a refused call shows its error
    // text; a handled one shows only the count of failed entries, when there are any.
    static void Send(const std::list<qint64>& lstId, const QString& strNoneText,
                     const std::function<int(std::list<CBatchTaskResult>&)>& fnCommand);
};
