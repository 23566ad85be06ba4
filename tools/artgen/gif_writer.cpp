/*
 * Turns a list of Qt frames into the bytes of a looping animated GIF89a. EncodeGif first flattens
 * every frame: half-transparent pixels go to the value 0 and the rest are blended onto the matte.
 * It then counts colours over all frames to build one global palette and writes the header, the
 * colour table and the loop extension. For each frame it writes a graphic control extension and an
 * image descriptor, then the palette indexes, which LzwEncode turns into variable-width codes.
 * BitPacker packs those codes least significant bit first into length-prefixed sub-blocks. In the
 * flattened frames the value 0 means transparent, and it maps to palette slot kTransparentIndex.
 */
#include "gif_writer.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// Palette slot kept for transparency. EncodeGif puts black there, and the nearest-colour search
// starts at 1, so no opaque colour is ever mapped to it.
const int kTransparentIndex = 0;

// Packs variable-width LZW codes least significant bit first, then cuts them into the
// 255-byte sub-blocks the format wants.
class BitPacker
{
public:
    // New code bits are ORed in above the bits still waiting, and whole bytes leave from the low
    // end. At most 7 bits stay behind between calls, so a 12-bit code never needs more than 19
    // bits of the 32-bit accumulator.
    void Put(int nCode, int nBits)
    {
        m_nAcc |= static_cast<quint32>(nCode) << m_nAccBits;
        m_nAccBits += nBits;
        while (m_nAccBits >= 8) {
            m_bytes.append(static_cast<char>(m_nAcc & 0xFF));
            m_nAcc >>= 8;
            m_nAccBits -= 8;
        }
    }
    // Call once, after the last Put. A partial final byte is padded with zero bits, and the stream
    // is then cut into length-prefixed blocks ended by a zero byte. For example, 600 bytes become
    // blocks of 255, 255 and 90 bytes followed by a 0.
    QByteArray Finish()
    {
        if (m_nAccBits > 0)
            m_bytes.append(static_cast<char>(m_nAcc & 0xFF));
        QByteArray out;
        for (int i = 0; i < m_bytes.size(); i += 255) {
            const int n = std::min(255, static_cast<int>(m_bytes.size()) - i);
            out.append(static_cast<char>(n));
            out.append(m_bytes.constData() + i, n);
        }
        out.append('\0');
        return out;
    }

private:
    QByteArray m_bytes;
    quint32 m_nAcc = 0;
    int m_nAccBits = 0;
};

// The string table maps a prefix code plus the next index to a new code. With nMinCodeSize 2 the
// clear code is 4, the end code is 5, the first new code is 6 and codes start 3 bits wide. Empty
// input gives only a clear code and an end code.
QByteArray LzwEncode(const std::vector<quint8>& indexes, int nMinCodeSize)
{
    const int nClear = 1 << nMinCodeSize;
    const int nEnd = nClear + 1;
    BitPacker packer;
    QHash<quint32, int> table; // (prefix code << 8 | next index) -> code
    int nNext = nEnd + 1;
    int nBits = nMinCodeSize + 1;
    packer.Put(nClear, nBits);
    if (indexes.empty()) {
        packer.Put(nEnd, nBits);
        return packer.Finish();
    }
    int nPrefix = indexes[0];
    for (size_t i = 1; i < indexes.size(); ++i) {
        const quint8 k = indexes[i];
        // Prefix codes stay below 4096 and indexes fit in 8 bits, so this key is unique for each
        // pair.
        const quint32 key = (static_cast<quint32>(nPrefix) << 8) | k;
        auto it = table.constFind(key);
        if (it != table.constEnd()) {
            nPrefix = it.value();
            continue;
        }
        packer.Put(nPrefix, nBits);
        // Once code 4095 has been given out, the table is not extended further. A clear code is
        // sent at the current width, and the table, the next code and the width all restart from
        // their initial values.
        if (nNext < 4096) {
            table.insert(key, nNext);
            // The decoder widens one code later than the encoder adds the entry.
            if (nNext == (1 << nBits) && nBits < 12)
                ++nBits;
            ++nNext;
        } else {
            packer.Put(nClear, nBits);
            table.clear();
            nNext = nEnd + 1;
            nBits = nMinCodeSize + 1;
        }
        // The index that broke the match starts the next string.
        nPrefix = k;
    }
    // Flushes the last pending string before the end code.
    packer.Put(nPrefix, nBits);
    packer.Put(nEnd, nBits);
    return packer.Finish();
}

// Fully opaque pixels keep their colour, with alpha forced to 255. The result is always opaque, so
// it never equals 0, the transparent marker. Example: alpha 200, red 255 over a matte red of 25
// gives (51000 + 1375) / 255 = 205.
QRgb Flatten(QRgb px, QRgb matte)
{
    const int a = qAlpha(px);
    if (a == 255)
        return px | 0xFF000000u;
    // Un-premultiplied ARGB32 blended over the matte.
    const int r = (qRed(px) * a + qRed(matte) * (255 - a)) / 255;
    const int g = (qGreen(px) * a + qGreen(matte) * (255 - a)) / 255;
    const int b = (qBlue(px) * a + qBlue(matte) * (255 - a)) / 255;
    return qRgb(r, g, b);
}

// Writes the low byte first, as GIF requires; only the low 16 bits of v are kept.
void PutLe16(QByteArray& out, int v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

} // namespace

// An empty frame list gives an empty array. The size comes from the first frame, and every later
// frame is read over w x h pixels, so each must be at least that large.
QByteArray EncodeGif(const QVector<GifFrame>& frames, QRgb matte)
{
    if (frames.isEmpty())
        return QByteArray();
    const int w = frames[0].image.width();
    const int h = frames[0].image.height();

    // Flatten every frame and count colours over the whole animation, so that one global
    // palette serves all frames and colours do not flicker between them.
    QVector<QImage> flat;
    QHash<QRgb, int> histogram;
    for (const GifFrame& f : frames) {
        QImage img = f.image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < w; ++x) {
                // Pixels below half opacity become 0. They are not counted, so they take no
                // palette slot.
                if (qAlpha(line[x]) < 128) {
                    line[x] = 0;
                    continue;
                }
                line[x] = Flatten(line[x], matte);
                ++histogram[line[x]];
            }
        }
        flat.append(img);
    }
    QVector<QPair<int, QRgb>> byCount;
    for (auto it = histogram.constBegin(); it != histogram.constEnd(); ++it)
        byCount.append({it.value(), it.key()});
    // Sorts by count, highest first. Ties are broken by colour value, so the same frames always
    // give the same palette whatever the hash order.
    std::sort(byCount.begin(), byCount.end(), [](const QPair<int, QRgb>& a, const QPair<int, QRgb>& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QVector<QRgb> palette{qRgb(0, 0, 0)}; // index 0 is the transparent one
    // Slot 0 plus up to the 255 most frequent colours. Rarer colours are later mapped to their
    // nearest entry by indexOf.
    for (int i = 0; i < byCount.size() && palette.size() < 256; ++i)
        palette.append(byCount[i].second);
    QHash<QRgb, int> nearest;
    // A colour that is in the palette finds itself at distance 0. Any other colour gets the entry
    // with the smallest weighted squared distance, with green weighted most and blue least. Each
    // answer is cached per colour, because most pixels repeat a few colours.
    auto indexOf = [&](QRgb c) {
        auto it = nearest.constFind(c);
        if (it != nearest.constEnd())
            return it.value();
        int best = 1;
        int bestDist = INT_MAX;
        for (int i = 1; i < palette.size(); ++i) {
            const int dr = qRed(c) - qRed(palette[i]);
            const int dg = qGreen(c) - qGreen(palette[i]);
            const int db = qBlue(c) - qBlue(palette[i]);
            const int d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
            if (d < bestDist) {
                bestDist = d;
                best = i;
            }
        }
        nearest.insert(c, best);
        return best;
    };
    // Smallest depth whose 2^depth covers the palette: 200 entries give 8 (a 256-slot table), and
    // 3 entries give 2 (4 slots). Unused slots are written as black.
    int nDepth = 1;
    while ((1 << nDepth) < palette.size())
        ++nDepth;
    const int nTableSize = 1 << nDepth;

    QByteArray out("GIF89a");
    PutLe16(out, w);
    PutLe16(out, h);
    // Bit 7 marks a global colour table. Colour resolution and table size are both stored as depth
    // - 1, so depth 8 gives 0xF7.
    out.append(static_cast<char>(0x80 | ((nDepth - 1) << 4) | (nDepth - 1)));
    out.append('\0'); // background colour index
    out.append('\0'); // no aspect ratio
    for (int i = 0; i < nTableSize; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : 0;
        out.append(static_cast<char>(qRed(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qBlue(c)));
    }
    // Loop forever.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    // The 16-bit loop count 0 means endless repetition, and the following zero byte ends the
    // extension.
    PutLe16(out, 0);
    out.append('\0');

    // GIF does not allow a minimum code size below 2, so a two-colour palette (depth 1) still uses
    // 2.
    const int nMinCodeSize = std::max(2, nDepth);
    for (int f = 0; f < flat.size(); ++f) {
        // Graphic control: restore to background (disposal 2) so transparent areas of the next
        // frame do not show the previous one; transparent index 0.
        out.append("\x21\xF9\x04", 3);
        out.append(static_cast<char>((2 << 2) | 0x01));
        // The frame delay is in hundredths of a second, taken from the caller's frame.
        PutLe16(out, frames[f].nDelayCs);
        out.append(static_cast<char>(kTransparentIndex));
        out.append('\0');
        // The image descriptor places the frame at the origin with the full size. The trailing
        // zero byte means no local colour table and no interlacing.
        out.append('\x2C');
        PutLe16(out, 0);
        PutLe16(out, 0);
        PutLe16(out, w);
        PutLe16(out, h);
        out.append('\0');
        std::vector<quint8> indexes;
        // One palette index per pixel, in row-major order, as the LZW data expects.
        indexes.reserve(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(flat[f].constScanLine(y));
            for (int x = 0; x < w; ++x)
                indexes.push_back(static_cast<quint8>(line[x] == 0 ? kTransparentIndex : indexOf(line[x])));
        }
        out.append(static_cast<char>(nMinCodeSize));
        out.append(LzwEncode(indexes, nMinCodeSize));
    }
    // The trailer byte ends the file.
    out.append('\x3B');
    return out;
}
