#pragma once
// Writes an AVI file of MJPEG frames, which any player opens. The headers are written with
// placeholder sizes first and patched when the file is closed; the file grows as frames come.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

namespace torvel {

class AviWriter
{
public:
    AviWriter() = default;
    ~AviWriter();

    bool open(const QString& strPath, int nWidth, int nHeight, int nFps);
    // Frames spaced nScale / nRate seconds apart (nRate frames in nScale seconds), for pictures
    // that each stand for seconds of recording.
    bool open(const QString& strPath, int nWidth, int nHeight, quint32 nRate, quint32 nScale);
    bool addFrame(const QByteArray& jpeg);
    bool close();
    bool isOpen() const { return m_file.isOpen(); }
    qint64 size() const { return m_file.size(); }
    int frames() const { return m_nFrames; }

private:
    QFile m_file;
    int m_nWidth = 0;
    int m_nHeight = 0;
    quint32 m_nRate = 25;
    quint32 m_nScale = 1;
    int m_nFrames = 0;
    int m_nMaxFrame = 0;
    qint64 m_nMoviStart = 0;                  // offset of the "movi" list's size field
    QVector<QPair<quint32, quint32>> m_index; // offset from "movi", size
};

} // namespace torvel
