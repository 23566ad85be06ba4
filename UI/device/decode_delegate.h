#pragma once
// The row painter of the encoding-device table: the shared cell painter, a selected row keeping
// its status colour, and the four row buttons of the operation column, whose cell it reports to
// the view for hit testing.

#include "no_focus_delegate.h"

class DecodeManagerViewEx;

class DecodeDelegate : public NoFocusDelegate
{
    Q_OBJECT

public:
    // The column whose cells hold the row buttons.
    static const int kButtonColumn = 7;

    // nButtonColumn: the column of the row buttons in the list it paints.
    explicit DecodeDelegate(DecodeManagerViewEx* view, int nButtonColumn = kButtonColumn);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // the view whose rows this paints (not owned), and where the buttons go
    DecodeManagerViewEx* m_pView;
    int m_nButtonColumn;
};
