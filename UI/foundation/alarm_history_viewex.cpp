/*
 * Each press on a header section turns the sort indicator off again, whatever the base did.
 */
#include "alarm_history_viewex.h"

#include <QHeaderView>

AlarmHistoryViewEx::AlarmHistoryViewEx(QWidget* parent) : TableViewEx(parent)
{
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this, &AlarmHistoryViewEx::onHeaderClicked);
}

void AlarmHistoryViewEx::onHeaderClicked(int section)
{
    Q_UNUSED(section);
    horizontalHeader()->setSortIndicatorShown(false);
}
