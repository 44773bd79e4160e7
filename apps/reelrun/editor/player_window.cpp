/*
 * Runs the player window: one Player record, held in the window's user data from WM_CREATE to
 * WM_DESTROY, carries the open reader, the frame shown and the moment playing began. Buttons,
 * slider and keys all end in PlayVideo, PauseVideo or SeekVideo, which change that record and call
 * UpdateStrip so that the controls follow it. While playing, ArmTimer and Tick take turns: the
 * timer fires when a frame is due, Tick works out from the clock which one that is, ShowFrame
 * reads it and invalidates the picture, and Paint draws it. A reader is installed only after its
 * frame 0 has been read, so the code takes at least one frame for granted.
 */
#include "apps/reelrun/editor/player_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/text/localisation.h"
#include "platform/base/clock.h"
#include "platform/base/help.h"
#include "platform/base/paths.h"
#include "platform/image/avi.h"
#include "platform/image/picture_draw.h"
#include "platform/ui/ui.h"

namespace {

// LayOut leaves 5 pixels above and below the controls, which makes them 24 high.
constexpr int kStripHeight = 34;
// Applied when the window is sized to a video, so that a narrow picture still leaves room for the
// strip.
constexpr int kMinimumClientWidth = 420;
// A small video is shown enlarged by a whole factor up to this picture size.
constexpr int kComfortableWidth = 640, kComfortableHeight = 480;

// The state of one window. playStartMs and playStartFrame belong together: the due frame is
// counted from that pair, so whoever moves the frame during play must set both anew, as SeekVideo
// does.
struct Player {
  std::unique_ptr<AviReader> reader;
  std::string video;
  size_t frame = 0;
  bool playing = false;
  uint64_t playStartMs = 0;   // the platform clock when the frame below was due
  size_t playStartFrame = 0;
  RgbImage picture;           // the frame shown
  FittedPicture shown;        // the same, as it is drawn
};

// Null before WM_CREATE has stored the record and after WM_DESTROY has cleared it, which is why
// the callers test the result.
Player* PlayerOf(HWND hwnd) { return reinterpret_cast<Player*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)); }

const char* Caption() { return LookupUiText("Reelrun"); }

// Takes either kind of slash: "\a\b c.avi" gives "b c.avi", and a name without a slash comes back
// whole.
std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Say(HWND hwnd, const std::string& text) {
  MessageBox(hwnd, text.c_str(), Caption(), MB_OK | MB_ICONEXCLAMATION);
}

// The format is looked up as a UI text first, so a translation must keep the same %s places in the
// same order. Text beyond 2047 characters is cut off.
std::string Formatted(const char* format, const std::string& a, const std::string& b = {}) {
  char text[2048];
  std::snprintf(text, sizeof text, LookupUiText(format), a.c_str(), b.c_str());
  return text;
}

// A client area lower than the strip gives an empty rectangle, not one with its bottom above its
// top.
RECT PictureRect(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  r.bottom = std::max(r.top, r.bottom - kStripHeight);
  return r;
}

// Paint draws only `shown`, so this must follow every change of `picture`.
void KeepPictureAsDib(Player* p) { p->shown = ImgToFittedPicture(p->picture); }

// Brings all the controls in line with the record; it is safe to call without a video, when it
// disables Play and the slider and empties the time.
void UpdateStrip(HWND hwnd) {
  Player* p = PlayerOf(hwnd);
  if (!p) return;
  const size_t frames = p->reader ? p->reader->frameCount() : 0;
  SetDlgItemText(hwnd, kPlayButton, LookupUiText(p->playing ? "Pause" : "Play"));
  EnableWindow(GetDlgItem(hwnd, kPlayButton), frames > 0);
  HWND slider = GetDlgItem(hwnd, kPositionSlider);
  EnableWindow(slider, frames > 1);
  // The range goes first, because a trackbar holds its position within the range it has at that
  // moment.
  SendMessage(slider, TBM_SETRANGEMAX, FALSE, LPARAM(frames > 0 ? frames - 1 : 0));
  SendMessage(slider, TBM_SETPOS, TRUE, LPARAM(p->frame));
  const std::string time = frames ? PlayerTimeText(p->frame, frames, p->reader->framesPerSecond()) : "";
  SetDlgItemText(hwnd, kTimeText, time.c_str());
}

// Reads and shows frame k; a frame that cannot be read stops the playing with a message.
void ShowFrame(HWND hwnd, size_t k) {
  Player* p = PlayerOf(hwnd);
  if (!p || !p->reader) return;
  // The subtraction needs a frame count above zero, which OpenPlayerVideo ensures by reading frame
  // 0 before it keeps a reader.
  k = std::min(k, p->reader->frameCount() - 1);
  std::string error;
  RgbImage picture;
  if (!p->reader->ReadFrame(k, &picture, &error)) {
    const bool wasPlaying = p->playing;
    // Playing ends before the message box opens: the box dispatches messages, and a timer still
    // running would bring Tick back here and open further boxes.
    p->playing = false;
    KillTimer(hwnd, kPlayTimer);
    UpdateStrip(hwnd);
    // A failed seek in a paused player with a picture stays silent; the old frame remains, and
    // UpdateStrip has put the slider back to it.
    if (wasPlaying || p->picture.empty())
      Say(hwnd, Formatted("Frame %s of the video cannot be shown: %s.", std::to_string(k + 1), error));
    return;
  }
  p->frame = k;
  p->picture = std::move(picture);
  KeepPictureAsDib(p);
  RECT area = PictureRect(hwnd);
  InvalidateRect(hwnd, &area, FALSE);
  UpdateStrip(hwnd);
}

// The timer set to the moment the frame after the one shown is due, so that each frame comes on
// its time however the ticks fall.
void ArmTimer(HWND hwnd) {
  Player* p = PlayerOf(hwnd);
  if (!p || !p->reader || !p->playing) return;
  const double fps = p->reader->framesPerSecond();
  // Counted from the start of play, not from the last tick, so rounding does not add up. At 15
  // frames a second the first frame after the start is due at 66.67 ms, rounded up to 67; at 66 ms
  // Tick would still count 0.99 frames and show nothing new.
  const double nextMs = double(p->playStartMs) + std::ceil(double(p->frame + 1 - p->playStartFrame) * 1000.0 / fps);
  const uint64_t now = casarix::ClockNowMs();
  // Taken as doubles, so that a frame already overdue gives a negative wait, which the clamp turns
  // into 1 ms.
  const double wait = nextMs - double(now);
  // Setting the same timer id replaces the running timer. A wait cut to a minute only makes Tick
  // come early, find no new frame due and set the timer again.
  SetTimer(hwnd, kPlayTimer, UINT(std::clamp(wait, 1.0, 60000.0)), nullptr);
}

// Shows the frame the clock calls for, which may lie several past the one shown, then arms the
// timer for the next or stops at the last.
void Tick(HWND hwnd) {
  Player* p = PlayerOf(hwnd);
  if (!p || !p->reader || !p->playing) return;
  const uint64_t now = casarix::ClockNowMs();
  const double elapsed = double(now - p->playStartMs) / 1000.0;
  // The small addition keeps a product that falls a hair below a whole number from being floored
  // to the frame before.
  const size_t due = p->playStartFrame + size_t(std::floor(elapsed * p->reader->framesPerSecond() + 1e-9));
  const size_t last = p->reader->frameCount() - 1;
  if (due >= last) {
    if (p->frame != last) ShowFrame(hwnd, last);
    PauseVideo(hwnd);
  } else {
    if (due != p->frame) ShowFrame(hwnd, due);
    // If ShowFrame failed it has cleared `playing`, and ArmTimer then does nothing.
    ArmTimer(hwnd);
  }
}

// Covers every pixel of the client area itself, since WM_ERASEBKGND paints nothing.
void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  const RECT area = PictureRect(hwnd);
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  Player* p = PlayerOf(hwnd);
  if (p) ImgDrawFitted(dc, area, p->shown, COLORONCOLOR);  // the whole frame, its shape kept, in the middle
  RECT strip;
  GetClientRect(hwnd, &strip);
  strip.top = area.bottom;
  FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
  EndPaint(hwnd, &ps);
}

// The buttons keep to the two ends and the slider takes what is left: in a client area 420 wide it
// runs from 82 to 152. It never gets narrower than 40 pixels, so in a very narrow window the
// controls overlap.
void LayOut(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  const int y = r.bottom - kStripHeight + 5, h = kStripHeight - 10;
  const int timeWidth = 180, buttonWidth = 70;
  MoveWindow(GetDlgItem(hwnd, kPlayButton), 6, y, buttonWidth, h, TRUE);
  const int sliderLeft = 6 + buttonWidth + 6;
  const int sliderRight = std::max(sliderLeft + 40, int(r.right) - 6 - buttonWidth - 6 - timeWidth - 6);
  MoveWindow(GetDlgItem(hwnd, kPositionSlider), sliderLeft, y, sliderRight - sliderLeft, h, TRUE);
  MoveWindow(GetDlgItem(hwnd, kTimeText), sliderRight + 6, y + 5, timeWidth, h - 5, TRUE);
  MoveWindow(GetDlgItem(hwnd, kOpenButton), int(r.right) - 6 - buttonWidth, y, buttonWidth, h, TRUE);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The controls start at a token size; LayOut places them by their ids, so it has to run
// afterwards.
void MakeStrip(HWND hwnd) {
  HINSTANCE instance = GetModuleHandle(nullptr);
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const struct {
    const char* cls;
    const char* text;
    DWORD style;
    int id;
  } controls[] = {
      {"BUTTON", "Play", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, kPlayButton},
      {"msctls_trackbar32", "", TBS_HORZ | TBS_NOTICKS | WS_DISABLED, kPositionSlider},
      {"STATIC", "", SS_LEFT, kTimeText},
      {"BUTTON", "Open...", BS_PUSHBUTTON | WS_TABSTOP, kOpenButton},
  };
  for (const auto& c : controls) {
    HWND control = CreateWindowEx(0, c.cls, LookupUiText(c.text), WS_CHILD | WS_VISIBLE | c.style, 0, 0, 10, 10, hwnd,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
    SendMessage(control, WM_SETFONT, WPARAM(font), FALSE);
  }
}

// The window around a picture of the video's size, enlarged by a whole factor while it stays
// comfortable, and never larger than the screen.
void FitToVideo(HWND hwnd) {
  Player* p = PlayerOf(hwnd);
  if (!p || p->picture.empty() || IsZoomed(hwnd)) return;
  const int vw = p->picture.width, vh = p->picture.height;
  // A 160 x 120 video reaches factor 4 (640 x 480), while one larger than 320 x 240 either way
  // stays at 1.
  int factor = 1;
  while (vw * (factor + 1) <= kComfortableWidth && vh * (factor + 1) <= kComfortableHeight) ++factor;
  const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  double w = vw * factor, h = vh * factor;
  // Shrinks by one ratio for both sides, so the shape is kept. On a 1024 x 768 screen a 1280 x 720
  // video gets 0.72 and becomes 921 x 518.
  const double fit = std::min(1.0, std::min((screenW * 0.9) / w, (screenH * 0.85 - kStripHeight) / h));
  w *= fit, h *= fit;
  RECT r{0, 0, std::max(kMinimumClientWidth, int(w)), int(h) + kStripHeight};
  AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
  RECT now;
  GetWindowRect(hwnd, &now);
  SetWindowPos(hwnd, nullptr, now.left, now.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetTitle(HWND hwnd) {
  Player* p = PlayerOf(hwnd);
  std::string title = Caption();
  if (p && p->reader) title += " - " + FileNameOf(p->video);
  SetWindowText(hwnd, title.c_str());
}

void ChooseVideo(HWND hwnd) {
  char file[1024] = "*.avi";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hwnd;
  ofn.lpstrFilter = "Videos (*.avi)\0*.avi\0All Files (*.*)\0*.*\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrTitle = LookupUiText("Open Video");
  ofn.lpstrDefExt = "avi";
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (GetOpenFileName(&ofn)) OpenPlayerVideo(hwnd, file, false);
}

// Pauses first, so that the seek does not start the timer again. The clamp lets Home and End pass
// a step far larger than a video and land on the first or last frame.
void Step(HWND hwnd, long by) {
  Player* p = PlayerOf(hwnd);
  if (!p || !p->reader) return;
  PauseVideo(hwnd);
  const long last = long(p->reader->frameCount()) - 1;
  SeekVideo(hwnd, size_t(std::clamp(long(p->frame) + by, 0L, last)));
}

LRESULT CALLBACK PlayerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // The record must exist before the strip is made, as the handlers reach everything through
      // it.
      SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new Player));
      MakeStrip(hwnd);
      LayOut(hwnd);
      return 0;
    case WM_SIZE: LayOut(hwnd); return 0;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;  // the picture and the strip cover the whole client area
    case WM_TIMER:
      if (wParam == kPlayTimer) Tick(hwnd);
      return 0;
    case WM_ACTIVATE:
      // The keys are handled in this window's own WM_KEYDOWN, so the focus is kept here and given
      // back after each use of a button or the slider.
      if (LOWORD(wParam) != WA_INACTIVE) SetFocus(hwnd);
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        Player* p = PlayerOf(hwnd);
        if (LOWORD(wParam) == kPlayButton && p) p->playing ? PauseVideo(hwnd) : PlayVideo(hwnd);
        if (LOWORD(wParam) == kOpenButton) ChooseVideo(hwnd);
        SetFocus(hwnd);
      }
      return 0;
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(hwnd, kPositionSlider)) {
        // Runs for each movement of the thumb, so dragging shows the frames passed.
        SeekVideo(hwnd, size_t(SendMessage(GetDlgItem(hwnd, kPositionSlider), TBM_GETPOS, 0, 0)));
        if (LOWORD(wParam) == TB_ENDTRACK) SetFocus(hwnd);
      }
      return 0;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_SPACE: SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(kPlayButton, BN_CLICKED), 0); return 0;
        case VK_LEFT: Step(hwnd, -1); return 0;
        case VK_RIGHT: Step(hwnd, 1); return 0;
        case VK_HOME: Step(hwnd, -(1L << 30)); return 0;
        case VK_END: Step(hwnd, 1L << 30); return 0;
        case VK_ESCAPE: PostMessage(hwnd, WM_CLOSE, 0, 0); return 0;
        case VK_F1:
          HtmlHelp(hwnd, (casarix::GetProgramFolder() + "\\Casarix.chm::/reelrun.html").c_str(), HH_DISPLAY_TOPIC, 0);
          return 0;
        case 'W':
          if (GetKeyState(VK_CONTROL) & 0x8000) PostMessage(hwnd, WM_CLOSE, 0, 0);
          return 0;
        default: break;
      }
      break;
    case WM_DESTROY:
      KillTimer(hwnd, kPlayTimer);
      delete PlayerOf(hwnd);
      // Cleared so that messages arriving after the delete find null and not a freed record.
      SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
      PostQuitMessage(0);
      return 0;
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

std::string PlayerTimeText(size_t frame, size_t frames, double framesPerSecond) {
  auto clock = [&](size_t n) {
    // Whole tenths of a second, rounded down: 975 frames at 15 a second are 65 seconds, 650
    // tenths, shown as "1:05.0".
    const long tenths = long(std::floor(double(n) / framesPerSecond * 10.0 + 1e-9));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return std::string(text);
  };
  char text[160];
  std::snprintf(text, sizeof text, LookupUiText("%s / %s   frame %zu of %zu"), clock(frame).c_str(), clock(frames).c_str(),
                frame + 1, frames);
  return text;
}

bool RegisterPlayerClass(HINSTANCE instance) {
  WNDCLASS wc{};
  // A class registered already counts as success, so this can be called repeatedly.
  if (GetClassInfo(instance, kPlayerClass, &wc)) return true;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = PlayerProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kPlayerClass;
  return RegisterClass(&wc) != 0;
}

HWND CreatePlayerWindow(HINSTANCE instance) {
  RECT r{0, 0, kMinimumClientWidth + 60, 300 + kStripHeight};
  AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
  // Clipping the children keeps Paint's fill of the strip from covering the controls.
  HWND hwnd = CreateWindowEx(0, kPlayerClass, Caption(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                             CW_USEDEFAULT, r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
  if (hwnd) UpdateStrip(hwnd);
  return hwnd;
}

bool OpenPlayerVideo(HWND hwnd, const std::string& video, bool play) {
  Player* p = PlayerOf(hwnd);
  if (!p) return false;
  const std::string disk = casarix::ResolvePath(video);
  std::error_code ec;
  if (video.empty() || !std::filesystem::is_regular_file(disk, ec)) {
    Say(hwnd, Formatted("The video %s was not found.", video.empty() ? std::string("\"\"") : video));
    return false;
  }
  std::string error;
  std::unique_ptr<AviReader> reader = AviReader::Open(disk, &error);
  RgbImage first;
  // Decoding the first frame is part of the test; a file that opens but cannot show it is refused
  // with the same message.
  if (reader && !reader->ReadFrame(0, &first, &error)) reader.reset();
  if (!reader) {
    Say(hwnd, Formatted("The video %s cannot be played: %s.", video, error));
    return false;
  }
  // Everything that can fail is behind us, so the old video is touched only from here on. Its
  // timer must stop before the reader is exchanged, or a tick would count the new video from the
  // old start.
  PauseVideo(hwnd);
  p->reader = std::move(reader);
  p->video = video;
  p->frame = 0;
  p->picture = std::move(first);
  KeepPictureAsDib(p);
  SetTitle(hwnd);
  FitToVideo(hwnd);
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateStrip(hwnd);
  if (play) PlayVideo(hwnd);
  return true;
}

void PlayVideo(HWND hwnd) {
  Player* p = PlayerOf(hwnd);
  if (!p || !p->reader || p->playing) return;
  // At the last frame there is nothing left to play, so it begins again at the first.
  if (p->frame + 1 >= p->reader->frameCount()) ShowFrame(hwnd, 0);
  p->playing = true;
  p->playStartMs = casarix::ClockNowMs();
  p->playStartFrame = p->frame;
  ArmTimer(hwnd);
  UpdateStrip(hwnd);
}

void PauseVideo(HWND hwnd) {
  Player* p = PlayerOf(hwnd);
  if (!p) return;
  p->playing = false;
  KillTimer(hwnd, kPlayTimer);
  UpdateStrip(hwnd);
}

void SeekVideo(HWND hwnd, size_t frame) {
  Player* p = PlayerOf(hwnd);
  if (!p || !p->reader) return;
  ShowFrame(hwnd, frame);
  // Playing goes on from the frame chosen.
  p->playStartMs = casarix::ClockNowMs();
  // Uses the frame really shown, which differs from the one asked for when that lay past the end
  // or could not be read.
  p->playStartFrame = p->frame;
  ArmTimer(hwnd);
}

PlayerView ViewOfPlayer(HWND hwnd) {
  PlayerView view;
  Player* p = PlayerOf(hwnd);
  if (!p || !p->reader) return view;
  view.open = true;
  view.playing = p->playing;
  view.frame = p->frame;
  view.frames = p->reader->frameCount();
  view.framesPerSecond = p->reader->framesPerSecond();
  view.video = p->video;
  // Points into the window's record: the picture changes with the next frame and is gone once the
  // window is destroyed.
  view.picture = &p->picture;
  return view;
}

HWND StartPlayer(HINSTANCE instance, const ReelrunOptions& options) {
  if (!RegisterPlayerClass(instance)) return nullptr;
  HWND hwnd = CreatePlayerWindow(instance);
  if (!hwnd) return nullptr;
  // Shown before the video opens, because FitToVideo leaves the size alone only if the window is
  // already maximised.
  ShowWindow(hwnd, options.maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  if (!options.video.empty()) OpenPlayerVideo(hwnd, options.video, options.playAtOnce);
  return hwnd;
}
