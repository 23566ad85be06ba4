/*
 * Joins four IpPartLineEdit children of the generated form into one dotted address. SetIp fills
 * the parts only from a complete address. GetIp reads them back with empty parts as zero,
 * JoinedParts leaves them as typed, and the check methods parse the part texts directly. Each
 * part's textChanged and textEdited feed slots that re-emit the whole address. The form object is
 * owned here and deleted in the destructor.
 */
#include "ip_address.h"

#include "CommonUtil.h"
#include "ui_ip_address.h"

#include <QHostAddress>
#include <QRegExpValidator>

IpAddress::IpAddress(QWidget* parent) : QWidget(parent), m_pUi(new Ui::IpAddress)
{
    m_pUi->setupUi(this);
    // Parts A to D hold the first to the last octet.
    IpPartLineEdit* const aParts[] = {m_pUi->oPartA, m_pUi->oPartB, m_pUi->oPartC, m_pUi->oPartD};
    for (IpPartLineEdit* pPart : aParts) {
        // The style sheet looks the parts and the frame up by these names.
        pPart->setObjectName(QStringLiteral("CustomEdit"));
        pPart->setPlaceholderText(QStringLiteral("0"));
        connect(pPart, &QLineEdit::textChanged, this, &IpAddress::OnTextChanged);
        connect(pPart, &QLineEdit::textEdited, this, &IpAddress::OnTextEdited);
    }
    m_pUi->frame->setObjectName(QStringLiteral("IPEdit"));
}

IpAddress::~IpAddress()
{
    delete m_pUi;
}

void IpAddress::SetIp(const QString& ip)
{
    QRegExpValidator oValidator(
        QRegExp(QStringLiteral("((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)"),
                Qt::CaseSensitive, QRegExp::RegExp));
    QString strIp = ip;
    int nPos = 0;
    QStringList lstParts = {QString(), QString(), QString(), QString()};
    if (oValidator.validate(strIp, nPos) == QValidator::Acceptable)
        lstParts = ip.split(QLatin1Char('.'), Qt::KeepEmptyParts);

    m_pUi->oPartA->setText(lstParts.value(0));
    m_pUi->oPartB->setText(lstParts.value(1));
    m_pUi->oPartC->setText(lstParts.value(2));
    m_pUi->oPartD->setText(lstParts.value(3));
}

QString IpAddress::GetIp() const
{
    auto orZero = [](const QString& str) { return str.isEmpty() ? QStringLiteral("0") : str; };
    return QStringLiteral("%1.%2.%3.%4")
        .arg(orZero(m_pUi->oPartA->text()), orZero(m_pUi->oPartB->text()), orZero(m_pUi->oPartC->text()),
             orZero(m_pUi->oPartD->text()));
}

quint32 IpAddress::GetIpValue() const
{
    return static_cast<quint32>(CCommonUtil::ToULongIp(GetIp().toUtf8().toStdString()) & 0xFFFFFFFFUL);
}

void IpAddress::SetSection(const QString& text, int index)
{
    IpPartLineEdit* const aParts[] = {m_pUi->oPartA, m_pUi->oPartB, m_pUi->oPartC, m_pUi->oPartD};
    // An index outside 0 to 3 is ignored.
    if (index < 0 || index > 3)
        return;
    aParts[index]->setText(text);
}

void IpAddress::Clear()
{
    m_pUi->oPartA->clear();
    m_pUi->oPartB->clear();
    m_pUi->oPartC->clear();
    m_pUi->oPartD->clear();
}

void IpAddress::setEnabled(bool bEnable)
{
    m_pUi->oPartA->setEnabled(bEnable);
    m_pUi->oPartB->setEnabled(bEnable);
    m_pUi->oPartC->setEnabled(bEnable);
    m_pUi->oPartD->setEnabled(bEnable);
    // Each part is set explicitly as well as the widget itself.
    QWidget::setEnabled(bEnable);
}

bool IpAddress::IsValidHostIp() const
{
    const int nFirst = m_pUi->oPartA->text().toInt();
    if (nFirst == 0 || nFirst > 223 || nFirst == 127)
        return false;
    const int nLast = m_pUi->oPartD->text().toInt();
    return nLast != 0 && nLast != 255;
}

bool IpAddress::IsValidMask() const
{
    // Part A ends up in the top byte; empty parts read as 0.
    quint32 nMask = m_pUi->oPartA->text().toUInt();
    nMask = (nMask << 8) | m_pUi->oPartB->text().toUInt();
    nMask = (nMask << 8) | m_pUi->oPartC->text().toUInt();
    nMask = (nMask << 8) | m_pUi->oPartD->text().toUInt();
    // A mask is a run of one-bits followed only by zero-bits.
    while (nMask != 0) {
        if ((nMask & 0x80000000U) == 0)
            return false;
        nMask <<= 1;
    }
    return true;
}

std::string IpAddress::IpToString(quint32 ip)
{
    // QHostAddress takes the first octet from the most significant byte of the value.
    return QHostAddress(ip).toString().toUtf8().toStdString();
}

QString IpAddress::JoinedParts() const
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(m_pUi->oPartA->text(), m_pUi->oPartB->text(), m_pUi->oPartC->text(), m_pUi->oPartD->text());
}

void IpAddress::OnTextChanged(const QString& /*text*/)
{
    // textChanged also fires for text set by SetIp, SetSection or Clear, so these signals come
    // from code as well as from typing; textedited comes only from typing.
    emit textchanged(JoinedParts());
    emit text_changed(m_pUi->oPartA->text(), m_pUi->oPartB->text(), m_pUi->oPartC->text(), m_pUi->oPartD->text());
}

void IpAddress::OnTextEdited(const QString& /*text*/)
{
    emit textedited(JoinedParts());
}
