/*
 * Builds an AVI file of MJPEG frames in three steps. open truncates the file and writes a fixed
 * 224-byte header whose sizes and counts are still zero. addFrame appends each JPEG as an "00dc"
 * chunk and remembers the chunk's offset and size. close appends the "idx1" index, rewrites the
 * header with the final frame count and largest frame, then patches the RIFF and "movi" sizes in
 * place. addFrame fails on a closed file and close on a closed file returns true, so the
 * destructor may call close again after an explicit one.
 */
#include "AviWriter.h"

#include <numeric>

namespace torvel {

namespace {

// Little-endian, as every RIFF number is: 0x12345678 goes out as the bytes 78 56 34 12.
void Put32(QByteArray& b, quint32 v)
{
    char c[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    b.append(c, 4);
}

void Put16(QByteArray& b, quint16 v)
{
    char c[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
    b.append(c, 2);
}

// Copies exactly four bytes, so tag must hold at least four characters; the terminator is not
// written.
void PutTag(QByteArray& b, const char* tag)
{
    b.append(tag, 4);
}

// Offset of the RIFF size field, patched at close.
const int kRiffSize = 4;
// Made of 12 bytes for the RIFF head, 12 for the hdrl list head, 64 for avih, 12 for the strl list
// head, 64 for strh, 48 for strf and 12 for the movi list head; the fixed list sizes 192 and 116
// below follow from the same sums.
const int kHeaderBytes = 224; // up to and including the "movi" tag

// Called at open with zero frames and zero maximum, and at close with the real figures; both
// results must be kHeaderBytes long so that the rewrite at offset 0 covers the header and nothing
// after it.
QByteArray Header(int nWidth, int nHeight, quint32 nRate, quint32 nScale, quint32 nFrames, quint32 nMaxFrame)
{
    QByteArray b;
    PutTag(b, "RIFF");
    Put32(b, 0);
    PutTag(b, "AVI ");
    PutTag(b, "LIST");
    Put32(b, 192);
    PutTag(b, "hdrl");
    PutTag(b, "avih");
    Put32(b, 56);
    // With rate 1 and scale 5 this is 5,000,000 µs per frame; nRate is never zero here because
    // open raises it to at least 1.
    Put32(b, static_cast<quint32>(1000000ull * nScale / nRate));                           // microseconds per frame
    // At open nMaxFrame is 0, so the floor of 1 is written until close knows the largest frame.
    Put32(b, static_cast<quint32>(qMax<quint64>(1, quint64(nMaxFrame) * nRate / nScale))); // max bytes per second
    Put32(b, 0);                                                                           // padding granularity
    Put32(b, 0x10);                                                                        // has index
    Put32(b, nFrames);                                                                     // total frames
    Put32(b, 0);                                                                           // initial frames
    Put32(b, 1);                                                                           // streams
    Put32(b, nMaxFrame);                                                                   // suggested buffer
    Put32(b, nWidth);
    Put32(b, nHeight);
    for (int i = 0; i < 4; ++i)
        Put32(b, 0);
    PutTag(b, "LIST");
    Put32(b, 116);
    PutTag(b, "strl");
    PutTag(b, "strh");
    Put32(b, 56);
    PutTag(b, "vids");
    PutTag(b, "MJPG");
    Put32(b, 0);          // flags
    Put16(b, 0);          // priority
    Put16(b, 0);          // language
    Put32(b, 0);          // initial frames
    Put32(b, nScale);     // scale
    Put32(b, nRate);      // rate: frames per scale seconds
    Put32(b, 0);          // start
    Put32(b, nFrames);    // length
    Put32(b, nMaxFrame);  // suggested buffer
    Put32(b, 0xFFFFFFFF); // quality
    Put32(b, 0);          // sample size
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, nWidth);
    Put16(b, nHeight);
    PutTag(b, "strf");
    Put32(b, 40);
    Put32(b, 40); // bitmap info header size
    Put32(b, nWidth);
    Put32(b, nHeight);
    Put16(b, 1);  // planes
    Put16(b, 24); // bits
    PutTag(b, "MJPG");
    Put32(b, nWidth * nHeight * 3);
    for (int i = 0; i < 4; ++i)
        Put32(b, 0);
    PutTag(b, "LIST");
    Put32(b, 4); // movi size, patched
    PutTag(b, "movi");
    return b;
}

} // namespace

AviWriter::~AviWriter()
{
    close();
}

bool AviWriter::open(const QString& strPath, int nWidth, int nHeight, int nFps)
{
    return open(strPath, nWidth, nHeight, static_cast<quint32>(qMax(1, nFps)), 1u);
}

bool AviWriter::open(const QString& strPath, int nWidth, int nHeight, quint32 nRate, quint32 nScale)
{
    m_file.setFileName(strPath);
    // Truncate drops any earlier file of that name, so a reopened writer starts a new file.
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    // Players read the timing as the smallest fraction: 1 frame in 5 s, not 12 in 60.
    nRate = qMax(1u, nRate);
    nScale = qMax(1u, nScale);
    // Example: rate 720 and scale 7200 have gcd 720, so rate 1 and scale 10 are stored, one frame
    // per 10 s.
    const quint32 nGcd = std::gcd(nRate, nScale);
    m_nRate = nRate / nGcd;
    m_nScale = nScale / nGcd;
    m_nFrames = 0;
    m_nMaxFrame = 0;
    m_index.clear();
    const QByteArray h = Header(nWidth, nHeight, m_nRate, m_nScale, 0, 0);
    Q_ASSERT(h.size() == kHeaderBytes);
    // The header ends with "LIST", its size and "movi" at 212, 216 and 220, so this is 216.
    m_nMoviStart = kHeaderBytes - 8;
    return m_file.write(h) == h.size();
}

bool AviWriter::addFrame(const QByteArray& jpeg)
{
    if (!m_file.isOpen())
        return false;
    QByteArray chunk;
    PutTag(chunk, "00dc");
    Put32(chunk, static_cast<quint32>(jpeg.size()));
    chunk.append(jpeg);
    // Chunks must start on even offsets; the pad byte is not counted in the size field written
    // above.
    if (chunk.size() % 2)
        chunk.append('\0');
    // Index offsets count from the "movi" tag at m_nMoviStart + 4: the first chunk, at file offset
    // 224, gets offset 4.
    const quint32 nOffset = static_cast<quint32>(m_file.size() - (m_nMoviStart + 4));
    if (m_file.write(chunk) != chunk.size())
        return false;
    m_index.append(qMakePair(nOffset, static_cast<quint32>(jpeg.size())));
    // The largest JPEG so far becomes the suggested buffer size and the bytes-per-second figure at
    // close.
    m_nMaxFrame = qMax(m_nMaxFrame, static_cast<int>(jpeg.size()));
    ++m_nFrames;
    // Flushed so that size() and the file on disk follow each frame as it is added.
    m_file.flush();
    return true;
}

bool AviWriter::close()
{
    if (!m_file.isOpen())
        return true;
    // Taken before the index is appended: the "movi" list ends where the last frame ends.
    const qint64 nMoviEnd = m_file.size();
    QByteArray idx;
    PutTag(idx, "idx1");
    // 16 bytes per entry: tag, flags, offset and size.
    Put32(idx, static_cast<quint32>(m_index.size() * 16));
    for (const auto& e : m_index) {
        PutTag(idx, "00dc");
        Put32(idx, 0x10); // key frame
        Put32(idx, e.first);
        Put32(idx, e.second);
    }
    bool bOk = m_file.write(idx) == idx.size();
    // Patch the sizes now that they are known.
    const QByteArray h = Header(m_nWidth, m_nHeight, m_nRate, m_nScale, static_cast<quint32>(m_nFrames),
                                static_cast<quint32>(m_nMaxFrame));
    bOk = bOk && m_file.seek(0) && m_file.write(h) == h.size();
    QByteArray n;
    // The RIFF size excludes the 8 bytes of its own tag and size field.
    Put32(n, static_cast<quint32>(m_file.size() - 8));
    bOk = bOk && m_file.seek(kRiffSize) && m_file.write(n) == 4;
    n.clear();
    // Counts from the "movi" tag to the end of the last frame; with no frames it is 4.
    Put32(n, static_cast<quint32>(nMoviEnd - (m_nMoviStart + 4)));
    bOk = bOk && m_file.seek(m_nMoviStart) && m_file.write(n) == 4;
    m_file.close();
    // False if any write or seek failed; the file is closed either way.
    return bOk;
}

} // namespace torvel
