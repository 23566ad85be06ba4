/*
 * Formats and parses the "number[name]" texts of the linkage rows' resource boxes, and refills
 * such a box from a resource list while keeping its current choice.
 */
#include "link_number_name.h"

#include <QComboBox>

QString FormatNumberName(const QString& strNumber, const QString& strName)
{
    return QStringLiteral("%1[%2]").arg(strNumber, strName);
}

bool ParseNumberName(const QString& strText, QString& strNumber, QString& strName)
{
    strNumber.clear();
    strName.clear();
    const int nOpen = strText.indexOf(QLatin1Char('['));
    if (nOpen < 0)
        return false;
    strNumber = strText.left(nOpen);
    const int nClose = strText.lastIndexOf(QLatin1Char(']'));
    // With no "]" after the "[", the name runs to the end: "3[Gate" gives 3 and Gate.
    strName = nClose > nOpen ? strText.mid(nOpen + 1, nClose - nOpen - 1) : strText.mid(nOpen + 1);
    return true;
}

void FillResourceBox(QComboBox* pBox, const std::list<CResourceBean>& lstRes)
{
    const QString strKept = pBox->currentText();
    QString strKeptNumber;
    QString strKeptName;
    const bool bKept = ParseNumberName(strKept, strKeptNumber, strKeptName);

    pBox->clear();
    pBox->addItem(QStringLiteral(" "), -1);
    int nCurrent = 0;
    for (const CResourceBean& res : lstRes) {
        const QString strNumber = QString::number(res.m_lResId);
        pBox->addItem(FormatNumberName(strNumber, QString::fromUtf8(res.m_strResName.c_str())));
        // Only the first entry with the kept number is chosen. nCurrent 0 means nothing found yet;
        // the blank entry holds index 0, so a match is always 1 or more.
        if (bKept && nCurrent == 0 && strNumber == strKeptNumber)
            nCurrent = pBox->count() - 1;
    }
    // A kept text whose number the list lacks is appended verbatim, e.g. "7[Door]" stays current
    // when the device now lists only preset 3.
    if (bKept && nCurrent == 0) {
        pBox->addItem(strKept);
        nCurrent = pBox->count() - 1;
    }
    pBox->setCurrentIndex(nCurrent);
}
