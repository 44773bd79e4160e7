// Fonts and text. Faces map to the bundled fonts, registered from their files at first
// use; glyphs are rendered without antialiasing into a mask and blended in the text
// colour, so text never depends on the system's font choice or smoothing.
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gdi/gdi_internal.h"

namespace gdi {
namespace {

// CP1252 0x80..0x9F; the rest is Latin-1.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromCp1252(const char* s, int n) {
  // The text converted last, shared: a label is measured and then drawn, and both ask for it.
  thread_local std::string lastBytes;
  thread_local QString lastText;
  if (size_t(n) == lastBytes.size() && (n == 0 || std::memcmp(s, lastBytes.data(), size_t(n)) == 0))
    return lastText;
  QString out(n, Qt::Uninitialized);
  QChar* to = out.data();
  for (int i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    to[i] = c >= 0x80 && c < 0xA0 ? QChar(kCp1252High[c - 0x80]) : QChar(c);
  }
  lastBytes.assign(s, size_t(n));
  lastText = out;
  return out;
}

void ensureApp() {
  if (QCoreApplication::instance()) return;
  // The window layer creates the application first; a program without windows (tests,
  // tools) gets an off-screen one here.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "casarix";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

struct Families {
  QString sans, serif, mono;
};

QString registerFirst(std::initializer_list<const char*> files) {
  QString family;
  for (const char* f : files) {
    if (!QFile::exists(QString::fromLatin1(f))) continue;
    int id = QFontDatabase::addApplicationFont(QString::fromLatin1(f));
    if (id >= 0 && family.isEmpty()) {
      QStringList fams = QFontDatabase::applicationFontFamilies(id);
      if (!fams.isEmpty()) family = fams.front();
    }
  }
  return family;
}

const Families& families() {
  static Families f = [] {
    ensureApp();
    const char* lib = "/usr/share/fonts/truetype/liberation2/";
    const char* dv = "/usr/share/fonts/truetype/dejavu/";
    auto files = [](const char* dir, const char* base, std::initializer_list<const char*> styles) {
      std::vector<std::string> v;
      for (const char* s : styles) v.push_back(std::string(dir) + base + s + ".ttf");
      return v;
    };
    auto reg = [](const std::vector<std::string>& v) {
      QString family;
      for (const std::string& f : v) {
        QString r = registerFirst({f.c_str()});
        if (family.isEmpty()) family = r;
      }
      return family;
    };
    Families out;
    out.sans = reg(files(lib, "LiberationSans-", {"Regular", "Bold", "Italic", "BoldItalic"}));
    if (out.sans.isEmpty()) out.sans = reg(files(dv, "DejaVuSans", {"", "-Bold", "-Oblique", "-BoldOblique"}));
    out.serif = reg(files(lib, "LiberationSerif-", {"Regular", "Bold", "Italic", "BoldItalic"}));
    if (out.serif.isEmpty()) out.serif = reg(files(dv, "DejaVuSerif", {"", "-Bold", "-Italic", "-BoldItalic"}));
    out.mono = reg(files(lib, "LiberationMono-", {"Regular", "Bold", "Italic", "BoldItalic"}));
    if (out.mono.isEmpty()) out.mono = reg(files(dv, "DejaVuSansMono", {"", "-Bold", "-Oblique", "-BoldOblique"}));
    if (out.serif.isEmpty()) out.serif = out.sans;
    if (out.mono.isEmpty()) out.mono = out.sans;
    return out;
  }();
  return f;
}

// The pixels a text sets, relative to its reference point: rows of half-open runs, as
// (row, first column, column after the last) triples.
struct TextMask {
  std::vector<int> runs;
  int tx = 0, ty = 0, width = 0, height = 0;  // where and how large the mask was rendered
  int advance = 0;  // the text's advance in its font: a text drawn again is not measured again
};

struct FontData {
  QFont font;
  std::unique_ptr<QFontMetrics> metrics;
  int ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0, aveWidth = 0, maxWidth = 0;
  int weight = FW_NORMAL;
  bool fixed = false;
  // The escapement's cosine and sine: every text drawn in the font turns by them.
  double cosine = 1.0, sine = 0.0;
  // A plan draws the same few lengths and labels thousands of times, each measured and then
  // drawn: the advance of every text measured in this font, and the pixels of every text drawn
  // in it, are kept (bounded) so that neither is shaped or rendered twice.
  QHash<QString, int> advances;
  QHash<QString, TextMask> masks[9];  // by the alignment's place on the text (alignmentIndex), then the text
  size_t maskBytes = 0;
  ~FontData();
  void forgetMasks();
};
constexpr int kAdvancesPerFont = 4096;
constexpr size_t kMaskBytesPerFont = size_t(2) << 20, kMaskBytesInAll = size_t(32) << 20;
size_t keptMaskBytes = 0;  // of every font's masks

FontData::~FontData() { keptMaskBytes -= maskBytes; }

void FontData::forgetMasks() {
  for (auto& m : masks) m.clear();
  keptMaskBytes -= maskBytes;
  maskBytes = 0;
}

QString familyFor(const LOGFONT& lf) {
  const Families& f = families();
  QString face = QString::fromLatin1(lf.lfFaceName, int(strnlen(lf.lfFaceName, LF_FACESIZE))).toLower();
  int family = lf.lfPitchAndFamily & 0xF0, pitch = lf.lfPitchAndFamily & 3;
  if (face.contains(QLatin1String("courier")) || face.contains(QLatin1String("mono")) ||
      face.contains(QLatin1String("fixed")) || (face.isEmpty() && (family == FF_MODERN || pitch == FIXED_PITCH)))
    return f.mono;
  if (face.contains(QLatin1String("times")) || face.contains(QLatin1String("serif") ) ||
      face.contains(QLatin1String("roman")) || (face.isEmpty() && family == FF_ROMAN)) {
    if (!face.contains(QLatin1String("sans"))) return f.serif;
  }
  return f.sans;
}

// The text engine data of every font description made so far, shared by all fonts made from the
// same LOGFONT: plans make and delete a font for every label they draw. Bounded; a font keeps
// its data alive when the table lets it go.
using SharedFontData = std::shared_ptr<FontData>;
struct FontKey {
  LOGFONT lf;
  bool operator==(const FontKey& o) const { return std::memcmp(&lf, &o.lf, sizeof lf) == 0; }
};
struct FontKeyHash {
  size_t operator()(const FontKey& k) const {
    return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(&k.lf), sizeof k.lf));
  }
};
std::unordered_map<FontKey, SharedFontData, FontKeyHash>& fontTable() {
  // Never destroyed: its fonts must not outlive the application object at exit.
  static auto* table = new std::unordered_map<FontKey, SharedFontData, FontKeyHash>;
  return *table;
}
constexpr size_t kFontTableLimit = 512;

FontData* buildFontData(const LOGFONT& lf);

// The description asked for last: a plan makes the same label font for label after label, and
// comparing it with the last one costs less than hashing it into the table.
struct LastFont {
  FontKey key{};
  SharedFontData data;
};
LastFont& lastFont() {
  static auto* last = new LastFont;  // never destroyed, like the table
  return *last;
}

FontData* fontData(FontObj* fo) {
  if (fo->data) return static_cast<FontData*>(fo->data.get());
  const FontKey key{fo->lf};
  LastFont& last = lastFont();
  if (last.data && last.key == key) {
    fo->data = last.data;
    return last.data.get();
  }
  auto& table = fontTable();
  auto it = table.find(key);
  if (it == table.end()) {
    if (table.size() >= kFontTableLimit) table.clear();
    it = table.emplace(key, SharedFontData(buildFontData(fo->lf))).first;
  }
  fo->data = it->second;
  last.key = key;
  last.data = it->second;
  return it->second.get();
}

FontData* buildFontData(const LOGFONT& lf) {
  auto* d = new FontData;
  QFont font(familyFor(lf));
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  font.setHintingPreference(lf.lfWidth > 0 ? QFont::PreferVerticalHinting : QFont::PreferFullHinting);
  LONG weight = lf.lfWeight;  // a copy: the record is packed
  d->weight = weight <= 0 ? FW_NORMAL : std::min<LONG>(weight, 1000);
  font.setWeight(QFont::Weight(d->weight));
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);
  font.setKerning(false);
  // Negative heights give the character (em) height; positive ones the cell height.
  int h = lf.lfHeight;
  int64_t mag = h < 0 ? -int64_t(h) : h;
  int px = int(std::clamp<int64_t>(mag, 1, 2000));
  if (h == 0) {
    px = 13;
  } else if (h > 0) {
    QFont ref = font;
    ref.setPixelSize(1000);
    QFontMetricsF m(ref);
    double cell = m.ascent() + m.descent();
    px = std::max(1, int(std::lround(double(px) * 1000.0 / (cell > 0 ? cell : 1000.0))));
  }
  font.setPixelSize(px);
  if (lf.lfWidth > 0) {
    QFontMetrics m(font);
    int natural = std::max(1, m.horizontalAdvance(QLatin1Char('x')));
    font.setStretch(std::clamp(int(std::lround(100.0 * lf.lfWidth / natural)), 1, 4000));
  }
  d->font = font;
  d->metrics = std::make_unique<QFontMetrics>(font);
  const QFontMetrics& m = *d->metrics;
  d->ascent = m.ascent();
  d->descent = m.descent();
  d->internalLeading = std::max(0, d->ascent + d->descent - px);
  d->externalLeading = std::max(0, m.leading());
  d->aveWidth = m.horizontalAdvance(QLatin1Char('x'));
  d->maxWidth = m.maxWidth();
  d->fixed = QFontInfo(font).fixedPitch();
  const double rad = lf.lfEscapement / 10.0 * M_PI / 180.0;
  d->cosine = std::cos(rad), d->sine = std::sin(rad);
  return d;
}

FontObj* currentFont(DcObj* dc) {
  FontObj* f = getFont(dc->st.font);
  return f ? f : getFont(stockFont(SYSTEM_FONT));
}

int advance(FontData* fd, const QString& s) {
  auto it = fd->advances.constFind(s);
  if (it != fd->advances.constEnd()) return it.value();
  if (fd->advances.size() >= kAdvancesPerFont) fd->advances.clear();
  const int width = fd->metrics->horizontalAdvance(s);
  fd->advances.insert(s, width);
  return width;
}
// The advance with the device context's character extra.
int advance(FontData* fd, const QString& s, int extra) { return advance(fd, s) + extra * int(s.size()); }

// Fills a device polygon with a colour through the clip (text backgrounds), optionally
// limited to [limit].
void fillPolygonColor(Painter& p, const POINT* pts, int n, uint32_t color, const RECT* limit) {
  Ink ink;
  ink.color = color;
  const RECT& box = p.clipBox();
  forEachScanRow(scanPolygon(pts, &n, 1, WINDING, box.top, box.bottom), [&](int y, const int* xs, int k) {
    if (limit && (y < limit->top || y >= limit->bottom)) return;
    for (int i = 0; i + 1 < k; i += 2) {
      int a = xs[i], b = xs[i + 1];
      if (limit) { a = std::max<int>(a, limit->left); b = std::min<int>(b, limit->right); }
      p.span(y, a, b, ink);
    }
  });
}

struct TextRun {
  QString text;
  std::vector<int> dx;  // per-character advances, or empty
};

// The glyphs of a text drawn with its reference point at the origin, the text frame turned by
// (cs, sn) and its baseline's start at (ux0, base) in that frame, rendered without antialiasing
// into a mask that covers the turned cell with room for overhangs.
QImage renderMask(FontData* fd, const TextRun& run, int ux0, int base, double cs, double sn, int mx0, int my0,
                  int width, int height) {
  QImage mask(width, height, QImage::Format_ARGB32_Premultiplied);
  mask.fill(0);
  QPainter qp(&mask);
  qp.setRenderHint(QPainter::TextAntialiasing, false);
  qp.setRenderHint(QPainter::Antialiasing, false);
  qp.setFont(fd->font);
  qp.setPen(QColor(255, 255, 255));
  qp.setTransform(QTransform(cs, -sn, sn, cs, -mx0, -my0));
  if (run.dx.empty()) {
    qp.drawText(QPointF(ux0, base), run.text);
  } else {
    int u = ux0;
    for (int i = 0; i < run.text.size(); ++i) {
      qp.drawText(QPointF(u, base), run.text.mid(i, 1));
      u += i < int(run.dx.size()) ? run.dx[size_t(i)] : 0;
    }
  }
  return mask;
}

// Masks larger than this are not kept: a huge text is rendered for the part of it in view.
constexpr int64_t kKeptMaskPixels = int64_t(1) << 18;

// Which of the nine points of the text's cell (left, right or centre; top, bottom or baseline)
// the alignment puts on the reference point, as drawText reads it.
int alignmentIndex(UINT align) {
  const UINT h = align & TA_CENTER, v = align & TA_BASELINE;
  return (h == TA_CENTER ? 2 : h == TA_RIGHT ? 1 : 0) * 3 + (v == TA_BASELINE ? 2 : v == TA_BOTTOM ? 1 : 0);
}

// The kept mask of a text in a font and alignment, made at its first use, for a mask whose
// origin lies (tx, ty) up and left of the reference point and which is width x height pixels.
// Turned glyphs are placed by Qt with rounding that depends on their offset in the mask, so a
// mask is kept together with the offset it was rendered at and serves the places that give the
// same offset: nearly all, since the offset follows from the text's cell alone.
// The kept mask of a text in a font and alignment, if there is one.
const TextMask* keptMask(FontData* fd, const QString& text, UINT align) {
  const QHash<QString, TextMask>& masks = fd->masks[alignmentIndex(align)];
  auto it = masks.constFind(text);
  return it == masks.constEnd() ? nullptr : &*it;
}

bool serves(const TextMask& m, int tx, int ty, int width, int height) {
  return m.tx == tx && m.ty == ty && m.width >= width && m.height >= height;
}

const TextMask& maskOf(FontData* fd, const QString& text, UINT align, int advanceWidth, int ux0, int base, double cs,
                       double sn, int tx, int ty, int width, int height) {
  QHash<QString, TextMask>& masks = fd->masks[alignmentIndex(align)];
  auto it = masks.find(text);
  if (it != masks.end() && serves(*it, tx, ty, width, height)) return *it;
  TextRun run;
  run.text = text;
  const QImage mask = renderMask(fd, run, ux0, base, cs, sn, -tx, -ty, width, height);
  TextMask kept;
  kept.tx = tx, kept.ty = ty, kept.width = width, kept.height = height;
  kept.advance = advanceWidth;
  for (int j = 0; j < mask.height(); ++j) {
    const uint32_t* m = reinterpret_cast<const uint32_t*>(mask.constScanLine(j));
    for (int i = 0; i < mask.width();) {
      if ((m[i] >> 24) < 128) {
        ++i;
        continue;
      }
      int e = i + 1;
      while (e < mask.width() && (m[e] >> 24) >= 128) ++e;
      kept.runs.insert(kept.runs.end(), {j - ty, i - tx, e - tx});
      i = e;
    }
  }
  const size_t bytes = kept.runs.size() * sizeof(int) + size_t(text.size()) * 2 + 64;
  if (fd->maskBytes + bytes > kMaskBytesPerFont || keptMaskBytes + bytes > kMaskBytesInAll) fd->forgetMasks();
  if (keptMaskBytes + bytes > kMaskBytesInAll)
    for (auto& entry : fontTable()) entry.second->forgetMasks();
  fd->maskBytes += bytes;
  keptMaskBytes += bytes;
  return *masks.insert(text, std::move(kept));
}

// A kept mask painted in a solid colour with the text's reference point at device (x, y).
void paintMask(Painter& p, const TextMask& mask, int x, int y, const RECT* clipTo, uint32_t color) {
  for (size_t i = 0; i + 2 < mask.runs.size(); i += 3) {
    const int yy = y + mask.runs[i];
    if (clipTo && (yy < clipTo->top || yy >= clipTo->bottom)) continue;
    int lo = x + mask.runs[i + 1], hi = x + mask.runs[i + 2];
    if (clipTo) lo = std::max<int>(lo, clipTo->left), hi = std::min<int>(hi, clipTo->right);
    p.clipped(yy, lo, hi, [&](uint32_t* row, int a, int b) { std::fill(row + a, row + b, color); });
  }
}

int drawText(DcObj* dc, int x, int y, const TextRun& given, UINT align, const RECT* clipTo, bool opaqueBk);

// The ways a text goes other than into pixels of the screen (a capture, a picture's record, a
// path, a printed page's words) and the spaced and cut texts are taken out of line: a plan
// draws tens of thousands of plain texts a paint between its other figures' code, and the
// common way through is kept short so that it stays in the instruction cache.

// The text with the device context's character extra as per-character advances.
[[gnu::noinline, gnu::cold]] TextRun spacedRun(FontData* fd, const TextRun& given, int extra) {
  TextRun spaced;
  spaced.text = given.text;
  int before = 0;
  for (int i = 0; i < given.text.size(); ++i) {
    const int upTo = advance(fd, given.text.left(i + 1));
    spaced.dx.push_back(upTo - before + extra);
    before = upTo;
  }
  return spaced;
}

[[gnu::noinline, gnu::cold]] void captureText(DcObj* dc, FontData* fd, const TextRun& run, QPointF start,
                                              double angle) {
  CapturedFigure f;
  f.kind = CapturedFigure::Kind::Text;
  const QByteArray bytes = run.text.toLatin1();
  f.text.assign(bytes.constData(), size_t(bytes.size()));
  f.at = POINT{LONG(std::lround(start.x())), LONG(std::lround(start.y()))};
  f.height = fd->ascent;
  f.degrees = angle;
  f.font = currentFont(dc)->lf;
  (*dc->capture)(f);
}

[[gnu::noinline, gnu::cold]] void recordText(DcObj* dc, int x, int y, const TextRun& run, UINT align,
                                             const RECT* clipTo, bool opaqueBk, const QPointF (&corners)[4]) {
  bool hasClip = clipTo != nullptr;
  RECT clip = clipTo ? *clipTo : RECT{0, 0, 0, 0};
  RECT cell{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const QPointF& c : corners) {
    cell.left = std::min<LONG>(cell.left, LONG(std::floor(c.x())));
    cell.top = std::min<LONG>(cell.top, LONG(std::floor(c.y())));
    cell.right = std::max<LONG>(cell.right, LONG(std::ceil(c.x())));
    cell.bottom = std::max<LONG>(cell.bottom, LONG(std::ceil(c.y())));
  }
  metaRecord(dc, [=](DcObj* t, const MetaXform& m) {
    if (m.bounds) m.rect(cell);  // the picture's bounds hold the whole text cell
    int tx = m.x(x), ty = m.y(y);
    RECT c = m.rect(clip);
    if (!t) return;
    TextRun r = run;
    for (int& v : r.dx) v = m.w(v);
    drawText(t, tx, ty, r, align, hasClip ? &c : nullptr, opaqueBk);
  });
}

[[gnu::noinline, gnu::cold]] void textToPath(DcObj* dc, FontData* fd, int x, int y, const TextRun& run, int ux0,
                                             int base, double cs, double sn) {
  QPainterPath path;
  if (run.dx.empty()) {
    path.addText(QPointF(ux0, base), fd->font, run.text);
  } else {
    int u = ux0;
    for (int i = 0; i < run.text.size(); ++i) {
      path.addText(QPointF(u, base), fd->font, run.text.mid(i, 1));
      u += i < int(run.dx.size()) ? run.dx[size_t(i)] : 0;
    }
  }
  QTransform t(cs, -sn, sn, cs, x, y);
  for (const QPolygonF& poly : path.toSubpathPolygons(t)) {
    std::vector<POINT> pts;
    for (const QPointF& q : poly) pts.push_back(POINT{LONG(std::lround(q.x())), LONG(std::lround(q.y()))});
    if (pts.size() > 1 && pts.front().x == pts.back().x && pts.front().y == pts.back().y) pts.pop_back();
    if (pts.size() >= 2) pathAdd(dc, pts.data(), int(pts.size()), true, false);
  }
}

// A printed page keeps its words besides their picture, where they fall on the page.
[[gnu::noinline, gnu::cold]] void notePrinted(DcObj* dc, Painter& p, FontData* fd, const TextRun& run, int width,
                                              double angle, QPointF start, const QPointF (&corners)[4]) {
  const RECT& box = p.clipBox();
  double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
  for (const QPointF& c : corners) {
    minX = std::min(minX, c.x()), minY = std::min(minY, c.y());
    maxX = std::max(maxX, c.x()), maxY = std::max(maxY, c.y());
  }
  if (maxX > box.left && minX < box.right && maxY > box.top && minY < box.bottom) {
    casarix::PrintedText t;
    t.text = run.text.toStdString();
    t.x = int(std::lround(start.x()));
    t.y = int(std::lround(start.y()));
    t.width = width;
    t.angle = angle;
    t.family = fd->font.family().toStdString();
    t.pixelSize = fd->font.pixelSize();
    t.bold = fd->font.bold();
    t.italic = fd->font.italic();
    notePrintedText(dc, std::move(t));
  }
}

[[gnu::noinline, gnu::cold]] void fillTextBackground(DcObj* dc, Painter& p, const QPointF (&corners)[4],
                                                     const RECT* clipTo) {
  POINT bg[4];
  for (int i = 0; i < 4; ++i) bg[i] = POINT{LONG(std::lround(corners[i].x())), LONG(std::lround(corners[i].y()))};
  fillPolygonColor(p, bg, 4, pixelOf(dc->st.bkColor), clipTo);
}

// A text rendered for this place alone (cut by the clip box's left or top, spaced, or too large
// to keep) into a mask of the part [mx0, mx1) x [my0, my1) in view.
[[gnu::noinline]] void drawRenderedText(Painter& p, FontData* fd, int x, int y, const TextRun& run, int ux0,
                                        int base, double cs, double sn, int mx0, int my0, int mx1, int my1,
                                        const RECT* clipTo, uint32_t color) {
  const QImage mask = renderMask(fd, run, ux0, base, cs, sn, mx0 - x, my0 - y, mx1 - mx0, my1 - my0);
  for (int j = 0; j < mask.height(); ++j) {
    int yy = my0 + j;
    if (clipTo && (yy < clipTo->top || yy >= clipTo->bottom)) continue;
    const uint32_t* m = reinterpret_cast<const uint32_t*>(mask.constScanLine(j));
    int lo = mx0, hi = mx1;
    if (clipTo) { lo = std::max<int>(lo, clipTo->left); hi = std::min<int>(hi, clipTo->right); }
    p.clipped(yy, lo, hi, [&](uint32_t* row, int a, int b) {
      for (int xx = a; xx < b; ++xx)
        if ((m[xx - mx0] >> 24) >= 128) row[xx] = color;
    });
  }
}

// Draws text with its reference point at device (x, y); returns the advance.
int drawText(DcObj* dc, int x, int y, const TextRun& given, UINT align, const RECT* clipTo, bool opaqueBk) {
  FontData* fd = fontData(currentFont(dc));
  TextRun spaced;
  if (given.dx.empty() && dc->st.charExtra != 0 && !given.text.isEmpty())
    spaced = spacedRun(fd, given, dc->st.charExtra);
  const TextRun& run = spaced.dx.empty() ? given : spaced;
  // A text drawn before in this font and alignment has its advance kept with its mask: one
  // look-up serves both.
  const TextMask* kept = run.dx.empty() ? keptMask(fd, run.text, align) : nullptr;
  int width = 0;
  if (kept) width = kept->advance;
  else if (run.dx.empty()) width = advance(fd, run.text);
  else for (int v : run.dx) width += v;
  int ux0 = 0;
  switch (align & TA_CENTER) {
    case TA_CENTER: ux0 = -width / 2; break;
    case TA_RIGHT: ux0 = -width; break;
    default: break;
  }
  int base = 0;  // baseline in the text frame (v grows downwards)
  switch (align & TA_BASELINE) {
    case TA_BASELINE: base = 0; break;
    case TA_BOTTOM: base = -fd->descent; break;
    default: base = fd->ascent; break;
  }
  const double angle = currentFont(dc)->lf.lfEscapement / 10.0;  // counter-clockwise
  const double cs = fd->cosine, sn = fd->sine;
  auto frame = [&](double u, double v) {  // text frame to device
    return QPointF(x + u * cs + v * sn, y - u * sn + v * cs);
  };
  const QPointF corners[4] = {frame(ux0, base - fd->ascent), frame(ux0 + width, base - fd->ascent),
                              frame(ux0 + width, base + fd->descent), frame(ux0, base + fd->descent)};
  if (dc->capture) {
    captureText(dc, fd, run, frame(ux0, base), angle);
    return width;
  }
  if (!dc->inPath && dc->type == DcType::Meta) {
    recordText(dc, x, y, run, align, clipTo, opaqueBk, corners);
    return width;
  }
  if (dc->inPath) {
    textToPath(dc, fd, x, y, run, ux0, base, cs, sn);
    return width;
  }
  Painter p(dc);
  if (!p.ok()) return width;
  if (dc->printer && !run.text.isEmpty()) notePrinted(dc, p, fd, run, width, angle, frame(ux0, base), corners);
  if (opaqueBk) fillTextBackground(dc, p, corners, clipTo);
  if (run.text.isEmpty()) return width;
  const uint32_t color = pixelOf(dc->st.textColor);
  // The mask covers the rotated cell, with room for overhangs, limited to the clip box.
  double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
  for (const QPointF& c : corners) {
    minX = std::min(minX, c.x()), minY = std::min(minY, c.y());
    maxX = std::max(maxX, c.x()), maxY = std::max(maxY, c.y());
  }
  int pad = fd->ascent / 2 + 4;
  const RECT& box = p.clipBox();
  const double cellX0 = std::floor(minX) - pad, cellY0 = std::floor(minY) - pad;
  const double cellX1 = std::ceil(maxX) + pad, cellY1 = std::ceil(maxY) + pad;
  int mx0 = int(std::max<double>(cellX0, box.left));
  int my0 = int(std::max<double>(cellY0, box.top));
  int mx1 = int(std::min<double>(cellX1, box.right));
  int my1 = int(std::min<double>(cellY1, box.bottom));
  if (mx0 >= mx1 || my0 >= my1) return width;
  // A text whose mask starts inside the clip box is rendered as it would be anywhere else: its
  // kept mask serves. So does an upright one cut at the left or top, whose glyphs land on whole
  // pixels wherever it is; a turned one cut there is rendered for this place alone.
  const bool whole = cellX0 >= box.left && cellY0 >= box.top, upright = cs == 1.0 && sn == 0.0;
  if (run.dx.empty() && (whole || upright) && (cellX1 - cellX0) * (cellY1 - cellY0) <= double(kKeptMaskPixels)) {
    const int tx = x - int(cellX0), ty = y - int(cellY0), w = int(cellX1 - cellX0), h = int(cellY1 - cellY0);
    const TextMask& mask = kept && serves(*kept, tx, ty, w, h)
                               ? *kept
                               : maskOf(fd, run.text, align, width, ux0, base, cs, sn, tx, ty, w, h);
    paintMask(p, mask, x, y, clipTo, color);
    return width;
  }
  drawRenderedText(p, fd, x, y, run, ux0, base, cs, sn, mx0, my0, mx1, my1, clipTo, color);
  return width;
}

TextRun makeRun(const char* s, int n, const INT* dx) {
  TextRun r;
  r.text = fromCp1252(s, n);
  if (dx) r.dx.assign(dx, dx + n);
  return r;
}

}  // namespace

}  // namespace gdi

using namespace gdi;

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return nullptr;
  auto f = std::make_unique<FontObj>();
  f->lf = *font;
  f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(addObject(std::move(f)));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCSTR face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = BYTE(italic);
  lf.lfUnderline = BYTE(underline);
  lf.lfStrikeOut = BYTE(strikeOut);
  lf.lfCharSet = BYTE(charSet);
  lf.lfOutPrecision = BYTE(outPrecision);
  lf.lfClipPrecision = BYTE(clipPrecision);
  lf.lfQuality = BYTE(quality);
  lf.lfPitchAndFamily = BYTE(pitchAndFamily);
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx) {
  DcObj* dc = getDc(hdc);
  if (!dc || (length > 0 && !text) || length > (1u << 24)) return FALSE;
  RECT dr{0, 0, 0, 0};
  if (rect) {
    dr = RECT{devX(dc, rect->left), devY(dc, rect->top), devX(dc, rect->right), devY(dc, rect->bottom)};
    if (dr.left > dr.right) std::swap(dr.left, dr.right);
    if (dr.top > dr.bottom) std::swap(dr.top, dr.bottom);
  }
  if (rect && (options & ETO_OPAQUE)) {
    Ink ink;
    ink.color = pixelOf(dc->st.bkColor);
    fillRectInk(dc, dr, ink);
  }
  bool updateCp = (dc->st.textAlign & TA_UPDATECP) != 0;
  int rx = updateCp ? devX(dc, dc->st.cp.x) : devX(dc, x);
  int ry = updateCp ? devY(dc, dc->st.cp.y) : devY(dc, y);
  TextRun run = makeRun(text, int(length), dx);
  int w = drawText(dc, rx, ry, run, dc->st.textAlign, (rect && (options & ETO_CLIPPED)) ? &dr : nullptr,
                   dc->st.bkMode == OPAQUE);
  if (updateCp) {
    double rad = currentFont(dc)->lf.lfEscapement / 10.0 * M_PI / 180.0;
    // The position moves along the baseline by the advance, unless the text is centred.
    int step = (dc->st.textAlign & TA_CENTER) == TA_CENTER ? 0 : ((dc->st.textAlign & TA_CENTER) == TA_RIGHT ? -w : w);
    dc->st.cp.x += LONG(std::lround(step * std::cos(rad)));
    dc->st.cp.y -= LONG(std::lround(step * std::sin(rad)));
  }
  return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int length) {
  if (length < 0) return FALSE;
  return ExtTextOut(hdc, x, y, 0, nullptr, text, UINT(length), nullptr);
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int length, SIZE* size) {
  DcObj* dc = getDc(hdc);
  if (!dc || !size || length < 0 || (length > 0 && !text)) return FALSE;
  FontData* fd = fontData(currentFont(dc));
  size->cx = advance(fd, fromCp1252(text, length), dc->st.charExtra);
  size->cy = fd->ascent + fd->descent;
  return TRUE;
}

BOOL GetTextExtentExPoint(HDC hdc, LPCSTR text, int length, int maxExtent, INT* fit, INT* dx, SIZE* size) {
  DcObj* dc = getDc(hdc);
  if (!dc || !size || length < 0 || (length > 0 && !text)) return FALSE;
  FontData* fd = fontData(currentFont(dc));
  QString s = fromCp1252(text, length);
  int n = 0;
  for (int i = 0; i < length; ++i) {
    int w = advance(fd, s.left(i + 1), dc->st.charExtra);  // cumulative, so kerning-free sums stay exact
    if (dx) dx[i] = w;
    if (w <= maxExtent) n = i + 1;
  }
  if (fit) *fit = n;
  size->cx = advance(fd, s, dc->st.charExtra);
  size->cy = fd->ascent + fd->descent;
  return TRUE;
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int length, SIZE* size) {
  return GetTextExtentPoint32(hdc, text, length, size);
}

BOOL GetCharWidth32(HDC hdc, UINT first, UINT last, INT* widths) {
  DcObj* dc = getDc(hdc);
  if (!dc || !widths || last < first || last > 255) return FALSE;
  FontData* fd = fontData(currentFont(dc));
  for (UINT c = first; c <= last; ++c) {
    char ch = char(c);
    widths[c - first] = advance(fd, fromCp1252(&ch, 1));
  }
  return TRUE;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
  DcObj* dc = getDc(hdc);
  if (!dc || !tm) return FALSE;
  FontObj* fo = currentFont(dc);
  FontData* fd = fontData(fo);
  *tm = TEXTMETRIC{};
  tm->tmAscent = fd->ascent;
  tm->tmDescent = fd->descent;
  tm->tmHeight = fd->ascent + fd->descent;
  tm->tmInternalLeading = fd->internalLeading;
  tm->tmExternalLeading = fd->externalLeading;
  tm->tmAveCharWidth = fd->aveWidth;
  tm->tmMaxCharWidth = fd->maxWidth;
  tm->tmWeight = fd->weight;
  tm->tmDigitizedAspectX = 96;
  tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = fo->lf.lfItalic ? 1 : 0;
  tm->tmUnderlined = fo->lf.lfUnderline ? 1 : 0;
  tm->tmStruckOut = fo->lf.lfStrikeOut ? 1 : 0;
  // The "fixed pitch" bit is set for variable-pitch fonts.
  tm->tmPitchAndFamily = BYTE((fd->fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                              (fo->lf.lfPitchAndFamily & 0xF0));
  tm->tmCharSet = fo->lf.lfCharSet;
  return TRUE;
}

int GetTextFace(HDC hdc, int size, LPSTR face) {
  DcObj* dc = getDc(hdc);
  if (!dc) return 0;
  const char* name = currentFont(dc)->lf.lfFaceName;
  int n = int(strnlen(name, LF_FACESIZE - 1));
  if (!face) return n + 1;
  if (size <= 0) return 0;
  int k = std::min(n, size - 1);
  std::memcpy(face, name, size_t(k));
  face[k] = 0;
  return k;
}

// ---- DrawText --------------------------------------------------------------------------

namespace {

struct Line {
  QString text;
  int prefixAt = -1;  // index of the underlined character
};

// Splits text into lines (and words for DT_WORDBREAK), strips prefixes.
std::vector<Line> layoutLines(FontData* fd, const QString& all, UINT fmt, int maxWidth, int extra) {
  std::vector<Line> lines;
  auto strip = [&](const QString& s) {
    Line l;
    if (fmt & DT_NOPREFIX) {
      l.text = s;
      return l;
    }
    for (int i = 0; i < s.size(); ++i) {
      if (s[i] == QLatin1Char('&') && i + 1 < s.size()) {
        ++i;
        if (s[i] != QLatin1Char('&') && l.prefixAt < 0) l.prefixAt = int(l.text.size());
      } else if (s[i] == QLatin1Char('&')) {
        continue;  // a lone trailing '&' shows nothing
      }
      l.text.append(s[i]);
    }
    return l;
  };
  auto expandTabs = [&](QString s) {
    if (!(fmt & DT_EXPANDTABS)) return s;
    return s.replace(QLatin1Char('\t'), QString(8, QLatin1Char(' ')));
  };
  QStringList paragraphs;
  if (fmt & DT_SINGLELINE) paragraphs << all;
  else {
    QString t = all;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    paragraphs = t.split(QLatin1Char('\n'));
  }
  for (const QString& para : paragraphs) {
    QString p = expandTabs(para);
    if (!(fmt & DT_WORDBREAK) || (fmt & DT_SINGLELINE)) {
      lines.push_back(strip(p));
      continue;
    }
    // Greedy word wrap on blanks; a word wider than the line stands alone.
    QString cur;
    int i = 0;
    bool any = false;
    while (i < p.size()) {
      int j = i;
      while (j < p.size() && p[j] != QLatin1Char(' ')) ++j;
      int k = j;
      while (k < p.size() && p[k] == QLatin1Char(' ')) ++k;
      QString word = p.mid(i, j - i);
      QString trial = cur + word;  // cur keeps the blanks after its last word
      if (!cur.isEmpty() && advance(fd, strip(trial).text, extra) > maxWidth) {
        while (cur.endsWith(QLatin1Char(' '))) cur.chop(1);
        lines.push_back(strip(cur));
        any = true;
        cur = word + p.mid(j, k - j);
      } else {
        cur = trial + p.mid(j, k - j);
      }
      i = k;
    }
    while (cur.endsWith(QLatin1Char(' '))) cur.chop(1);
    if (!cur.isEmpty() || !any) lines.push_back(strip(cur));
  }
  return lines;
}

}  // namespace

int DrawText(HDC hdc, LPCSTR text, int length, RECT* rect, UINT fmt) {
  DcObj* dc = getDc(hdc);
  if (!dc || !rect || (!text && length != 0)) return 0;
  if (length < 0) length = int(std::strlen(text));
  FontData* fd = fontData(currentFont(dc));
  int lineH = fd->ascent + fd->descent + ((fmt & DT_EXTERNALLEADING) ? fd->externalLeading : 0);
  const int extra = dc->st.charExtra;
  std::vector<Line> lines = layoutLines(fd, fromCp1252(text, length), fmt, int(rect->right - rect->left), extra);
  if (fmt & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) {
    // Lines too wide lose characters at the end for "...".
    const QString dots = QStringLiteral("...");
    int room = int(rect->right - rect->left);
    for (Line& l : lines) {
      if (advance(fd, l.text, extra) <= room) continue;
      while (!l.text.isEmpty() && advance(fd, l.text + dots, extra) > room) l.text.chop(1);
      if (l.prefixAt >= int(l.text.size())) l.prefixAt = -1;
      l.text += dots;
    }
  }
  int widest = 0;
  for (const Line& l : lines) widest = std::max(widest, advance(fd, l.text, extra));
  int height = lineH * int(lines.size());
  if (fmt & DT_CALCRECT) {
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  int top = rect->top;
  if (fmt & DT_SINGLELINE) {
    if (fmt & DT_VCENTER) top = rect->top + (rect->bottom - rect->top - lineH) / 2;
    else if (fmt & DT_BOTTOM) top = rect->bottom - lineH;
  }
  RECT dr{devX(dc, rect->left), devY(dc, rect->top), devX(dc, rect->right), devY(dc, rect->bottom)};
  const RECT* clip = (fmt & DT_NOCLIP) ? nullptr : &dr;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    int w = advance(fd, l.text, extra);
    int x = rect->left;
    if (fmt & DT_CENTER) x = rect->left + (rect->right - rect->left - w) / 2;
    else if (fmt & DT_RIGHT) x = rect->right - w;
    int y = top + int(i) * lineH;
    TextRun run;
    run.text = l.text;
    drawText(dc, devX(dc, x), devY(dc, y), run, TA_LEFT | TA_TOP, clip, dc->st.bkMode == OPAQUE);
    if (l.prefixAt >= 0 && !(fmt & DT_HIDEPREFIX) && !dc->inPath) {
      int u0 = advance(fd, l.text.left(l.prefixAt), extra), u1 = advance(fd, l.text.left(l.prefixAt + 1), extra);
      Ink ink;
      ink.color = pixelOf(dc->st.textColor);
      int uy = devY(dc, y + fd->ascent + 1);
      if (!clip || (uy >= clip->top && uy < clip->bottom)) {
        int a = devX(dc, x + u0), b = devX(dc, x + u1);
        if (clip) { a = std::max<int>(a, clip->left); b = std::min<int>(b, clip->right); }
        fillRectInk(dc, RECT{a, uy, b, uy + 1}, ink);
      }
    }
  }
  return height;
}
