#pragma once
// A list item of the live face-monitoring list that carries its whole face snapshot record, so
// that a click on the item gives the record back.

#include "RecognitionBeans.h"

#include <QListWidgetItem>

class CustomListWidgetItem : public QListWidgetItem
{
public:
    // Adds the item to view (which owns it) with its own copy of info.
    CustomListWidgetItem(QListWidget* view, const CFaceSnapLogInfo& info);

    CFaceSnapLogInfo m_info;
};
