/*
 * Simulates vehicle analysis: plate numbers, vehicle looks and timestamps are derived by hashing
 * and stored as vehicle_record rows, while plate, scene and photo pictures are drawn on demand.
 * Generation is deterministic, so the same channel, hour or index and watched list give the same
 * records. A plate's colour, type and vehicle look follow from its text alone, so a photo drawn
 * later matches its record. Vehicles keeps the watch tasks in memory under its mutex, loaded
 * lazily after each clear(); store() turns one sighting into a row and, for subscribed channels, a
 * vehicle event. Plate pictures pass through two process-wide caches, drawn parts and finished PNG
 * files, each under its own lock.
 */
#include "Vehicles.h"

#include "CommonUtil.h"
#include "Faces.h"
#include "ServiceManager.h"
#include "Site.h"
#include "store/Store.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>
#include <QThread>

#include <sqlite3.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <deque>

namespace torvel {

namespace vehicle {

namespace {

// Scene size in pixels; the plate's size on a vehicle is scaled against a car 0.40 of this width
// (see DrawVehicleWithPlate).
const int kSceneWidth = 1280;
const int kSceneHeight = 720;
// The empty plate's size, which is also the height of every glyph strip; DrawVehicleWithPlate
// shows it doubled on the scene's car.
const int kPlateWidth = 140;
const int kPlateHeight = 44;
// Plates a page shows again soon; an export, whose plates differ record by record, would only
// churn a larger store.
const size_t kPlateCacheSize = 256;

// Spreads the bits of x over the whole word (the finaliser of a well-known 64-bit hash).
unsigned long long Scramble(unsigned long long x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
}

// Plate letters leave out I and O, which read as 1 and 0.
const char kLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
// Digits plus the same letters, 34 characters in all, so each of a generated plate's last five
// positions takes one of 34 values.
const char kLettersAndDigits[] = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";

// Maps a colour code shared by plate colours and vehicle colours to an RGB colour; any code not
// listed, such as the last entry of GiveLooksOfPlate's colour table, gets the default colour.
QColor ColorOf(int nCode)
{
    switch (nCode) {
    case 0:
        return QColor(20, 20, 24);
    case 1:
        return QColor(240, 240, 240);
    case 2:
        return QColor(128, 128, 132);
    case 3:
        return QColor(200, 30, 30);
    case 4:
        return QColor(24, 70, 190);
    case 5:
        return QColor(240, 200, 30);
    case 6:
        return QColor(240, 130, 20);
    case 7:
        return QColor(120, 72, 36);
    case 8:
        return QColor(40, 160, 70);
    case 9:
        return QColor(120, 50, 160);
    case 10:
        return QColor(40, 190, 200);
    case 11:
        return QColor(240, 150, 180);
    case 12:
        return QColor(210, 225, 230);
    default:
        return QColor(96, 104, 96);
    }
}

// Text is drawn only where a font database exists (a GUI application); a program without one
// still gets its pictures, unlabelled.
bool CanDrawText()
{
    // qobject_cast yields null both for a plain core application and when no application object
    // exists at all, so either case draws no text.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QFont PlateFont(int nPixels)
{
    // The CJK font the installation brings, so that the province character is drawn.
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    // Set in pixels rather than points, so the text keeps its size against the 44-pixel plate
    // whatever the screen's resolution.
    font.setPixelSize(nPixels);
    font.setBold(true);
    return font;
}

// Plates are put together from parts drawn once: the empty plate of each colour, and each
// character of the plate font in each ink. Laying out and rasterising text in the CJK font is
// what a plate cost when drawn whole, and a page or an export shows a new plate every record.
struct PlateParts
{
    struct Glyph
    {
        QImage image; // the character on a transparent strip of the plate's height
        int nAdvance = 0;
    };
    static const int kGlyphMargin = 4; // room for strokes reaching past the advance
    // Characters beyond the provinces, letters and digits come only from records a test adds.
    static const size_t kMaxGlyphs = 512;

    // Guards both maps and nBaseline; DrawPlate holds it for a whole plate, so the glyph pointers
    // it gathers stay valid while it draws.
    std::mutex mutex;
    std::map<QRgb, QImage> plates; // plate colour -> the empty plate
    std::map<std::pair<uint, QRgb>, Glyph> glyphs; // (character, ink) -> its glyph
    // The y of the shared baseline within the plate height, computed from the font's metrics when
    // the first glyph is drawn; -1 until then.
    int nBaseline = -1;
};

PlateParts& Parts()
{
    // One set of parts for the whole process, made on first use.
    static PlateParts s_parts;
    return s_parts;
}

QColor InkOn(const QColor& back)
{
    // Dark ink on light backgrounds and light ink on dark ones, judged by HSL lightness above 140
    // on Qt's 0–255 scale.
    return back.lightness() > 140 ? QColor(16, 16, 16) : QColor(250, 250, 250);
}

// Under the parts' lock.
const QImage& EmptyPlate(PlateParts& parts, const QColor& back)
{
    // operator[] inserts a null image for a colour not seen yet, which the branch below then draws
    // once; later calls return the stored image.
    QImage& image = parts.plates[back.rgb()];
    if (image.isNull()) {
        image = QImage(kPlateWidth, kPlateHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(InkOn(back), 2));
        p.setBrush(back);
        // Inset by one pixel so that the 2-pixel outline is not clipped at the image's edge.
        p.drawRoundedRect(QRectF(1, 1, kPlateWidth - 2, kPlateHeight - 2), 5, 5);
    }
    return image;
}

// Under the parts' lock: the character drawn on the baseline a centred line of the plate font has.
const PlateParts::Glyph& GlyphOf(PlateParts& parts, uint nChar, const QColor& ink)
{
    // Glyphs are keyed by ink as well as character, because the ink is baked into the strip.
    const auto key = std::make_pair(nChar, ink.rgb());
    auto it = parts.glyphs.find(key);
    if (it != parts.glyphs.end())
        return it->second;
    const QFont font = PlateFont(24);
    const QFontMetrics metrics(font);
    // Every glyph uses one baseline, the one that centres a line of the font vertically: half the
    // spare height plus the ascent. For example, a height of 30 and an ascent of 24 give (44 − 30)
    // / 2 + 24 = 31.
    if (parts.nBaseline < 0)
        parts.nBaseline = (kPlateHeight - metrics.height()) / 2 + metrics.ascent();
    const QString strChar = QString::fromUcs4(&nChar, 1);
    PlateParts::Glyph glyph;
    glyph.nAdvance = metrics.horizontalAdvance(strChar);
    // The strip is wider than the advance by a margin on each side. DrawPlate steps by the advance
    // alone, so neighbouring strips overlap by their margins and strokes reaching past the advance
    // are kept.
    glyph.image = QImage(glyph.nAdvance + 2 * PlateParts::kGlyphMargin, kPlateHeight,
                         QImage::Format_ARGB32_Premultiplied);
    glyph.image.fill(Qt::transparent);
    QPainter p(&glyph.image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(ink);
    p.setFont(font);
    p.drawText(QPoint(PlateParts::kGlyphMargin, parts.nBaseline), strChar);
    p.end();
    // std::map never moves its elements, so the returned reference stays good until the map is
    // cleared.
    return parts.glyphs.emplace(key, glyph).first->second;
}

QImage DrawPlate(const std::string& strPlate, int nPlateColor)
{
    const QColor back = ColorOf(nPlateColor);
    const QColor ink = InkOn(back);
    PlateParts& parts = Parts();
    std::lock_guard<std::mutex> lock(parts.mutex);
    // The cached empty plate is copied, so the characters drawn below do not land on the shared
    // image.
    QImage image = EmptyPlate(parts, back).copy();
    if (CanDrawText()) {
        const QString strText = QString::fromStdString(strPlate);
        // province and letter, a dot, then the rest, as plates are printed
        const QString strShown = strText.size() > 2 ? strText.left(2) + QChar(0x00B7) + strText.mid(2) : strText;
        // Emptied between plates only: the glyphs of this plate are held by address below.
        if (parts.glyphs.size() + static_cast<size_t>(strShown.size()) > PlateParts::kMaxGlyphs)
            parts.glyphs.clear();
        // All glyphs and their total advance are gathered first, so the line can be centred before
        // anything is drawn.
        std::vector<const PlateParts::Glyph*> line;
        int nWidth = 0;
        for (uint nChar : strShown.toUcs4()) {
            line.push_back(&GlyphOf(parts, nChar, ink));
            nWidth += line.back()->nAdvance;
        }
        QPainter p(&image);
        // Centres the advances, then steps back by the margin each strip has on its left. For
        // example, advances totalling 100 give x = (140 − 100) / 2 − 4 = 16, so the first
        // character's ink starts at 20.
        int x = (kPlateWidth - nWidth) / 2 - PlateParts::kGlyphMargin;
        for (const PlateParts::Glyph* pGlyph : line) {
            p.drawImage(x, 0, pGlyph->image);
            x += pGlyph->nAdvance;
        }
    }
    return image;
}

QByteArray Encode(const QImage& image, const char* pszFormat, int nQuality)
{
    // Encodes through Qt's image writers into memory; a quality of -1 asks for the writer's
    // default.
    QByteArray ba;
    QBuffer buf(&ba);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, pszFormat, nQuality);
    return ba;
}

// PNG files of plates (RGBA, rows unfiltered, light compression), made by a compressor each
// thread keeps: setting up a fresh compressor's tables costs several times the compression of a
// plate's few kilobytes.
class PngEncoder
{
public:
    // Level 1 (fastest), a 15-bit window with the zlib wrapper that PNG's IDAT data uses, and
    // memory level 8. m_bOk stays false when set-up fails, and encode() then returns empty.
    PngEncoder() { m_bOk = deflateInit2(&m_z, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~PngEncoder()
    {
        if (m_bOk)
            deflateEnd(&m_z);
    }
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // Empty when the compressor failed.
    QByteArray encode(const QImage& image)
    {
        // A reset starts a new stream but keeps the allocated tables, so each plate pays only for
        // its own compression.
        if (!m_bOk || deflateReset(&m_z) != Z_OK)
            return QByteArray();
        const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
        const int nStride = rgba.width() * 4;
        // Each row gets one filter-type byte in front, so a 140 × 44 plate makes (560 + 1) × 44 =
        // 24684 bytes of input.
        m_rows.resize((nStride + 1) * rgba.height());
        char* pRow = m_rows.data();
        for (int y = 0; y < rgba.height(); ++y) {
            *pRow++ = 0; // no filter
            std::memcpy(pRow, rgba.constScanLine(y), static_cast<size_t>(nStride));
            pRow += nStride;
        }
        // deflateBound gives the largest output this input can produce, so a single deflate call
        // with Z_FINISH must end the stream; any other result counts as failure.
        m_packed.resize(static_cast<int>(deflateBound(&m_z, static_cast<uLong>(m_rows.size()))));
        m_z.next_in = reinterpret_cast<Bytef*>(m_rows.data());
        m_z.avail_in = static_cast<uInt>(m_rows.size());
        m_z.next_out = reinterpret_cast<Bytef*>(m_packed.data());
        m_z.avail_out = static_cast<uInt>(m_packed.size());
        if (deflate(&m_z, Z_FINISH) != Z_STREAM_END)
            return QByteArray();
        // The header's last three bytes (compression, filter and interlace method) stay 0 from the
        // zero fill.
        QByteArray header(13, 0);
        WriteBigEndian(header.data(), static_cast<quint32>(rgba.width()));
        WriteBigEndian(header.data() + 4, static_cast<quint32>(rgba.height()));
        header[8] = 8; // bits a sample
        header[9] = 6; // RGBA
        // The fixed eight-byte signature that every PNG file opens with.
        QByteArray png("\x89PNG\r\n\x1a\n", 8);
        png.reserve(64 + static_cast<int>(m_z.total_out));
        AppendChunk(png, "IHDR", header.constData(), header.size());
        // Only the first total_out bytes of the bound-sized buffer hold compressed data.
        AppendChunk(png, "IDAT", m_packed.constData(), static_cast<int>(m_z.total_out));
        AppendChunk(png, "IEND", nullptr, 0);
        return png;
    }

private:
    static void WriteBigEndian(char* p, quint32 n)
    {
        p[0] = static_cast<char>(n >> 24);
        p[1] = static_cast<char>(n >> 16);
        p[2] = static_cast<char>(n >> 8);
        p[3] = static_cast<char>(n);
    }

    // Writes one chunk: length, type, data, then a CRC-32 taken over type and data only. The
    // length counts the data alone.
    static void AppendChunk(QByteArray& png, const char* pszType, const char* pData, int nSize)
    {
        char buf[4];
        WriteBigEndian(buf, static_cast<quint32>(nSize));
        png.append(buf, 4);
        const int nTypeAt = png.size();
        png.append(pszType, 4);
        if (nSize > 0)
            png.append(pData, nSize);
        const uLong nCrc = crc32(0, reinterpret_cast<const Bytef*>(png.constData() + nTypeAt),
                                 static_cast<uInt>(4 + nSize));
        WriteBigEndian(buf, static_cast<quint32>(nCrc));
        png.append(buf, 4);
    }

    z_stream m_z{};
    bool m_bOk = false;
    QByteArray m_rows;
    QByteArray m_packed;
};

QByteArray EncodePlate(const QImage& image)
{
    // One encoder per thread, so concurrent callers never share a z_stream and need no lock around
    // it.
    thread_local PngEncoder s_encoder;
    const QByteArray ba = s_encoder.encode(image);
    // Falls back to Qt's PNG writer when this file's own encoder returns nothing.
    return ba.isEmpty() ? Encode(image, "PNG", -1) : ba;
}

// A car seen from the front and a little above, in its colour, within r.
void DrawVehicle(QPainter& p, const QRectF& r, const QColor& body)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    // Every measure is a fraction of r, so the same car draws at any size; the wheels go first and
    // the body paints over where they meet.
    const double wheel = r.width() * 0.16;
    p.drawRoundedRect(QRectF(r.left() + r.width() * 0.06, r.bottom() - wheel * 0.9, wheel, wheel * 0.9), 8, 8);
    p.drawRoundedRect(QRectF(r.right() - r.width() * 0.06 - wheel, r.bottom() - wheel * 0.9, wheel, wheel * 0.9), 8, 8);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.35, r.width(), r.height() * 0.5), 24, 24);
    p.drawRoundedRect(QRectF(r.left() + r.width() * 0.12, r.top(), r.width() * 0.76, r.height() * 0.5), 30, 30);
    // The windscreen, drawn semi-transparent over the cabin.
    p.setBrush(QColor(60, 80, 100, 220));
    p.drawRoundedRect(
        QRectF(r.left() + r.width() * 0.17, r.top() + r.height() * 0.06, r.width() * 0.66, r.height() * 0.3), 16, 16);
    p.setBrush(QColor(255, 250, 210));
    p.drawEllipse(QRectF(r.left() + r.width() * 0.05, r.top() + r.height() * 0.46, r.width() * 0.14, r.height() * 0.1));
    p.drawEllipse(
        QRectF(r.right() - r.width() * 0.19, r.top() + r.height() * 0.46, r.width() * 0.14, r.height() * 0.1));
}

// Finished PNG files keyed by plate text and plate colour, evicted first-in first-out. order lists
// exactly the keys of pictures, oldest first.
struct PlateCache
{
    std::mutex mutex;
    std::map<std::pair<std::string, int>, QByteArray> pictures;
    std::deque<std::pair<std::string, int>> order; // oldest first
};

PlateCache& Plates()
{
    static PlateCache s_cache;
    return s_cache;
}

// The column order that RecordFromRow reads by index. Column 14 is a flag telling whether pic_name
// is NULL, so any change to this list means changing the indexes there.
const char* const kRecordColumns = "id, flags, chn, time, aux_time, chn_name, cause, plate, plate_color, plate_type,"
                                   " vehicle_type, vehicle_color, speed, speed_unit, pic_name IS NULL, pic_name,"
                                   " reserved1, reserved2, reserved3, reserved4";

// A record row (kRecordColumns) without its pictures.
CVehicleRecordLogInfo RecordFromRow(Stmt& st)
{
    CVehicleRecordLogInfo r;
    r.recordId = st.i64(0);
    r.recordFlags = st.i32(1);
    r.channelId = st.i64(2);
    r.snapTime = st.i32(3);
    r.auxTime = st.i32(4);
    r.channelName = st.text(5);
    r.cause = st.i32(6);
    r.plateNumber = st.text(7);
    r.plateColor = st.i32(8);
    r.plateType = st.i32(9);
    r.vehicleType = st.i32(10);
    r.vehicleColor = st.i32(11);
    // Speed is read as 64 bits so that the full unsigned range survives the conversion.
    r.speed = static_cast<unsigned int>(st.i64(12));
    r.speedUnit = st.i32(13);
    // A NULL pic_name means the store names the picture as id, underscore, plate, ".png": record
    // 42 with plate P is "42_P.png". A record without a plate has no picture and so no name.
    if (st.i64(14) != 0)
        r.platePicName =
            r.plateNumber.empty() ? std::string() : std::to_string(r.recordId) + "_" + r.plateNumber + ".png";
    else
        r.platePicName = st.text(15);
    r.reserved1 = st.i32(16);
    r.reserved2 = st.i32(17);
    r.reserved3 = st.text(18);
    r.reserved4 = st.text(19);
    return r;
}

// The id the store gave a new row, if the interface can carry it; else 0.
long long NewRowId(sqlite3* db)
{
    // Ids that are not positive or exceed kMaxId come back as 0, which the writers below treat as
    // a failed insert.
    const long long lId = sqlite3_last_insert_rowid(db);
    return lId >= 1 && lId <= kMaxId ? lId : 0;
}

void LogVehicles(int nLevel, int nLine, const QString& strText)
{
    // Messages go to the service log under the tag svc/vehicles, with the caller's source line.
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, "svc/vehicles",
                            nLine, strText);
}

} // namespace

const std::vector<std::string>& Provinces()
{
    // Generated picks the first plate character from this list by index, so reordering it changes
    // every generated plate.
    static const std::vector<std::string> s_provinces = {
        "京", "津", "沪", "渝", "冀", "豫", "云", "辽", "黑", "湘", "皖", "鲁", "新", "苏", "浙", "赣",
        "鄂", "桂", "甘", "晋", "蒙", "陕", "吉", "闽", "贵", "粤", "青", "藏", "川", "宁", "琼"};
    return s_provinces;
}

bool ValidPlate(const std::string& strPlate)
{
    static const QRegularExpression s_rest(QStringLiteral("^[A-Z][0-9A-Z]{0,6}$"));
    const QString strText = QString::fromStdString(strPlate);
    if (strText.isEmpty())
        return false;
    // A province abbreviation is one character of the basic plane.
    const std::string strProvince = strText.left(1).toStdString();
    const std::vector<std::string>& provinces = Provinces();
    // A province followed by "A12345" passes. "A12345" alone fails because A is not a province,
    // and a province alone fails because the rest must hold at least one letter.
    return std::find(provinces.begin(), provinces.end(), strProvince) != provinces.end() &&
           s_rest.match(strText.mid(1)).hasMatch();
}

QByteArray PlatePicture(const std::string& strPlate, int nPlateColor)
{
    // An empty plate gives no picture, only an empty array.
    if (strPlate.empty())
        return QByteArray();
    PlateCache& cache = Plates();
    const auto key = std::make_pair(strPlate, nPlateColor);
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        // A hit returns the stored array; QByteArray shares its data, so no bytes are copied.
        auto it = cache.pictures.find(key);
        if (it != cache.pictures.end())
            return it->second;
    }
    // Drawn outside the lock: two threads may draw one plate, and the first one's stays.
    const QByteArray ba = EncodePlate(DrawPlate(strPlate, nPlateColor));
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto inserted = cache.pictures.emplace(key, ba);
    // order gets a key only on a real insert, so it holds each cached key once and evicting its
    // front always removes a present entry. For example, the 257th plate evicts the first one
    // drawn, even if that one was read most recently.
    if (inserted.second) {
        cache.order.push_back(key);
        if (cache.order.size() > kPlateCacheSize) {
            cache.pictures.erase(cache.order.front());
            cache.order.pop_front();
        }
    }
    return inserted.first->second;
}

// The vehicle with its plate on it, within car: the scene's and the photo's vehicle alike.
void DrawVehicleWithPlate(QPainter& p, const QRectF& car, const CVehicleRecordLogInfo& rec)
{
    DrawVehicle(p, car, ColorOf(rec.vehicleColor));
    QImage plate;
    // Decodes the cached PNG back into an image; an empty plate text gives a null image, and the
    // car is then left without a plate.
    plate.loadFromData(PlatePicture(rec.plateNumber, rec.plateColor));
    if (plate.isNull())
        return;
    // the plate at twice its picture's size on a vehicle as wide as the scene's
    const double scale = car.width() / (kSceneWidth * 0.40);
    // With the scene's car 512 pixels wide, the scale is 1 and the plate is 280 × 88, centred
    // horizontally, its top two thirds of the way down the car. VehiclePhoto's 340-wide car gives
    // a scale of about 0.66 and a plate of about 186 × 58.
    const QRectF at(car.center().x() - kPlateWidth * scale, car.top() + car.height() * 0.66, kPlateWidth * 2 * scale,
                    kPlateHeight * 2 * scale);
    p.drawImage(at, plate);
}

QByteArray ScenePicture(const CVehicleRecordLogInfo& rec)
{
    // RGB32 without alpha, since the gradient covers the whole picture and JPEG carries no alpha
    // anyway.
    QImage scene(kSceneWidth, kSceneHeight, QImage::Format_RGB32);
    QPainter p(&scene);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, kSceneHeight);
    ground.setColorAt(0, QColor(70, 74, 80));
    ground.setColorAt(1, QColor(40, 42, 46));
    p.fillRect(scene.rect(), ground);
    p.setPen(QPen(QColor(230, 230, 230), 8, Qt::DashLine));
    // Two dashed lane lines that converge towards the top of the picture.
    p.drawLine(QPointF(kSceneWidth * 0.18, kSceneHeight), QPointF(kSceneWidth * 0.40, 0));
    p.drawLine(QPointF(kSceneWidth * 0.82, kSceneHeight), QPointF(kSceneWidth * 0.60, 0));
    // Centred, 40% of the width and 62% of the height: this width is the one DrawVehicleWithPlate
    // measures its plate scale against.
    const QRectF car(kSceneWidth * 0.30, kSceneHeight * 0.22, kSceneWidth * 0.40, kSceneHeight * 0.62);
    DrawVehicleWithPlate(p, car, rec);
    if (CanDrawText()) {
        p.setPen(Qt::white);
        p.setFont(PlateFont(28));
        const QString strStamp =
            QDateTime::fromSecsSinceEpoch(rec.snapTime, Qt::LocalTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        p.drawText(QRect(24, 16, kSceneWidth - 48, 40), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(rec.channelName));
        p.drawText(QRect(24, 16, kSceneWidth - 48, 40), Qt::AlignRight | Qt::AlignVCenter, strStamp);
    }
    p.end();
    // JPEG at quality 80; VehiclePhoto uses 85.
    return Encode(scene, "JPG", 80);
}

QByteArray VehiclePhoto(const std::string& strPlate)
{
    // Only the plate is known. GiveLooksOfPlate derives the same plate and vehicle colours that a
    // record of this plate got, so the photo matches the records.
    CVehicleRecordLogInfo rec;
    rec.plateNumber = strPlate;
    GiveLooksOfPlate(rec);
    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(QColor(150, 160, 170));
    {
        QPainter p(&photo);
        p.setRenderHint(QPainter::Antialiasing);
        // A darker road band across the bottom 150 rows, below the sky-coloured fill.
        p.fillRect(QRect(0, 330, 640, 150), QColor(90, 92, 96));
        DrawVehicleWithPlate(p, QRectF(150, 90, 340, 330), rec);
    }
    return Encode(photo, "JPG", 85);
}

void GiveLooksOfPlate(CVehicleRecordLogInfo& rec)
{
    // A plate's colour goes with its type: blue and green plates on small vehicles, yellow ones
    // on large vehicles, coaches and motorcycles, white ones on police vehicles, black ones on
    // vehicles crossing the border.
    static const struct
    {
        int nColor;
        int nType;
    } kPlates[] = {{4, 1}, {4, 1}, {4, 1}, {4, 1}, {5, 0}, {5, 15}, {8, 1}, {5, 6}, {1, 20}, {0, 23}};
    // Chosen from bits 16 and up, independently of the plate entry, which uses k % 10. Each table
    // weights its values by listing some more than once.
    static const int kVehicleTypes[] = {999, 999, 999, 999, 999, 999, 1, 1, 0, 999};
    static const int kVehicleColors[] = {0, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99};
    // FNV-1a over the plate's bytes: the same on every machine and in every run
    unsigned long long h = 0xcbf29ce484222325ULL;
    for (unsigned char c : rec.plateNumber)
        h = (h ^ c) * 0x100000001b3ULL;
    // Scrambling the FNV value spreads its bits, so the choices below, taken from different bit
    // ranges, vary independently of one another.
    const unsigned long long k = Scramble(h);
    rec.plateColor = kPlates[k % 10].nColor;
    rec.plateType = kPlates[k % 10].nType;
    rec.vehicleType = kVehicleTypes[(k >> 16) % 10];
    rec.vehicleColor = kVehicleColors[(k >> 24) % 16];
}

// Builds one sighting from a hash, with no id and no pictures. Equal arguments always give the
// same record.
CVehicleRecordLogInfo Generated(CHN_ID lChn, const std::string& strCamera, N_TIME_T tTime, unsigned long long h,
                                const std::vector<Watched>& watched)
{
    CVehicleRecordLogInfo r;
    // 1 marks an ordinary sighting and 3 an alarm on a watched plate; bit 2 is what WriteRecords
    // and store() test for an alarm.
    r.recordFlags = 1;
    r.channelId = lChn;
    r.channelName = strCamera;
    r.snapTime = tTime;
    const std::vector<std::string>& provinces = Provinces();
    // The plate is read from one hash as a mixed-radix number: the remainder by 31 picks the
    // province, the next remainder by 24 the letter, then five remainders by 34 the rest. For
    // example, bits = 100 picks province 7, then 100 / 31 = 3 picks letter D, and 0 gives "00000".
    unsigned long long bits = Scramble(h ^ 0x5bd1e995ULL);
    std::string strPlate = provinces[bits % provinces.size()];
    bits /= provinces.size();
    strPlate += kLetters[bits % (sizeof(kLetters) - 1)];
    bits /= sizeof(kLetters) - 1;
    for (int i = 0; i < 5; ++i) {
        strPlate += kLettersAndDigits[bits % (sizeof(kLettersAndDigits) - 1)];
        bits /= sizeof(kLettersAndDigits) - 1;
    }
    r.plateNumber = strPlate;
    // The rest of the record uses a second hash of h, so speed and the alarm draw do not follow
    // the plate's characters. Speed runs from 15 to 104.
    const unsigned long long k = Scramble(h);
    r.speed = static_cast<unsigned int>(15 + (k >> 32) % 90);
    // One record in ten gets speed unit 1.
    r.speedUnit = (k >> 40) % 10 == 0 ? 1 : 0;
    // One sighting in twenty becomes an alarm when any plate is watched. Its plate is then
    // replaced by the watched one, which is why the looks are derived only at the end.
    if ((k >> 44) % 20 == 0 && !watched.empty()) {
        const Watched& w = watched[(k >> 50) % watched.size()];
        r.recordFlags = 3;
        r.plateNumber = w.strPlate;
        r.cause = w.nCause;
        // the alarm is raised once the snapshot has been compared, a moment later
        r.auxTime = tTime + 1 + static_cast<N_TIME_T>((k >> 56) % 3);
    }
    GiveLooksOfPlate(r);
    return r;
}

// The insert is prepared once; write() rebinds and runs it for each record, so a batch pays for a
// single prepare.
RecordWriter::RecordWriter(sqlite3* db)
    : m_db(db),
      m_pInsert(new Stmt(db, "INSERT INTO vehicle_record(flags, chn, time, aux_time, chn_name, cause, plate,"
                             " plate_color, plate_type, vehicle_type, vehicle_color, speed, speed_unit, pic_name,"
                             " reserved1, reserved2, reserved3, reserved4)"
                             " VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"))
{
}

RecordWriter::~RecordWriter() = default;

// With bNamedByStore the pic_name parameter is left unbound. Returns the new id, or 0 when the
// insert failed or the id is out of range.
long long RecordWriter::write(const CVehicleRecordLogInfo& r, bool bNamedByStore)
{
    Stmt& st = *m_pInsert;
    st.bind(1, r.recordFlags)
        .bind(2, r.channelId)
        .bind(3, r.snapTime)
        .bind(4, r.auxTime)
        .bind(5, r.channelName)
        .bind(6, r.cause)
        .bind(7, r.plateNumber)
        .bind(8, r.plateColor)
        .bind(9, r.plateType)
        .bind(10, r.vehicleType)
        .bind(11, r.vehicleColor)
        .bind(12, static_cast<long long>(r.speed))
        .bind(13, r.speedUnit);
    if (!bNamedByStore)
        st.bind(14, r.platePicName);
    st.bind(15, r.reserved1).bind(16, r.reserved2).bind(17, r.reserved3).bind(18, r.reserved4);
    if (!st.run())
        return 0;
    // a NULL file name (left unbound) stands for the store's own naming
    return NewRowId(m_db);
}

// Writes the sightings of every channel for each whole hour touching [tFrom, tTo). Each channel
// and hour hashes to 4–12 times within that hour, so the same hour and watched list always give
// the same rows. Times outside the range are dropped, not moved: tFrom = 9000 starts at hour 2
// (7200) and skips that hour's times before 9000.
bool WriteHourlyRecords(sqlite3* db, const Channels& chns, N_TIME_T tFrom, N_TIME_T tTo,
                        const std::vector<Watched>& watched)
{
    RecordWriter writer(db);
    const long long lFirstHour = tFrom / 3600;
    for (long long lHour = lFirstHour; lHour * 3600 < tTo; ++lHour) {
        for (const auto& chn : chns) {
            const unsigned long long hHour = Scramble(static_cast<unsigned long long>(chn.first) * 1000003ULL ^
                                                      static_cast<unsigned long long>(lHour));
            const int nCount = 4 + static_cast<int>(hHour % 9);
            std::vector<N_TIME_T> times;
            for (int i = 0; i < nCount; ++i)
                times.push_back(static_cast<N_TIME_T>(lHour * 3600 + Scramble(hHour + i) % 3600));
            // Sorted, so each channel's rows for an hour go in, and get ids, in time order.
            std::sort(times.begin(), times.end());
            for (int i = 0; i < nCount; ++i) {
                if (times[i] < tFrom || times[i] >= tTo)
                    continue;
                const CVehicleRecordLogInfo r = Generated(chn.first, chn.second, times[i], hHour * 31 + i, watched);
                // The first failed row fails the whole write; the caller's transaction decides
                // what is kept.
                if (writer.write(r, true) == 0)
                    return false;
            }
        }
    }
    return true;
}

// Writes nCount records spread evenly over [tFrom, tTo), on channels picked by hash. An nFlags of
// 0 keeps the generated flags; any other value replaces them.
bool WriteRecords(sqlite3* db, const Channels& chns, int nCount, N_TIME_T tFrom, N_TIME_T tTo,
                  const std::vector<Watched>& watched, int nFlags)
{
    if (chns.empty() || nCount <= 0)
        return true;
    RecordWriter writer(db);
    // Kept at least 1, so an empty or reversed range puts every record at tFrom.
    const long long nSpan = std::max<long long>(1, static_cast<long long>(tTo) - tFrom);
    for (int i = 0; i < nCount; ++i) {
        const unsigned long long h = Scramble(static_cast<unsigned long long>(i) + 0x9d2c5680ULL);
        const auto& chn = chns[h % chns.size()];
        // Even spacing: with a span of 3600 and an nCount of 4, the offsets are 0, 900, 1800 and
        // 2700.
        const N_TIME_T t = static_cast<N_TIME_T>(tFrom + nSpan * i / nCount);
        CVehicleRecordLogInfo r = Generated(chn.first, chn.second, t, h, watched);
        if (nFlags != 0) {
            const bool bWasAlarm = (r.recordFlags & 2) != 0;
            r.recordFlags = nFlags;
            // Forcing flags without the alarm bit strips the alarm details that a generated alarm
            // had.
            if (!(nFlags & 2)) {
                r.cause = 0;
                r.auxTime = 0;
            } else if (!bWasAlarm) {
                if (!watched.empty()) {
                    const Watched& w = watched[(h >> 8) % watched.size()];
                    r.plateNumber = w.strPlate;
                    r.cause = w.nCause;
                    GiveLooksOfPlate(r);
                }
                r.auxTime = t + 1;
            }
        }
        if (writer.write(r, true) == 0)
            return false;
    }
    return true;
}

// Inserts a task whose id is 0 or less and gives it the store's new id; any other id updates the
// row with that id. Returns false when the statement fails or a new id is out of range.
bool WriteTaskRow(sqlite3* db, CVehicleTaskInfo& t)
{
    const bool bNew = t.taskId <= 0;
    Stmt st(db, bNew ? "INSERT INTO vehicle_task(status, name, start, end, cause, description, reserved, photo, plate)"
                       " VALUES(?,?,?,?,?,?,?,?,?)"
                     : "UPDATE vehicle_task SET status=?, name=?, start=?, end=?, cause=?, description=?,"
                       " reserved=?, photo=?, plate=? WHERE id=?");
    st.bind(1, t.status)
        .bind(2, t.taskName)
        .bind(3, t.startTime)
        .bind(4, t.endTime)
        .bind(5, t.cause)
        .bind(6, t.description)
        .bind(7, t.reserved)
        .bind(8, t.photo)
        .bind(9, t.plateNumber);
    if (!bNew)
        st.bind(10, t.taskId);
    if (!st.run())
        return false;
    if (bNew) {
        t.taskId = NewRowId(db);
    }
    return t.taskId > 0;
}

} // namespace vehicle

// m_fetch is the select of kRecordColumns by id, which readRecords runs for a list of ids.
Vehicles::Vehicles(Site* pSite)
    : m_pSite(pSite), m_fetch(std::string("SELECT ") + vehicle::kRecordColumns + " FROM vehicle_record WHERE id=?")
{
}

Vehicles::~Vehicles()
{
    // Stops and joins the live thread first, so no tick can call store() on a destroyed object.
    stopLive();
}

// Reads the tasks into a local map and swaps it in only when the read succeeded. A failed read
// therefore keeps the tasks held before and leaves m_bLoaded false, so the next call retries.
// store() calls this under mutex.
bool Vehicles::ensureLoaded()
{
    if (m_bLoaded)
        return true;
    bool bOk = false;
    decltype(tasks) loaded;
    m_pSite->store().read([&](sqlite3* db) {
        Stmt st(db, "SELECT id, status, name, start, end, cause, description, reserved, photo, plate FROM vehicle_task"
                    " ORDER BY id");
        while (st.next()) {
            CVehicleTaskInfo t;
            t.taskId = st.i64(0);
            t.status = st.i32(1);
            t.taskName = st.text(2);
            t.startTime = st.i32(3);
            t.endTime = st.i32(4);
            t.cause = st.i32(5);
            t.description = st.text(6);
            t.reserved = st.text(7);
            t.photo = st.bytes(8);
            t.plateNumber = st.text(9);
            loaded[t.taskId] = t;
        }
        // A read counts only if the statement was prepared and no step failed.
        bOk = st.ok() && !st.failed();
    });
    if (!bOk)
        return false;
    tasks.swap(loaded);
    m_bLoaded = true;
    return true;
}

void Vehicles::clear()
{
    // The prepared fetch is dropped before the lock is taken; the next ensureLoaded() reads the
    // tasks from whatever store is open by then.
    m_fetch.drop();
    std::lock_guard<std::mutex> lock(mutex);
    tasks.clear();
    results.clear();
    m_bLoaded = false;
}

// Returns the tasks with status 1 whose window contains tAt, both ends included; store() calls
// this under mutex, which guards tasks.
std::vector<vehicle::Watched> Vehicles::watchedAt(N_TIME_T tAt) const
{
    std::vector<vehicle::Watched> lst;
    for (const auto& kv : tasks) {
        const CVehicleTaskInfo& t = kv.second;
        if (t.status == 1 && t.startTime <= tAt && tAt <= t.endTime)
            lst.push_back({t.plateNumber, t.cause});
    }
    return lst;
}

bool Vehicles::persistTask(CVehicleTaskInfo& task)
{
    // The write goes through a copy, so task keeps its old id unless the store write succeeded; a
    // new task then takes the store's id.
    CVehicleTaskInfo row = task;
    if (!m_pSite->store().write([&](sqlite3* db) { return vehicle::WriteTaskRow(db, row); }))
        return false;
    task.taskId = row.taskId;
    return true;
}

bool Vehicles::eraseTask(long long lTaskId)
{
    return m_pSite->store().write([&](sqlite3* db) {
        Stmt st(db, "DELETE FROM vehicle_task WHERE id=?");
        return st.bind(1, lTaskId).run();
    });
}

bool Vehicles::readRecords(const std::vector<long long>& ids, std::list<CVehicleRecordLogInfo>& lst)
{
    std::list<CVehicleRecordLogInfo> out;
    // Records come back without pictures, and plate pictures are attached afterwards, outside the
    // store's read. lst is replaced only when the read succeeded.
    if (!m_fetch.read(m_pSite->store(), ids, [&](Stmt& st) { out.push_back(vehicle::RecordFromRow(st)); }))
        return false;
    for (CVehicleRecordLogInfo& r : out)
        r.platePic = vehicle::PlatePicture(r.plateNumber, r.plateColor);
    lst.swap(out);
    return true;
}

long long Vehicles::recognize(CHN_ID lChn, int nFlags, const std::string& strPlate)
{
    // A sighting with the caller's flags and plate, in place of the live rules.
    return store(lChn, nFlags, strPlate, false);
}

// Makes one sighting on a video channel, stores it and, when the channel is subscribed to
// vehicles, posts it as an event. Returns the new record id, or 0 when the site is not loaded, the
// channel is unknown or not video, or the store failed.
long long Vehicles::store(CHN_ID lChn, int nFlags, const std::string& strPlate, bool bLive)
{
    // A non-zero result from the site's loading means it failed, and no record is made.
    if (m_pSite->ensureLoaded())
        return 0;
    std::string strCamera;
    {
        // The camera name is read under treeMutex, and that lock is released before this object's
        // own mutex is taken.
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        const CChannelBean* pChn = m_pSite->findChannel(lChn);
        if (!pChn || pChn->m_nChnType != CHN_TYPE_VIDEO)
            return 0;
        strCamera = pChn->m_strChnName;
    }
    const N_TIME_T tNow = Site::now();
    std::vector<vehicle::Watched> watched;
    unsigned long long h = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!ensureLoaded())
            return 0;
        watched = watchedAt(tNow);
        // m_nSeen changes the hash for every sighting, so two sightings on one channel in the same
        // second still differ.
        h = vehicle::Scramble(static_cast<unsigned long long>(lChn) ^ (++m_nSeen << 20) ^
                              static_cast<unsigned long long>(tNow));
    }
    // No watched list is passed, so Generated never makes an alarm here; the branches below decide
    // that instead.
    CVehicleRecordLogInfo rec = vehicle::Generated(lChn, strCamera, tNow, h, {});
    if (bLive) {
        // a quarter of the live vehicles carry a watched plate
        if (h % 4 == 0 && !watched.empty()) {
            const vehicle::Watched& w = watched[(h >> 8) % watched.size()];
            rec.recordFlags = 3;
            rec.plateNumber = w.strPlate;
            rec.cause = w.nCause;
        }
    } else {
        // An explicit sighting keeps nFlags as given. Its plate is the caller's, else a watched
        // one when the alarm bit is set, else the generated one. A cause is set only when the
        // alarm bit is set and the plate is being watched.
        rec.recordFlags = nFlags;
        if (!strPlate.empty())
            rec.plateNumber = strPlate;
        else if ((nFlags & 2) && !watched.empty())
            rec.plateNumber = watched[(h >> 8) % watched.size()].strPlate;
        auto w = std::find_if(watched.begin(), watched.end(),
                              [&](const vehicle::Watched& x) { return x.strPlate == rec.plateNumber; });
        rec.cause = (nFlags & 2) && w != watched.end() ? w->nCause : 0;
    }
    // Looks are derived once the plate is final, so they match VehiclePhoto of the same plate.
    vehicle::GiveLooksOfPlate(rec);
    if (rec.recordFlags & 2)
        rec.auxTime = tNow + 1;
    long long lId = 0;
    // The store names the picture. The name set below repeats the form RecordFromRow builds, for
    // example id 42 gives "42_<plate>.png".
    if (!m_pSite->store().write([&](sqlite3* db) { return (lId = vehicle::RecordWriter(db).write(rec, true)) != 0; })) {
        vehicle::LogVehicles(4, __LINE__, QStringLiteral("a vehicle at %1 was not stored").arg(lChn));
        return 0;
    }
    rec.recordId = lId;
    rec.platePicName = std::to_string(lId) + "_" + rec.plateNumber + ".png";
    bool bSubscribed = false;
    {
        // Subscription is checked after the write, under the faces' lock alone. The row is stored
        // either way; only subscribed channels get the picture drawn and the event posted.
        Faces& faces = *m_pSite->faces();
        std::lock_guard<std::mutex> lock(faces.mutex);
        const std::vector<CHN_ID> subs = faces.subscribedChannels(SMART_SUBSCRIBE_VEHICLE);
        bSubscribed = std::find(subs.begin(), subs.end(), lChn) != subs.end();
    }
    if (bSubscribed) {
        rec.platePic = vehicle::PlatePicture(rec.plateNumber, rec.plateColor);
        CEventBean e(EVENT_VEHICLE_RECORD, lChn);
        e.m_pVehicleRecord = std::make_shared<const CVehicleRecordLogInfo>(rec);
        m_pSite->events().post(EVENT_GROUP_VEHICLE, e);
    }
    return lId;
}

void Vehicles::startLive()
{
    // The interval is TORVEL_PLATE_INTERVAL seconds when that variable holds a number, else 4.
    // Each tick makes one live sighting per channel subscribed to vehicles.
    m_live.start("TORVEL_PLATE_INTERVAL", 4, [this] {
        std::vector<CHN_ID> chns;
        {
            Faces& faces = *m_pSite->faces();
            std::lock_guard<std::mutex> lock(faces.mutex);
            // The list is copied and the faces' lock released before store() runs, because store()
            // takes that same lock again.
            chns = faces.subscribedChannels(SMART_SUBSCRIBE_VEHICLE);
        }
        for (CHN_ID lChn : chns)
            store(lChn, 1, std::string(), true);
    });
}

void Vehicles::stopLive()
{
    // Returns once the ticker's thread has ended, after any tick already under way has finished.
    m_live.stop();
}

} // namespace torvel
