#pragma once
// A translation for the life of the object: the texts given, each under the context the text
// extractor files it in, and nothing else. Installed on construction and removed on destruction,
// like a language chosen at the log-in. A text looked up under any other context stays English,
// which is how a text shown under the wrong context shows to the operator.

#include <QCoreApplication>
#include <QHash>
#include <QPair>
#include <QString>
#include <QTranslator>

#include <initializer_list>

namespace testsupport {

class TextTranslator : public QTranslator
{
public:
    struct Entry
    {
        const char* pszContext;
        const char* pszSource;
        QString strTranslation;
    };

    TextTranslator(std::initializer_list<Entry> lstEntry)
    {
        for (const Entry& entry : lstEntry)
            m_hash.insert(qMakePair(QByteArray(entry.pszContext), QByteArray(entry.pszSource)), entry.strTranslation);
        QCoreApplication::installTranslator(this);
    }
    ~TextTranslator() override { QCoreApplication::removeTranslator(this); }
    TextTranslator(const TextTranslator&) = delete;
    TextTranslator& operator=(const TextTranslator&) = delete;

    bool isEmpty() const override { return false; }
    QString translate(const char* pszContext, const char* pszSource, const char* pszDisambiguation,
                      int n) const override
    {
        Q_UNUSED(pszDisambiguation);
        Q_UNUSED(n);
        return m_hash.value(qMakePair(QByteArray(pszContext), QByteArray(pszSource)));
    }

private:
    QHash<QPair<QByteArray, QByteArray>, QString> m_hash;
};

} // namespace testsupport
