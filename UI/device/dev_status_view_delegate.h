#pragma once
// Paints every cell of the device-status table: the row colour with a bottom line, the fold
// sign and indent of the names, and the online, recording and disk states with their icons.

#include <QStyledItemDelegate>

class DevStatusViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit DevStatusViewDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // What a recording or disk cell shows for its value: the text and the icon (empty for none).
    static void StateLook(const QString& strValue, QString& strText, QString& strIcon);
};
