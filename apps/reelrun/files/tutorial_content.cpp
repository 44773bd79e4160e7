/*
 * Makes the tutorial files under a given folder: short videos of a pointer drawing walls, a menu
 * description and a help book. WriteTutorialContent drives it all; for each lesson WriteVideo
 * paints frame after frame on one Canvas and hands the rows to the AVI writer, while TutorialMenu
 * and TutorialBook build their texts from the kTutorials table. Each file is written under a
 * ".part" name and renamed when complete, so a failure leaves no half-made file under the final
 * name. The first failure ends the run with its message in `error`; files finished before it stay.
 */
#include "apps/reelrun/files/tutorial_content.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/help_book.h"
#include "platform/image/avi.h"
#include "platform/ui/ui.h"

namespace {

constexpr int kWidth = 320, kHeight = 240, kFramesPerSecond = 15;
constexpr int kTop = 22, kBottom = kHeight - 34;  // the plan between the title and the caption

struct Point {
  double x, y;
};

struct Wall {
  Point from, to;
};

// A video: its file, its title and the walls the cursor draws one after the other (it goes to
// each wall's start, presses, drags to its end and lets go).
struct Lesson {
  const char* file;
  const char* title;
  int thickness;  // the wall's width on the plan in pixels
  std::vector<Wall> walls;
};

// An off-screen bitmap of one frame's size with the two fonts, all released in the destructor. The
// bitmap stays selected in the DC except while Rows reads it.
class Canvas {
 public:
  Canvas() {
    screen_ = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen_);
    // Made from the screen's DC: a fresh memory DC holds a monochrome bitmap, and one compatible
    // with that would have no colours.
    bitmap_ = CreateCompatibleBitmap(screen_, kWidth, kHeight);
    previous_ = SelectObject(dc_, bitmap_);
    LOGFONT font{};
    // A negative height asks for the character height in pixels, without the internal leading.
    font.lfHeight = -12;
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, "Arial");
    text_ = CreateFontIndirect(&font);
    font.lfWeight = 700;
    bold_ = CreateFontIndirect(&font);
  }
  ~Canvas() {
    // A bitmap still selected in a DC cannot be deleted, so the old one goes back first.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteObject(text_);
    DeleteObject(bold_);
    DeleteDC(dc_);
    ReleaseDC(nullptr, screen_);
  }
  HDC dc() const { return dc_; }
  HFONT text() const { return text_; }
  HFONT bold() const { return bold_; }
  // The frame as a DIB's rows, as the AVI writer takes them.
  std::vector<uint8_t> Rows() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    // A positive height means the rows run bottom-up, the usual order of a DIB.
    info.bmiHeader.biHeight = kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // DIB rows are padded to a multiple of 4 bytes; 320 pixels take 960, which already is one, so
    // a frame has 230400 bytes.
    std::vector<uint8_t> rows(size_t((kWidth * 3 + 3) & ~3) * kHeight);
    // GetDIBits requires that the bitmap is not selected in a DC, so it is taken out for the call
    // and put back for the next frame.
    SelectObject(dc_, previous_);
    GetDIBits(dc_, bitmap_, 0, kHeight, rows.data(), &info, DIB_RGB_COLORS);
    SelectObject(dc_, bitmap_);
    return rows;
  }

 private:
  HDC screen_, dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
  HFONT text_, bold_;
};

void Fill(HDC dc, int l, int t, int r, int b, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT rect{l, t, r, b};
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void Line(HDC dc, Point a, Point b, int width, COLORREF colour, int style = PS_SOLID) {
  HPEN pen = CreatePen(style, width, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, int(a.x), int(a.y), nullptr);
  LineTo(dc, int(b.x), int(b.y));
  SelectObject(dc, old);
  DeleteObject(pen);
}

void Text(HDC dc, HFONT font, int x, int y, const std::string& text, COLORREF colour) {
  HGDIOBJ old = SelectObject(dc, font);
  // Leaves the coloured bar visible behind the letters.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  TextOut(dc, x, y, text.c_str(), int(text.size()));
  SelectObject(dc, old);
}

// The arrow of the pointer with its tip at p; a ring around the tip while the button is down.
void Pointer(HDC dc, Point p, bool pressed) {
  const POINT arrow[] = {{0, 0}, {0, 15}, {4, 11}, {7, 17}, {9, 16}, {6, 10}, {11, 10}};
  POINT at[7];
  for (int i = 0; i < 7; ++i) at[i] = {LONG(p.x) + arrow[i].x, LONG(p.y) + arrow[i].y};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc, white), oldPen = SelectObject(dc, black);
  Polygon(dc, at, 7);
  if (pressed) {
    // Without the hollow brush the ring would be filled white and hide the arrow's tip.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    HPEN ring = CreatePen(PS_SOLID, 2, RGB(220, 40, 40));
    SelectObject(dc, ring);
    // Right and bottom are exclusive, so the box is 15 pixels wide and high with the tip in its
    // middle.
    Ellipse(dc, int(p.x) - 7, int(p.y) - 7, int(p.x) + 8, int(p.y) + 8);
    // Takes the ring's pen out of the DC so that it can be deleted.
    SelectObject(dc, black);
    DeleteObject(ring);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(white);
  DeleteObject(black);
}

// Paints the whole frame anew, so nothing of the last pointer or band remains. The two bars come
// last and cover whatever reaches past the plan.
void Plan(HDC dc, const Lesson& lesson, const std::vector<Wall>& drawn) {
  Fill(dc, 0, 0, kWidth, kHeight, RGB(248, 248, 255));
  for (int x = 8; x < kWidth; x += 16) Line(dc, {double(x), double(kTop)}, {double(x), double(kBottom)}, 1, RGB(214, 222, 238));
  for (int y = kTop + 8; y < kBottom; y += 16) Line(dc, {0, double(y)}, {double(kWidth), double(y)}, 1, RGB(214, 222, 238));
  for (const Wall& w : drawn) {
    // A wide dark stroke under a narrower light one leaves an outline: thickness 8 gives 10 and 6
    // pixels, so 2 dark ones show on each side.
    Line(dc, w.from, w.to, lesson.thickness + 2, RGB(0, 48, 120));
    Line(dc, w.from, w.to, std::max(1, lesson.thickness - 2), RGB(232, 236, 246));
  }
  Fill(dc, 0, 0, kWidth, kTop, RGB(0, 0, 128));
  Fill(dc, 0, kBottom, kWidth, kHeight, RGB(192, 192, 192));
}

void Captions(const Canvas& canvas, const Lesson& lesson, const char* caption) {
  Text(canvas.dc(), canvas.bold(), 8, 4, lesson.title, RGB(255, 255, 255));
  Text(canvas.dc(), canvas.text(), 8, kBottom + 10, caption, RGB(0, 0, 0));
}

Point Between(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

bool WriteVideo(const std::string& path, const Lesson& lesson, std::string* error) {
  AviFormat format;
  format.width = kWidth, format.height = kHeight, format.framesPerSecond = kFramesPerSecond;
  format.codec = AviCodec::MotionJpeg;
  format.jpegQuality = 60;
  ImgStatus status;
  auto writer = AviWriter::Create(path, format, &status);
  if (!writer) {
    *error = path + ": " + status.message;
    return false;
  }
  Canvas canvas;
  std::vector<Wall> drawn;
  bool written = true;
  auto frame = [&](Point cursor, bool pressed, const Wall* band, const char* caption) {
    Plan(canvas.dc(), lesson, drawn);
    // The dotted style needs a pen of width 1; wider ones come out solid.
    if (band) Line(canvas.dc(), band->from, band->to, 1, RGB(0, 0, 0), PS_DOT);
    Captions(canvas, lesson, caption);
    Pointer(canvas.dc(), cursor, pressed);
    const std::vector<uint8_t> rows = canvas.Rows();
    // After a first failed write the rest are skipped, which keeps that failure's message in
    // `status`. The loops still run to their end.
    written = written && writer->WriteDibFrame(rows.data(), rows.size(), &status);
  };
  Point cursor{kWidth - 30.0, kBottom - 20.0};
  const int move = 12, drag = 24, hold = 8;
  for (size_t i = 0; i < lesson.walls.size(); ++i) {
    const Wall& w = lesson.walls[i];
    const Point start = cursor;
    // Counting from 1 to `move` makes the last step land exactly on the wall's start. Where a wall
    // begins at the last one's end, the pointer simply rests for these frames.
    for (int k = 1; k <= move; ++k)
      frame(Between(start, w.from, double(k) / move), false, nullptr, "Point where the wall starts.");
    for (int k = 0; k < 4; ++k) frame(w.from, true, nullptr, "Press the left mouse button there.");
    for (int k = 1; k <= drag; ++k) {
      const Wall band{w.from, Between(w.from, w.to, double(k) / drag)};
      frame(band.to, true, &band, "Hold it down and drag to where the wall ends.");
    }
    // Added only after the drag, so the finished wall first appears in the frames where the button
    // is let go.
    drawn.push_back(w);
    cursor = w.to;
    for (int k = 0; k < hold; ++k) frame(cursor, false, nullptr, "Let go: the wall is drawn.");
  }
  for (int k = 0; k < 2 * kFramesPerSecond; ++k)
    frame(cursor, false, nullptr, lesson.walls.size() > 1 ? "Each wall starts where the last one ended." : "Done.");
  if (!written || !writer->Finish(&status)) {
    *error = path + ": " + status.message;
    return false;
  }
  return true;
}

// True only when the complete text stands under its final name. A folder that cannot be made is
// not reported here but shows when the file fails to open.
bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  const std::filesystem::path part = path.string() + ".part";
  {
    // Binary mode keeps the "\r\n" of the menu file as written. The block closes the stream before
    // the rename, which Windows may refuse for an open file.
    std::ofstream out(part, std::ios::binary);
    out << text;
    // Also catches a failed open or write, since the stream keeps its error state.
    if (!out.flush()) return false;
  }
  std::filesystem::rename(part, path, ec);
  return !ec;
}

// The tutorials of the Help menu's Tutorials popup: the description file and the step-by-step
// pages of "Tutorials.chm" are both made from this table, so every tutorial has its page at its
// help context (the first of its three command ids).
struct Tutorial {
  int helpId;
  const char* menu;
  const char* video;
  const char* drawing;
  const char* page;
  const char* steps;  // the page's body after its heading
};
// The video names repeat those of the lessons in WriteTutorialContent, a separate list: a tutorial
// added here gets its video only when a lesson with that file name is added there.
const Tutorial kTutorials[] = {
    {6100, "Drawing Walls", "Drawing Walls.AVI", "Drawing Walls.QRO", "walls.html",
     "<ol>\n"
     "<li>Click the Floor plan tab, then the Exterior Wall tool (the first button of its strip).</li>\n"
     "<li>Point where the wall starts, press the left mouse button and hold it down.</li>\n"
     "<li>Drag to where the wall ends and let go: the wall is drawn, and the 3D view shows it.</li>\n"
     "<li>Start the next wall where the last one ended; four walls make a room.</li>\n"
     "<li>Interior walls are drawn the same way with the Interior Wall tool.</li>\n"
     "</ol>\n<p>Help &gt; Tutorials &gt; Drawing Walls &gt; Video Tutorial plays this tutorial; Tutorial Drawing "
     "opens a design with walls to try it on.</p>\n"},
};

// Numbers the entries from 1 and puts the number before each key, so the first has
// "1TutHelpID=6100". The count comes from the table's size.
std::string TutorialMenu() {
  std::string text = "[TUTORIALS]\r\nTutorialsCount=" + std::to_string(std::size(kTutorials)) + "\r\n";
  int n = 0;
  for (const Tutorial& t : kTutorials) {
    const std::string i = std::to_string(++n);
    text += i + "TutHelpID=" + std::to_string(t.helpId) + "\r\n" + i + "TutMenuString=" + t.menu + "\r\n" + i +
            "TutVideoFileName=" + t.video + "\r\n" + i + "TutProFileName=" + t.drawing + "\r\n";
  }
  return text;
}

// Title and body go in unescaped, so they must already be valid HTML.
std::string Page(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body>\n<h1>" + title +
         "</h1>\n" + body + "</body></html>\n";
}

// "Tutorials.chm" in the suite's own help format: a contents page listing the tutorials, and each
// tutorial's page at its context number.
bool TutorialBook(std::string* bytes, std::string* error) {
  casarix::HelpBook book;
  book.title = "Casarix Tutorials";
  book.home = "index.html";
  std::string list = "<ul>\n";
  book.toc.push_back({0, "index.html", "Casarix Tutorials"});
  for (const Tutorial& t : kTutorials) {
    list += std::string("<li><a href=\"") + t.page + "\">" + t.menu + "</a></li>\n";
    book.pages[t.page] = Page(t.menu, t.steps);
    book.toc.push_back({1, t.page, t.menu});
    book.index.push_back({t.menu, t.page});
    book.contexts[uint32_t(t.helpId)] = t.page;
  }
  // Stored after the loop because the list is complete only then.
  book.pages["index.html"] = Page("Casarix Tutorials", list + "</ul>\n");
  return casarix::SerializeHelpBook(book, bytes, error);
}

}  // namespace

// `error` must not be null, as the failure paths write through it.
bool WriteTutorialContent(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder / "Videos", ec);
  // The corners of a room of 208 x 120 pixels, clockwise from the top left, inside the plan's rows
  // 22 to 206.
  const Point a{56, 60}, b{264, 60}, c{264, 180}, d{56, 180};
  const Lesson lessons[] = {
      {"Tool7050.AVI", "Exterior Wall", 8, {{a, b}}},
      {"Tool7052.AVI", "Interior Wall", 4, {{{160, 60}, {160, 180}}}},
      {"Drawing Walls.AVI", "Drawing Walls", 8, {{a, b}, {b, c}, {c, d}, {d, a}}},
  };
  for (const Lesson& lesson : lessons) {
    const std::filesystem::path target = folder / "Videos" / lesson.file;
    const std::filesystem::path part = target.string() + ".part";
    if (!WriteVideo(part.string(), lesson, error)) return false;
    // Replaces a video left by an earlier run.
    std::filesystem::rename(part, target, ec);
    if (ec) {
      *error = target.string() + ": " + ec.message();
      return false;
    }
  }
  std::string book;
  // Built in memory before either text file is written, so a failure here changes neither.
  if (!TutorialBook(&book, error)) return false;
  for (const auto& [file, text] : {std::pair<std::string, std::string>{"TarvoTutorMenu.ini", TutorialMenu()},
                                   {"Tutorials.chm", book}}) {
    if (!WriteText(folder / "Tutorials" / file, text)) {
      *error = (folder / "Tutorials" / file).string() + ": cannot be written";
      return false;
    }
  }
  return true;
}
