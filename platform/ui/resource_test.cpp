/*
 * Exercises the resource calls against the built-in bundle and against bundles and picture files
 * in the test data folder. A test gets a module handle from GetModuleHandle or LoadLibrary, passes
 * it to the lookup calls and compares strings, key tables, raw bytes, templates or pixels with
 * literal values. The list behind ResourceErrors outlives a single test, so tests that check it
 * note its size first and look only at the growth. The accelerator and message box tests likewise
 * clear their shared logs before acting. Tests that draw or send keys create a real window first.
 */
#include "platform/base/testing/msgbox_script.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/testing/window_golden.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace casarix::testing {
namespace {

class ResourceTest : public UiTest {};

// Kept as a std::string so that the tests can append paths with +; the macro itself has to come
// from the build.
const std::string kTestData = CASARIX_UI_TESTDATA;

TEST_F(ResourceTest, LoadStringFromTheBuiltInBundle) {
  size_t errorsBefore = ResourceErrors().size();  // other bundles may have reported theirs
  HINSTANCE self = GetModuleHandle(nullptr);
  ASSERT_NE(self, nullptr);
  // `length` counts bytes without the terminator: "caf\xe9" adds four. Size 8 leaves room for
  // seven characters and the zero, so "Casarix platform" is cut to "Casarix". The "e" of the last
  // word is a separate literal because \xdf would otherwise take it as another hex digit.
  struct Case {
    HINSTANCE module;
    UINT id;
    int size;
    const char* expected;
    int length;
  } cases[] = {
      {self, 101, 256, "Casarix platform", 16},
      {nullptr, 101, 256, "Casarix platform", 16},
      {self, 101, 8, "Casarix", 7},
      {self, 102, 256, "Tab\there, quote \"q\", caf\xe9", 25},
      {self, 103, 256, "Gr\xf6\xdf" "e", 5},
      {self, 999, 256, "", 0},
  };
  for (const Case& c : cases) {
    char buf[256];
    // Filling with 'x' proves that LoadString writes the terminator itself. For the missing id 999
    // the buffer must become an empty string, not keep its old content.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(LoadString(c.module, c.id, buf, c.size), c.length) << c.id;
    EXPECT_STREQ(buf, c.expected) << c.id;
  }
  std::vector<std::string> errors = ResourceErrors();
  EXPECT_EQ(errors.size(), errorsBefore) << errors.back();
}

// All the path forms that are found must lead to the same strings. The library name also differs
// in case from the folder, so this covers the case-blind search as well.
TEST_F(ResourceTest, ReplacementBundleFromAFolder) {
  std::string folder = kTestData + "/translated";
  struct Case {
    std::string path;
    bool found;
  } cases[] = {
      {folder, true},
      {folder + "/strings.res", true},
      {kTestData + "/TRANSLATED.dll", true},  // a library name stands for the folder
      {kTestData + "/missing.dll", false},
  };
  for (const Case& c : cases) {
    HINSTANCE module = LoadLibrary(c.path.c_str());
    EXPECT_EQ(module != nullptr, c.found) << c.path;
    // A null module must not reach the lookups below: LoadString takes null as the built-in
    // bundle, so string 101 would be found there with the wrong text.
    if (!module) continue;
    char buf[64];
    EXPECT_EQ(LoadString(module, 101, buf, sizeof buf), 18);
    EXPECT_STREQ(buf, "Plateforme Casarix");
    EXPECT_EQ(LoadString(module, 102, buf, sizeof buf), 0) << "no fall-back to the built-in bundle";
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(LoadString(module, 101, buf, sizeof buf), 0) << "freed";
  }
}

// One bad entry must not cost the bundle its good ones: the module still loads, and the strings
// and accelerators around the mistakes stay usable.
TEST_F(ResourceTest, MistakesInABundleAreReportedAndSkipped) {
  size_t before = ResourceErrors().size();
  HINSTANCE module = LoadLibrary((kTestData + "/broken").c_str());
  ASSERT_NE(module, nullptr);
  std::vector<std::string> errors = ResourceErrors();
  // A lower bound, so a further mistake added to the bundle does not break the test.
  EXPECT_GE(errors.size() - before, 7u);
  char buf[64];
  EXPECT_EQ(LoadString(module, 1, buf, sizeof buf), 4);
  EXPECT_EQ(LoadString(module, 2, buf, sizeof buf), 0) << "an unterminated string is left out";
  EXPECT_EQ(LoadString(module, 3, buf, sizeof buf), 18);
  // 70000 & 0xFFFF is 4464, the id that 70000 would turn into if it were cut to 16 bits. Nothing
  // may be stored there.
  EXPECT_EQ(LoadString(module, 70000 & 0xFFFF, buf, sizeof buf), 0);
  HACCEL keys = LoadAccelerators(module, "KEYS");
  ASSERT_NE(keys, nullptr);
  // The array has more room than the two entries expected, so a bad entry that slipped through
  // would raise the count instead of being cut off.
  ACCEL entries[8];
  ASSERT_EQ(CopyAcceleratorTable(keys, entries, 8), 2) << "the good entries only";
  EXPECT_EQ(entries[0].cmd, 11);
  EXPECT_EQ(entries[1].key, VK_F2);
  EXPECT_EQ(LoadBitmap(module, "MISSING"), nullptr);
  // "#" introduces a number, and this one does not fit in 32 bits; the lookup must fail rather
  // than wrap round to some other id.
  EXPECT_EQ(FindResource(module, "#99999999999", "HDRS"), nullptr);
  FreeLibrary(module);
}

// Names stand for numbers: the constants of an included header (its other lines passed over; a
// header the bundle lacks comes from the built-in bundle) and "#define" lines; names that
// nothing defined are reported.
TEST_F(ResourceTest, NamesFromAHeaderAndDefinesStandForTheirNumbers) {
  size_t before = ResourceErrors().size();
  HINSTANCE module = LoadLibrary((kTestData + "/named/named.res").c_str());
  ASSERT_NE(module, nullptr);
  std::vector<std::string> errors = ResourceErrors();
  // Leaves only the problems reported while this bundle was loaded, which makes the exact count
  // below possible.
  errors.erase(errors.begin(), errors.begin() + (long)before);
  // Searches for a part of the message, so the folder in front of the file name does not matter.
  auto reported = [&](const char* what) {
    for (const std::string& e : errors)
      if (e.find(what) != std::string::npos) return true;
    return false;
  };
  EXPECT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
  EXPECT_TRUE(reported("ids.h:9: not a constant")) << "an expression is no number";
  EXPECT_TRUE(reported("accelerator needs a key and a command id"));
  EXPECT_TRUE(reported("cannot include missing.h"));

  std::vector<ResourceSymbol> symbols = ResourceSymbols(module);
  // Must stop the test on a mismatch, since the loop below indexes `cases` by the number of
  // symbols.
  ASSERT_EQ(symbols.size(), 6u);
  // The order is part of the check: symbols come in the order first defined. An alias carries the
  // resolved number as well as the name it was given, so kLeaveCommand has 16 and "kQuitCommand".
  struct Case {
    const char* name;
    long value;
    const char* aliasOf;
  } cases[] = {{"kOpenCommand", 3, ""}, {"kQuitCommand", 16, ""}, {"kLeaveCommand", 16, "kQuitCommand"},
               {"kSharedCommand", 42, ""}, {"kGreeting", 7, ""}, {"kTwiceL", 7, "kGreeting"}};
  for (size_t i = 0; i < symbols.size(); ++i) {
    EXPECT_EQ(symbols[i].name, cases[i].name);
    EXPECT_EQ(symbols[i].value, cases[i].value) << cases[i].name;
    EXPECT_EQ(symbols[i].aliasOf, cases[i].aliasOf) << cases[i].name;
  }

  char buf[16];
  // 7 and 3 are the values of kGreeting and kOpenCommand.
  EXPECT_EQ(LoadString(module, 7, buf, sizeof buf), 5);
  EXPECT_EQ(LoadString(module, 3, buf, sizeof buf), 4);
  ACCEL keys[4];
  ASSERT_EQ(CopyAcceleratorTable(LoadAccelerators(module, "KEYS"), keys, 4), 2);
  EXPECT_EQ(keys[0].cmd, 3);
  EXPECT_EQ(keys[1].cmd, 16);
  HRSRC data = FindResource(module, "DATA", RT_RCDATA);
  ASSERT_EQ(SizeofResource(module, data), 4u);
  const uint8_t* bytes = (const uint8_t*)LockResource(LoadResource(module, data));
  // Each number takes two bytes, low byte first: 7 (kGreeting) gives 7, 0 and 3 (kOpenCommand)
  // gives 3, 0.
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{7, 0, 3, 0}));
  ResourceTemplate menu;
  ASSERT_TRUE(FindResourceTemplate(module, RT_MENU, MAKEINTRESOURCE(1), &menu));
  // Replacement works on the stored lines but skips quoted text: the same name stays inside the
  // quotes and becomes 3 after them.
  EXPECT_EQ(menu.lines.at(2), "MENUITEM \"&Open kOpenCommand\", 3") << "names in texts stay as written";
  EXPECT_EQ(menu.lines.at(3), "MENUITEM \"&Quit\", 16");
  HMENU loaded = LoadMenu(module, MAKEINTRESOURCE(1));
  ASSERT_NE(loaded, nullptr);
  // Positions count from zero within the popup, so 1 is the Quit item from the template line above
  // and 2 is the one with kSharedCommand's value, 42.
  EXPECT_EQ(GetMenuItemID(GetSubMenu(loaded, 0), 1), 16u);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(loaded, 0), 2), 42u);
  DestroyMenu(loaded);
  FreeLibrary(module);
}

// Runs each key through a message loop like a program's own and checks both halves of the
// contract: the command arrives, and the key that caused it does not.
TEST_F(ResourceTest, AcceleratorsSendCommandsAndConsumeTheKey) {
  HACCEL table = LoadAccelerators(GetModuleHandle(nullptr), "mdiaccel");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 5);
  RegisterTestClass("AccelFrame");
  HWND frame = CreateWindowEx(0, "AccelFrame", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                              nullptr);
  // Keyboard messages go to the window with the focus, so without this the injected keys would not
  // reach the frame.
  SetFocus(frame);
  Pump();
  // `held` lists the modifiers pressed before the key. Ctrl+N and Ctrl+Shift+Alt+N have entries
  // but Ctrl+Shift+N has none, which shows that the modifiers must match exactly and not merely
  // include those of an entry.
  struct Case {
    std::vector<int> held;
    int vk;
    char ch;
    int command;  // 0: not an accelerator
  } cases[] = {
      {{VK_CONTROL}, 'N', 0, 5001},
      {{VK_CONTROL, VK_SHIFT, VK_MENU}, 'N', 0, 5002},
      {{VK_CONTROL, VK_SHIFT}, 'N', 0, 0},
      {{}, VK_F5, 0, 5003},
      {{VK_SHIFT}, VK_F5, 0, 0},
      {{}, VK_DELETE, 0, 5004},
      {{}, 'A', 'a', 5005},  // a character entry matches WM_CHAR
      {{}, 'B', 'b', 0},
  };
  for (const Case& c : cases) {
    SeenMessages().clear();
    for (int vk : c.held) InjectKeyDown(vk);
    InjectKeyDown(c.vk, c.ch);
    FlushInjected();
    MSG m;
    int consumed = 0;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      // Has to come before TranslateMessage and DispatchMessage; otherwise the window would get
      // the key as well as the command.
      if (TranslateAccelerator(frame, table, &m)) {
        ++consumed;
        continue;
      }
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
    std::vector<WPARAM> commands;
    for (const Seen& s : SeenMessages())
      if (s.message == WM_COMMAND) commands.push_back(s.wParam);
    if (c.command) {
      // The low word is the command and the high word 1 marks an accelerator: 5001 (0x1389)
      // arrives as 0x00011389. Comparing the whole list also catches a command sent twice.
      EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(c.command, 1)})) << c.vk;
      EXPECT_EQ(consumed, 1);
      bool keySeen = false;
      // Cases with a character are exempt: their entry matches WM_CHAR, so the key-down before it
      // may rightly reach the window.
      for (const Seen& s : SeenMessages())
        keySeen |= (s.message == WM_KEYDOWN || s.message == WM_SYSKEYDOWN) && (int)s.wParam == c.vk && !c.ch;
      EXPECT_FALSE(keySeen) << "the key is consumed";
    } else {
      EXPECT_TRUE(commands.empty()) << c.vk;
    }
    InjectKeyUp(c.vk);
    // Modifiers are released in reverse order of pressing. One left down would change the state
    // that the next case's exact match depends on.
    for (auto it = c.held.rbegin(); it != c.held.rend(); ++it) InjectKeyUp(*it);
    Pump();
  }
}

TEST_F(ResourceTest, CursorsBitmapsRawDataAndTemplates) {
  HINSTANCE self = GetModuleHandle(nullptr);
  HCURSOR cross = LoadCursor(self, "Cross");
  ASSERT_NE(cross, nullptr);
  // Loading the same name again, in another case, must return the same handle and not a second
  // copy.
  EXPECT_EQ(LoadCursor(self, "CROSS"), cross) << "shared";
  CursorImage image;
  ASSERT_TRUE(GetCursorImage(cross, &image));
  EXPECT_EQ(image.width, 16);
  EXPECT_EQ(image.hotX, 7);
  EXPECT_EQ(image.hotY, 7);
  EXPECT_EQ(image.pixels[0] >> 24, 0u) << "transparent corner";
  // Pixels are stored row by row, so this is row 7, column 3 of the 16 pixel wide image.
  EXPECT_EQ(image.pixels[7 * 16 + 3], 0xFF000000u);
  HCURSOR previous = SetCursor(cross);
  EXPECT_EQ(SetCursor(previous), cross);
  EXPECT_TRUE(DestroyCursor(cross));

  HCURSOR mapped = (HCURSOR)LoadImage(self, "CROSS", IMAGE_CURSOR, 0, 0, LR_LOADMAP3DCOLORS);
  ASSERT_TRUE(GetCursorImage(mapped, &image));
  COLORREF face = GetSysColor(COLOR_3DFACE);
  // COLORREF keeps red in the low byte while the pixels keep it above green and blue, so the
  // channels are swapped: 0x00030201 becomes 0x010203. The mask drops the alpha byte.
  EXPECT_EQ(image.pixels[7 * 16 + 7] & 0xFFFFFF, (uint32_t)(GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face)));
  EXPECT_TRUE(DestroyCursor(mapped));

  // From a file, by a program path in any case and with backslashes.
  std::string file = kTestData + "/BUNDLE\\Cross.PNG";
  HICON fromFile = (HICON)LoadImage(nullptr, file.c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE);
  ASSERT_TRUE(GetCursorImage((HCURSOR)fromFile, &image)) << file;
  EXPECT_EQ(image.width, 32) << "scaled to the size asked";
  EXPECT_EQ(image.hotX, 16) << "an icon's hot spot is its centre";
  EXPECT_EQ(LoadImage(nullptr, (kTestData + "/none.png").c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
  DestroyIcon(fromFile);

  // Icons draw their opaque pixels only.
  RegisterTestClass("IconHost", 0, (HBRUSH)(COLOR_WINDOW + 1));
  HWND host = CreateWindowEx(0, "IconHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr, nullptr, nullptr);
  // Paints the white background first, so that a pending paint cannot later cover the icon drawn
  // directly on the window.
  UpdateWindow(host);
  HDC dc = GetDC(host);
  EXPECT_TRUE(DrawIcon(dc, 10, 10, LoadIcon(self, MAKEINTRESOURCE(1))));
  ReleaseDC(host, dc);
  // The icon's pixel (7, 3) lands at (17, 13) because the icon is drawn at (10, 10).
  EXPECT_EQ(WindowPixel(host, 10 + 7, 10 + 3), 0xFF000000u);
  EXPECT_EQ(WindowPixel(host, 10, 10), 0xFFFFFFFFu) << "transparent corner";

  HBITMAP bitmap = LoadBitmap(self, MAKEINTRESOURCE(107));
  ASSERT_NE(bitmap, nullptr);
  GdiSurface* s = GdiSurfaceOfBitmap(bitmap);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width, 4);
  EXPECT_EQ(s->height, 2);
  EXPECT_EQ(s->bits[3], 0xFFFF0000u);
  // `stride` is the distance between rows counted in pixels, so this is the first pixel of the
  // second row. Using the width instead would rely on rows having no padding.
  EXPECT_EQ(s->bits[s->stride], 0xFF00FF00u);
  EXPECT_EQ(s->bits[s->stride + 1], 0xFF0000FFu);
  DeleteObject(bitmap);

  HRSRC raw = FindResource(self, "header", "HDRS");
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(SizeofResource(self, raw), 9u);
  EXPECT_EQ(std::memcmp(LockResource(LoadResource(self, raw)), "HDRS-data", 9), 0);
  HRSRC inline_ = FindResource(self, "INLINE", "TLRS");
  ASSERT_NE(inline_, nullptr);
  ASSERT_EQ(SizeofResource(self, inline_), 8u);
  const uint8_t* bytes = (const uint8_t*)LockResource(LoadResource(self, inline_));
  // The values follow each other without terminators or padding; the last four bytes, low byte
  // first, make the number 7.
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 8), (std::vector<uint8_t>{'A', 'B', 0x01, 0x02, 7, 0, 0, 0}));
  EXPECT_EQ(FindResource(self, "NOPE", "HDRS"), nullptr);

  ResourceTemplate menu, dialog;
  ASSERT_TRUE(FindResourceTemplate(self, RT_MENU, MAKEINTRESOURCE(128), &menu));
  EXPECT_EQ(menu.lines.front(), "POPUP \"&File\"");
  EXPECT_EQ(menu.lines.size(), 4u);
  ASSERT_TRUE(FindResourceTemplate(self, RT_DIALOG, MAKEINTRESOURCE(1004), &dialog));
  EXPECT_NE(dialog.header.find("CAPTION \"Grid\""), std::string::npos);
  // Only the control line is listed: the words that open and close the outer block are not part of
  // the body.
  EXPECT_EQ(dialog.lines, (std::vector<std::string>{"PUSHBUTTON \"OK\", 1, 10, 80, 50, 14"}));
}

// SVG pictures are drawn when loaded: a bitmap over the face grey (or its BACKGROUND), at the
// size asked for; a cursor over transparency, with its hot spot in pixels of its SIZE; a file
// that is no picture loads nothing and is reported.
TEST_F(ResourceTest, SvgPicturesAreDrawnAtTheSizeAsked) {
  HINSTANCE self = GetModuleHandle(nullptr);
  // Turns a COLORREF into an opaque pixel value, swapping red and blue.
  auto rgb = [](COLORREF c) { return 0xFF000000u | (uint32_t)(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c)); };
  // Zero for `cx` and `cy` asks for the picture's own size. `inside` and `outside` straddle the
  // square's edge to catch a shift of one pixel: at 16 by 15 it begins at 4, and at 32 by 30 it
  // begins at 8, so the pair (4, 4), (3, 3) becomes (8, 8), (7, 7).
  struct Case {
    int id;
    int cx, cy;
    UINT flags;
    int width, height;
    uint32_t corner;
    POINT inside;  // a pixel of the black square
    POINT outside;  // a pixel just beside it
  } cases[] = {
      {201, 0, 0, 0, 16, 15, 0xFFC0C0C0u, {4, 4}, {3, 3}},
      {201, 0, 0, LR_LOADMAP3DCOLORS, 16, 15, rgb(GetSysColor(COLOR_3DFACE)), {11, 10}, {12, 11}},
      {202, 0, 0, 0, 16, 15, 0xFFDFDFDFu, {8, 7}, {3, 7}},
      {201, 32, 30, 0, 32, 30, 0xFFC0C0C0u, {8, 8}, {7, 7}},
  };
  for (const Case& c : cases) {
    HBITMAP bitmap = (HBITMAP)LoadImage(self, MAKEINTRESOURCE(c.id), IMAGE_BITMAP, c.cx, c.cy, c.flags);
    ASSERT_NE(bitmap, nullptr) << c.id;
    GdiSurface* s = GdiSurfaceOfBitmap(bitmap);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, c.width) << c.id;
    EXPECT_EQ(s->height, c.height) << c.id;
    EXPECT_EQ(s->bits[0], c.corner) << c.id;
    EXPECT_EQ(s->bits[(size_t)c.inside.y * s->stride + c.inside.x], 0xFF000000u) << c.id;
    EXPECT_EQ(s->bits[(size_t)c.outside.y * s->stride + c.outside.x], c.corner) << c.id;
    DeleteObject(bitmap);
  }

  HCURSOR cursor = LoadCursor(self, "Square");
  CursorImage image;
  ASSERT_TRUE(GetCursorImage(cursor, &image));
  EXPECT_EQ(image.width, 32);
  EXPECT_EQ(image.height, 30);
  EXPECT_EQ(image.hotX, 8);
  EXPECT_EQ(image.hotY, 7);
  EXPECT_EQ(image.pixels[0] >> 24, 0u) << "transparent corner";
  // Row 15, column 16 lies in the square, while the corner checked above is transparent.
  EXPECT_EQ(image.pixels[15 * 32 + 16], 0xFF000000u);

  std::string file = kTestData + "/bundle/square.svg";
  HBITMAP fromFile = (HBITMAP)LoadImage(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(GdiSurfaceOfBitmap(fromFile)->width, 16);
  DeleteObject(fromFile);

  size_t before = ResourceErrors().size();
  EXPECT_EQ(LoadBitmap(self, MAKEINTRESOURCE(203)), nullptr);
  std::vector<std::string> errors = ResourceErrors();
  // Exactly one new problem makes sure that the last entry, read next, belongs to this failed
  // load.
  ASSERT_EQ(errors.size(), before + 1);
  EXPECT_NE(errors.back().find("not_a_picture.svg"), std::string::npos) << errors.back();

  std::vector<std::string> bitmaps = ResourceNames(self, RT_BITMAP);
  EXPECT_NE(std::find(bitmaps.begin(), bitmaps.end(), "#202"), bitmaps.end());
  std::vector<std::string> cursors = ResourceNames(self, RT_CURSOR);
  EXPECT_NE(std::find(cursors.begin(), cursors.end(), "SQUARE"), cursors.end());
  // The lookup ignores case, and the file name comes back without its folder; an entry that does
  // not exist gives an empty string.
  EXPECT_EQ(ResourceFileName(self, RT_CURSOR, "square"), "square.svg");
  EXPECT_EQ(ResourceFileName(self, RT_BITMAP, "NONE"), "");
}

// What went wrong: Qt's FreeType engine leaves the quarter-pixel offset of the last glyph it
// rendered on the font file's face, which every size of the font shares, and the text of SVG
// pictures (drawn as outlines) moved by it. A picture loaded after a caption had been painted came
// out a shade away from the same picture loaded before, so pictures followed what text the
// process had drawn earlier.
TEST_F(ResourceTest, SvgTextLooksTheSameWhateverTextWasDrawnBefore) {
  const std::string file = kTestData + "/bundle/label.svg";
  int width = 0, height = 0;
  // Loads the picture afresh on each call and returns its pixels without alpha, row by row and
  // free of row padding. A failed load returns an empty list. It also sets the outer `width` and
  // `height`.
  auto picture = [&] {
    std::vector<uint32_t> pixels;
    HBITMAP bitmap = (HBITMAP)LoadImage(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    GdiSurface* s = bitmap ? GdiSurfaceOfBitmap(bitmap) : nullptr;
    if (!s) return pixels;
    width = s->width, height = s->height;
    for (int y = 0; y < s->height; ++y)
      for (int x = 0; x < s->width; ++x) pixels.push_back(s->bits[(size_t)y * s->stride + x] & 0xFFFFFFu);
    DeleteObject(bitmap);
    return pixels;
  };
  // Must be taken before any captioned window exists, as it is the reference for the later loads.
  const std::vector<uint32_t> before = picture();
  // An empty reference would equal another failed load, and the comparisons below would pass
  // without testing anything.
  ASSERT_FALSE(before.empty());
  ExpectWindowPicture(kTestData + "/golden", "label.png", before, width, height);

  // Captions are drawn by Qt itself, antialiased, their glyphs wherever the text's advances put them.
  RegisterTestClass("CaptionedFrame", 0, (HBRUSH)(COLOR_BTNFACE + 1));
  HWND frame = CreateWindowEx(0, "CaptionedFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 200,
                              nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(frame, nullptr);
  // Several texts are tried because the offset left behind depends on the last glyph drawn, and a
  // single caption might happen to leave a harmless one.
  for (const char* caption : {"Electrical Plumbing Roofing", "Wall Height, 8' 1 1/8\"", "Foundation Plan Color..."}) {
    HWND child = CreateWindowEx(0, "CaptionedFrame", caption, WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 10,
                                10, 330, 120, frame, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    UpdateWindow(frame);
    ASSERT_FALSE(CaptureScreenImage(frame).empty());
    const std::vector<uint32_t> after = picture();
    // The loop below indexes both lists by the same number, so a difference in size has to end the
    // test here.
    ASSERT_EQ(after.size(), before.size());
    int differing = 0;
    for (size_t i = 0; i < after.size(); ++i) differing += after[i] != before[i];
    EXPECT_EQ(differing, 0) << "pixels of the picture loaded after the caption \"" << caption << "\"";
    DestroyWindow(child);
  }
}

TEST_F(ResourceTest, MessageBoxIsAnsweredByTheResponderAndLogged) {
  RegisterTestClass("BoxOwner");
  HWND owner = CreateWindowEx(0, "BoxOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                              nullptr);
  // The log is shared, and the count and positions checked below hold only if it starts empty.
  ClearMessageBoxLog();
  ScopedMessageBoxScript boxes;
  // The answers must be set up before the boxes open, because MessageBox returns only once it has
  // one. The first argument is just a part of the box's text.
  boxes.expect("Save changes", IDNO);
  boxes.expect("Really", IDYES);
  EXPECT_EQ(MessageBox(owner, "Save changes to Plan1?", "Casarix", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Really quit?", "Casarix", MB_YESNO), IDYES);
  std::vector<MessageBoxRecord> log = MessageBoxLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].owner, owner);
  EXPECT_EQ(log[0].result, IDNO);
  EXPECT_EQ(log[0].answeredBy, BoxAnswer::Responder);
  EXPECT_EQ(log[1].caption, "Casarix");
  // A message box disables its owner while it is open, so this checks that the owner was enabled
  // again afterwards.
  EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace
}  // namespace casarix::testing
