#pragma once
// The map editor: adds or edits a map, a root map or a hot zone (a map placed on another map).
// The operator names it, picks its picture from the stored pictures and, for a hot zone, the
// colour its outline is drawn in on the parent map. A record with id -1 is added, any other
// is changed; the opener learns of the result from the service's change event.

#include "EmapBeans.h"
#include "dialogex.h"

namespace Ui {
class MapZoneEdit;
}

class MapZoneEdit : public DialogEx
{
    Q_OBJECT

public:
    MapZoneEdit(const CEmapPointBean& element, QWidget* parent = nullptr);
    ~MapZoneEdit() override;

private slots:
    void on_okBtn_clicked();
    void on_cancleBtn_clicked();

private:
    // the form
    Ui::MapZoneEdit* ui;
    // true for a new element (id -1), which OK adds; false for a stored one, which OK changes
    bool m_bAddMode;
    // the element as it came, with the name, picture and colour the operator gives it
    CEmapPointBean m_oElement;
};
