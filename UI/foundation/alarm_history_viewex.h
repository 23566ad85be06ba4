#pragma once
// The table view of the message history: a TableViewEx that never shows a sort
// indicator.

#include "tableviewex.h"

class AlarmHistoryViewEx : public TableViewEx
{
    Q_OBJECT

public:
    explicit AlarmHistoryViewEx(QWidget* parent = nullptr);

public slots:
    // Hides the header's sort indicator (runs after the base's handling of the same press).
    void onHeaderClicked(int section);
};
