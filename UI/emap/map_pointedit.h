#pragma once
// The hot-point editor: renames a hot point and chooses its colour; its channel is fixed when
// the point is placed and only shown here. The class also holds the e-map's colour vocabulary:
// the names of the colour indexes and the four colours the map items paint each one with.

#include "EmapBeans.h"
#include "dialogex.h"

class QComboBox;
class QColor;

namespace Ui {
class MapPointEdit;
}

class MapPointEdit : public DialogEx
{
    Q_OBJECT

public:
    // Colour indexes run from 0 to kColorCount - 1; any other index stands for 0.
    static const int kColorCount = 7;
    // A hot point's name holds 1 to 64 characters.
    static const int kMaxNameLength = 64;

    MapPointEdit(const CEmapPointBean& point, QWidget* parent = nullptr);
    ~MapPointEdit() override;

    // The translated name of a colour index.
    static QString GetColorName(int nIndex);
    // Fills a colour box with the seven colours, nColor chosen (none for an index outside them).
    static void FillColorBox(QComboBox* pBox, int nColor);
    // Pen and brush of an item in that colour: border and fill, and both when it is selected.
    static void GetItemColors(int nIndex, QColor& border, QColor& fill, QColor& selectedBorder, QColor& selectedFill);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    // the form
    Ui::MapPointEdit* ui;
    // the hot point as it came, with the name and colour the operator gives it
    CEmapPointBean m_oPoint;
};
