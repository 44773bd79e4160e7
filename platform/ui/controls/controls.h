// Standard controls: styles, messages, notification codes and structures of the predefined
// classes "BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX", "SCROLLBAR", "msctls_trackbar32",
// "msctls_progress32" and "tooltips_class32".
//
// Controls act only on the messages dispatched to them, so every click and key reaches the
// message queue (and any loop filtering it) first. Notifications go to the parent as
// WM_COMMAND (id in LOWORD, code in HIWORD, the control in lParam) or WM_NOTIFY (NMHDR).
#pragma once

#include "platform/ui/messages.h"
#include "platform/wintypes.h"

// ---- Common control messages and notification header ---------------------------------------

struct NMHDR {
  // NotifyParent fills these three fields, overwriting whatever the sender had put there.
  HWND hwndFrom;
  // Pointer-sized, and also passed as wParam of WM_NOTIFY.
  UINT_PTR idFrom;
  // The receiver picks the structure behind the header by this code, so it has to be read before
  // any cast.
  UINT code;
};

inline constexpr UINT NM_FIRST = 0;
// These codes are negative numbers stored unsigned: -2 becomes 0xFFFFFFFE. Compare them as UINT
// against NMHDR::code.
inline constexpr UINT NM_CLICK = (UINT)-2;
inline constexpr UINT NM_DBLCLK = (UINT)-3;
inline constexpr UINT NM_RELEASEDCAPTURE = (UINT)-16;

// Owner drawing.
inline constexpr UINT ODT_MENU = 1;
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_COMBOBOX = 3;
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODT_STATIC = 5;
// Says why drawing was requested. Buttons send this for WM_PAINT and check changes, ODA_SELECT for
// the pushed look and ODA_FOCUS for focus changes.
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODA_FOCUS = 0x0004;
// State bits combine: a pushed button with the focus sends 0x0001 | 0x0010 = 0x0011. A drawing
// handler should therefore test single bits and not compare the whole value.
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_GRAYED = 0x0002;
// Buttons report a disabled window with this bit and leave ODS_GRAYED unset.
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_CHECKED = 0x0008;
inline constexpr UINT ODS_FOCUS = 0x0010;
inline constexpr UINT ODS_DEFAULT = 0x0020;
inline constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

// Sent by pointer with WM_DRAWITEM and valid during that call alone.
struct DRAWITEMSTRUCT {
  // Tells the handler which kind of control is asking, so one handler can serve several.
  UINT CtlType;
  UINT CtlID;
  // Buttons have no items and leave this and itemData at zero.
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  // Borrowed for the call: the handler draws on it and must not release it. Buttons pass it before
  // selecting their font.
  HDC hDC;
  // For a button, the whole client area.
  RECT rcItem;
  ULONG_PTR itemData;
};

// Travels the other way from DRAWITEMSTRUCT: the parent answers WM_MEASUREITEM by writing the size
// into it.
struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
};

// WM_GETDLGCODE answers.
inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
// Same bit as DLGC_WANTALLKEYS, so an answer cannot tell the two apart.
inline constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
inline constexpr LRESULT DLGC_HASSETSEL = 0x0008;
// Answered by the button of type BS_DEFPUSHBUTTON; plain and owner-drawn push buttons answer
// DLGC_UNDEFPUSHBUTTON instead. The answer follows the current style, so it changes after
// BM_SETSTYLE.
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;
// A group box answers this without DLGC_BUTTON, although its class is "BUTTON".
inline constexpr LRESULT DLGC_STATIC = 0x0100;
inline constexpr LRESULT DLGC_BUTTON = 0x2000;

// ---- Buttons ---------------------------------------------------------------------------------

inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_CHECKBOX = 0x0002;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
inline constexpr DWORD BS_RADIOBUTTON = 0x0004;
inline constexpr DWORD BS_3STATE = 0x0005;
inline constexpr DWORD BS_AUTO3STATE = 0x0006;
inline constexpr DWORD BS_GROUPBOX = 0x0007;
inline constexpr DWORD BS_USERBUTTON = 0x0008;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
inline constexpr DWORD BS_OWNERDRAW = 0x000B;
// The values from BS_PUSHBUTTON to BS_OWNERDRAW are numbers to be compared after applying this
// mask. Testing for the bit of BS_CHECKBOX (2) would also match BS_AUTOCHECKBOX (3) and
// BS_OWNERDRAW (11).
inline constexpr DWORD BS_TYPEMASK = 0x000F;
// From here up the styles lie outside the type mask and can be ORed with a type.
inline constexpr DWORD BS_LEFTTEXT = 0x0020;
// This or BS_BITMAP lets a picture replace the caption on a push face, once BM_SETIMAGE has
// supplied one. The kind of picture is taken from that message, not from which of the two bits is
// set.
inline constexpr DWORD BS_ICON = 0x0040;
inline constexpr DWORD BS_BITMAP = 0x0080;
inline constexpr DWORD BS_LEFT = 0x0100;
inline constexpr DWORD BS_RIGHT = 0x0200;
// Equal to BS_LEFT | BS_RIGHT, so a test for centring has to compare both bits. BS_VCENTER relates
// to BS_TOP and BS_BOTTOM in the same way.
inline constexpr DWORD BS_CENTER = 0x0300;
inline constexpr DWORD BS_TOP = 0x0400;
inline constexpr DWORD BS_BOTTOM = 0x0800;
inline constexpr DWORD BS_VCENTER = 0x0C00;
inline constexpr DWORD BS_PUSHLIKE = 0x1000;
inline constexpr DWORD BS_MULTILINE = 0x2000;
// Needed for BN_SETFOCUS and BN_KILLFOCUS; BN_CLICKED is sent without it.
inline constexpr DWORD BS_NOTIFY = 0x4000;
inline constexpr DWORD BS_FLAT = 0x8000;

inline constexpr UINT BM_GETCHECK = 0x00F0;
// Sets the check without sending BN_CLICKED, and on a radio button leaves the others of the group
// as they are. A click on an automatic radio button does both.
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_GETSTATE = 0x00F2;
// Changes the pressed look alone; no click follows when it is raised again.
inline constexpr UINT BM_SETSTATE = 0x00F3;
// wParam replaces the whole low word of the style, so flags such as BS_NOTIFY must be passed again
// to survive. A nonzero lParam repaints at once.
inline constexpr UINT BM_SETSTYLE = 0x00F4;
// Acts like a finished click without showing the button pressed; a disabled button ignores it.
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr UINT BM_GETIMAGE = 0x00F6;
// wParam is the image type and lParam the handle. The answer is the previous handle, or null the
// first time.
inline constexpr UINT BM_SETIMAGE = 0x00F7;

inline constexpr UINT BST_UNCHECKED = 0x0000;
inline constexpr UINT BST_CHECKED = 0x0001;
// BST_UNCHECKED to this value form a number, not flags. The bits above are added by BM_GETSTATE:
// checked, pushed and focused together give 1 + 4 + 8 = 13.
inline constexpr UINT BST_INDETERMINATE = 0x0002;
inline constexpr UINT BST_PUSHED = 0x0004;
inline constexpr UINT BST_FOCUS = 0x0008;

// Zero, so a WM_COMMAND from a click carries just the control id in wParam.
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD BN_PAINT = 1;
inline constexpr WORD BN_DOUBLECLICKED = 5;
inline constexpr WORD BN_SETFOCUS = 6;
inline constexpr WORD BN_KILLFOCUS = 7;

// ---- Statics ---------------------------------------------------------------------------------

inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_ICON = 0x0003;
inline constexpr DWORD SS_BLACKRECT = 0x0004;
inline constexpr DWORD SS_GRAYRECT = 0x0005;
inline constexpr DWORD SS_WHITERECT = 0x0006;
inline constexpr DWORD SS_BLACKFRAME = 0x0007;
inline constexpr DWORD SS_GRAYFRAME = 0x0008;
inline constexpr DWORD SS_WHITEFRAME = 0x0009;
inline constexpr DWORD SS_SIMPLE = 0x000B;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
inline constexpr DWORD SS_OWNERDRAW = 0x000D;
inline constexpr DWORD SS_BITMAP = 0x000E;
inline constexpr DWORD SS_ETCHEDHORZ = 0x0010;
inline constexpr DWORD SS_ETCHEDVERT = 0x0011;
inline constexpr DWORD SS_ETCHEDFRAME = 0x0012;
// One bit wider than BS_TYPEMASK, because the etched types start at 0x0010. As with buttons, the
// types are numbers: SS_ICON (3) is not SS_CENTER and SS_RIGHT combined.
inline constexpr DWORD SS_TYPEMASK = 0x001F;
inline constexpr DWORD SS_NOPREFIX = 0x0080;
inline constexpr DWORD SS_NOTIFY = 0x0100;
// Lies above SS_TYPEMASK and so combines with a type.
inline constexpr DWORD SS_CENTERIMAGE = 0x0200;
inline constexpr DWORD SS_SUNKEN = 0x1000;

inline constexpr UINT STM_SETICON = 0x0170;
inline constexpr UINT STM_GETICON = 0x0171;
inline constexpr UINT STM_SETIMAGE = 0x0172;
inline constexpr UINT STM_GETIMAGE = 0x0173;

inline constexpr WORD STN_CLICKED = 0;
inline constexpr WORD STN_DBLCLK = 1;
inline constexpr WORD STN_ENABLE = 2;
inline constexpr WORD STN_DISABLE = 3;

// ---- Edits -----------------------------------------------------------------------------------

inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
// Left, centre and right share the two lowest bits; left is zero and can be recognised only by the
// absence of the others.
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_OEMCONVERT = 0x0400;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;
inline constexpr DWORD ES_NUMBER = 0x2000;

inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_GETRECT = 0x00B2;
inline constexpr UINT EM_SETRECT = 0x00B3;
inline constexpr UINT EM_SETRECTNP = 0x00B4;
inline constexpr UINT EM_SCROLLCARET = 0x00B7;
inline constexpr UINT EM_GETMODIFY = 0x00B8;
inline constexpr UINT EM_SETMODIFY = 0x00B9;
inline constexpr UINT EM_GETLINECOUNT = 0x00BA;
inline constexpr UINT EM_LINEINDEX = 0x00BB;
inline constexpr UINT EM_LINELENGTH = 0x00C1;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_GETLINE = 0x00C4;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
// A second name for the same message, so a switch must not list both.
inline constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
inline constexpr UINT EM_CANUNDO = 0x00C6;
inline constexpr UINT EM_LINEFROMCHAR = 0x00C9;
inline constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
inline constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr UINT EM_GETPASSWORDCHAR = 0x00D2;
inline constexpr UINT EM_GETLIMITTEXT = 0x00D5;

// The edit codes are spaced in steps of 0x0100 and stay clear of the small numbers that buttons,
// lists and combo boxes use.
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_UPDATE = 0x0400;
inline constexpr WORD EN_ERRSPACE = 0x0500;
inline constexpr WORD EN_MAXTEXT = 0x0501;
inline constexpr WORD EN_HSCROLL = 0x0601;
inline constexpr WORD EN_VSCROLL = 0x0602;

// ---- List boxes ------------------------------------------------------------------------------

inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_NOREDRAW = 0x0004;
inline constexpr DWORD LBS_MULTIPLESEL = 0x0008;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr DWORD LBS_USETABSTOPS = 0x0080;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
inline constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
inline constexpr DWORD LBS_NOSEL = 0x4000;
// Contains window styles above the low word: 0x00200000 for the scroll bar and 0x00800000 for the
// border, plus 0x0003 for notify and sort.
inline constexpr DWORD LBS_STANDARD = 0x00A00003;  // NOTIFY | SORT | WS_VSCROLL | WS_BORDER

inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_INSERTSTRING = 0x0181;
inline constexpr UINT LB_DELETESTRING = 0x0182;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETSEL = 0x0185;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETSEL = 0x0187;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_SELECTSTRING = 0x018C;
inline constexpr UINT LB_GETTOPINDEX = 0x018E;
inline constexpr UINT LB_FINDSTRING = 0x018F;
inline constexpr UINT LB_GETSELCOUNT = 0x0190;
inline constexpr UINT LB_GETSELITEMS = 0x0191;
inline constexpr UINT LB_SETTOPINDEX = 0x0197;
inline constexpr UINT LB_GETITEMRECT = 0x0198;
inline constexpr UINT LB_GETITEMDATA = 0x0199;
inline constexpr UINT LB_SETITEMDATA = 0x019A;
inline constexpr UINT LB_SELITEMRANGE = 0x019B;
inline constexpr UINT LB_SETCARETINDEX = 0x019E;
inline constexpr UINT LB_GETCARETINDEX = 0x019F;
inline constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
inline constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
inline constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;

inline constexpr LRESULT LB_OKAY = 0;
// Index 0 is a valid answer, so failure must be tested against this value and not against zero.
// ItemList returns the same -1 for an invalid index or a search without a match.
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT LB_ERRSPACE = -2;

// The code has to fit the high word of wParam, so -2 is cut to 0xFFFE.
inline constexpr WORD LBN_ERRSPACE = (WORD)-2;
inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;
inline constexpr WORD LBN_SELCANCEL = 3;
inline constexpr WORD LBN_SETFOCUS = 4;
inline constexpr WORD LBN_KILLFOCUS = 5;

// ---- Combo boxes -----------------------------------------------------------------------------

inline constexpr DWORD CBS_SIMPLE = 0x0001;
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
// Equal to CBS_SIMPLE | CBS_DROPDOWN. The two low bits must be compared together; a test for
// CBS_DROPDOWN alone also matches this style.
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
inline constexpr DWORD CBS_SORT = 0x0100;
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;
inline constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;

inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_INSERTSTRING = 0x014A;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_FINDSTRING = 0x014C;
inline constexpr UINT CB_SELECTSTRING = 0x014D;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_SHOWDROPDOWN = 0x014F;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0152;
inline constexpr UINT CB_SETITEMHEIGHT = 0x0153;
inline constexpr UINT CB_GETITEMHEIGHT = 0x0154;
inline constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
inline constexpr UINT CB_FINDSTRINGEXACT = 0x0158;

inline constexpr LRESULT CB_OKAY = 0;
// Same value as LB_ERR, which lets list boxes and combo boxes share the ItemList functions.
inline constexpr LRESULT CB_ERR = -1;
inline constexpr LRESULT CB_ERRSPACE = -2;

inline constexpr WORD CBN_ERRSPACE = (WORD)-1;
inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_DBLCLK = 2;
// The numbers differ from the list box codes: 4 is CBN_KILLFOCUS here but LBN_SETFOCUS there. A
// handler must know the control before it reads the code.
inline constexpr WORD CBN_SETFOCUS = 3;
inline constexpr WORD CBN_KILLFOCUS = 4;
inline constexpr WORD CBN_EDITCHANGE = 5;
inline constexpr WORD CBN_EDITUPDATE = 6;
inline constexpr WORD CBN_DROPDOWN = 7;
inline constexpr WORD CBN_CLOSEUP = 8;
inline constexpr WORD CBN_SELENDOK = 9;
inline constexpr WORD CBN_SELENDCANCEL = 10;

// ---- Scroll bars (controls and the bars of WS_HSCROLL / WS_VSCROLL windows) -------------------

inline constexpr DWORD SBS_HORZ = 0x0000;
inline constexpr DWORD SBS_VERT = 0x0001;
inline constexpr DWORD SBS_TOPALIGN = 0x0002;
// Shares its value with SBS_TOPALIGN; SBS_VERT decides which meaning applies. The other alignment
// pairs work alike.
inline constexpr DWORD SBS_LEFTALIGN = 0x0002;
inline constexpr DWORD SBS_BOTTOMALIGN = 0x0004;
inline constexpr DWORD SBS_RIGHTALIGN = 0x0004;
inline constexpr DWORD SBS_SIZEBOXTOPLEFTALIGN = 0x0002;
inline constexpr DWORD SBS_SIZEBOXBOTTOMRIGHTALIGN = 0x0004;
inline constexpr DWORD SBS_SIZEBOX = 0x0008;
inline constexpr DWORD SBS_SIZEGRIP = 0x0010;

inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
// Not the OR of a bit set: SB_HORZ is 0, so bars cannot be combined or tested with masks.
inline constexpr int SB_BOTH = 3;

// WM_HSCROLL / WM_VSCROLL codes.
inline constexpr WORD SB_LINEUP = 0;
// Horizontal and vertical names share their values; the message, WM_HSCROLL or WM_VSCROLL, gives
// the direction.
inline constexpr WORD SB_LINELEFT = 0;
inline constexpr WORD SB_LINEDOWN = 1;
inline constexpr WORD SB_LINERIGHT = 1;
inline constexpr WORD SB_PAGEUP = 2;
inline constexpr WORD SB_PAGELEFT = 2;
inline constexpr WORD SB_PAGEDOWN = 3;
inline constexpr WORD SB_PAGERIGHT = 3;
inline constexpr WORD SB_THUMBPOSITION = 4;
// Sent during a drag, with the position in the high word of wParam and so limited to 16 bits. For
// larger ranges, read nTrackPos with SIF_TRACKPOS.
inline constexpr WORD SB_THUMBTRACK = 5;
inline constexpr WORD SB_TOP = 6;
inline constexpr WORD SB_LEFT = 6;
inline constexpr WORD SB_BOTTOM = 7;
inline constexpr WORD SB_RIGHT = 7;
inline constexpr WORD SB_ENDSCROLL = 8;

inline constexpr UINT SBM_SETPOS = 0x00E0;
inline constexpr UINT SBM_GETPOS = 0x00E1;
inline constexpr UINT SBM_SETRANGE = 0x00E2;
inline constexpr UINT SBM_GETRANGE = 0x00E3;
inline constexpr UINT SBM_ENABLE_ARROWS = 0x00E4;
inline constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;
inline constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
inline constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

inline constexpr UINT SIF_RANGE = 0x0001;
// A page of 0 means no proportional thumb: it is drawn about as long as the bar is thick, and the
// position can reach nMax itself.
inline constexpr UINT SIF_PAGE = 0x0002;
inline constexpr UINT SIF_POS = 0x0004;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
// Honoured on reading and ignored by ApplyScrollInfo. When no drag is in progress the answer is
// the ordinary position.
inline constexpr UINT SIF_TRACKPOS = 0x0010;
// Evaluates to 0x0017; SIF_DISABLENOSCROLL is left out, being an option and not a field.
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

inline constexpr UINT ESB_ENABLE_BOTH = 0x0000;
// The first arrow, whether it is called left or up; hence three names for one bit.
// ESB_DISABLE_BOTH is the OR of the two bits.
inline constexpr UINT ESB_DISABLE_LTUP = 0x0001;
inline constexpr UINT ESB_DISABLE_LEFT = 0x0001;
inline constexpr UINT ESB_DISABLE_UP = 0x0001;
inline constexpr UINT ESB_DISABLE_RTDN = 0x0002;
inline constexpr UINT ESB_DISABLE_RIGHT = 0x0002;
inline constexpr UINT ESB_DISABLE_DOWN = 0x0002;
inline constexpr UINT ESB_DISABLE_BOTH = 0x0003;

struct SCROLLINFO {
  UINT cbSize;
  // Selects the fields that count. On setting, unselected numbers keep their old values, apart
  // from the clamping of the position; on reading, the unselected fields of the structure stay
  // untouched.
  UINT fMask;
  int nMin;
  // Inclusive: 0 to 99 holds 100 positions, and with a page of 10 the highest reachable one is 90.
  // A value below nMin is raised to nMin.
  int nMax;
  // Cut to the size of the range when it is applied.
  UINT nPage;
  // Clamped when it is applied, so the position in force may differ from the one passed in.
  int nPos;
  int nTrackPos;
};

// ---- Trackbars -------------------------------------------------------------------------------

inline constexpr DWORD TBS_AUTOTICKS = 0x0001;
inline constexpr DWORD TBS_VERT = 0x0002;
// Zero, like TBS_BOTTOM and TBS_RIGHT: these are the defaults and cannot be tested with a mask.
inline constexpr DWORD TBS_HORZ = 0x0000;
inline constexpr DWORD TBS_TOP = 0x0004;
inline constexpr DWORD TBS_BOTTOM = 0x0000;
// Same bit as TBS_TOP; TBS_VERT decides which side is meant.
inline constexpr DWORD TBS_LEFT = 0x0004;
inline constexpr DWORD TBS_RIGHT = 0x0000;
inline constexpr DWORD TBS_BOTH = 0x0008;
inline constexpr DWORD TBS_NOTICKS = 0x0010;
inline constexpr DWORD TBS_ENABLESELRANGE = 0x0020;
inline constexpr DWORD TBS_FIXEDLENGTH = 0x0040;
inline constexpr DWORD TBS_NOTHUMB = 0x0080;


// Trackbar, progress bar and tool tip messages overlap from 0x0400 up: 0x0401 is TBM_GETRANGEMIN,
// PBM_SETRANGE or TTM_ACTIVATE, depending on the class of the window. Sent to the wrong control, a
// message is not rejected by its number.
inline constexpr UINT TBM_GETPOS = 0x0400;
inline constexpr UINT TBM_GETRANGEMIN = 0x0401;
inline constexpr UINT TBM_GETRANGEMAX = 0x0402;
inline constexpr UINT TBM_SETTIC = 0x0404;
inline constexpr UINT TBM_SETPOS = 0x0405;  // wParam: redraw
inline constexpr UINT TBM_SETRANGE = 0x0406;  // wParam: redraw, lParam: MAKELONG(min, max)
// Carries one limit in the whole of lParam, so it can go beyond the 16 bits per limit of
// TBM_SETRANGE.
inline constexpr UINT TBM_SETRANGEMIN = 0x0407;
inline constexpr UINT TBM_SETRANGEMAX = 0x0408;
inline constexpr UINT TBM_CLEARTICS = 0x0409;
inline constexpr UINT TBM_GETNUMTICS = 0x0410;
inline constexpr UINT TBM_SETTICFREQ = 0x0414;
inline constexpr UINT TBM_SETPAGESIZE = 0x0415;
inline constexpr UINT TBM_GETPAGESIZE = 0x0416;
inline constexpr UINT TBM_SETLINESIZE = 0x0417;
inline constexpr UINT TBM_GETLINESIZE = 0x0418;

// The trackbar codes have the same numbers as the SB_ codes and arrive in the same WM_HSCROLL and
// WM_VSCROLL messages; the control in lParam tells the sender.
inline constexpr WORD TB_LINEUP = 0;
inline constexpr WORD TB_LINEDOWN = 1;
inline constexpr WORD TB_PAGEUP = 2;
inline constexpr WORD TB_PAGEDOWN = 3;
inline constexpr WORD TB_THUMBPOSITION = 4;
inline constexpr WORD TB_THUMBTRACK = 5;
inline constexpr WORD TB_TOP = 6;
inline constexpr WORD TB_BOTTOM = 7;
inline constexpr WORD TB_ENDTRACK = 8;

// ---- Progress bars ---------------------------------------------------------------------------

inline constexpr DWORD PBS_SMOOTH = 0x0001;
inline constexpr DWORD PBS_VERTICAL = 0x0004;

inline constexpr UINT PBM_SETRANGE = 0x0401;  // lParam: MAKELPARAM(min, max), 16-bit; returns the old range
inline constexpr UINT PBM_SETPOS = 0x0402;    // returns the old position
inline constexpr UINT PBM_DELTAPOS = 0x0403;
inline constexpr UINT PBM_SETSTEP = 0x0404;
inline constexpr UINT PBM_STEPIT = 0x0405;  // past the maximum it starts again from the minimum
// Takes the limits in wParam and lParam separately, for ranges that do not fit the 16-bit halves
// of PBM_SETRANGE.
inline constexpr UINT PBM_SETRANGE32 = 0x0406;
inline constexpr UINT PBM_GETRANGE = 0x0407;  // wParam: TRUE for the minimum, lParam: PBRANGE* or NULL
inline constexpr UINT PBM_GETPOS = 0x0408;

// Signed 32-bit limits, so a range set with PBM_SETRANGE32 can be read back without loss.
struct PBRANGE {
  int iLow;
  int iHigh;
};

// ---- Tool tips -------------------------------------------------------------------------------

inline constexpr DWORD TTS_ALWAYSTIP = 0x0001;
inline constexpr DWORD TTS_NOPREFIX = 0x0002;

inline constexpr UINT TTF_IDISHWND = 0x0001;
inline constexpr UINT TTF_CENTERTIP = 0x0002;
inline constexpr UINT TTF_SUBCLASS = 0x0010;
inline constexpr UINT TTF_TRACK = 0x0020;
inline constexpr UINT TTF_ABSOLUTE = 0x0080;
inline constexpr UINT TTF_TRANSPARENT = 0x0100;

inline constexpr UINT TTM_ACTIVATE = 0x0401;
inline constexpr UINT TTM_SETDELAYTIME = 0x0403;
inline constexpr UINT TTM_ADDTOOL = 0x0404;
inline constexpr UINT TTM_DELTOOL = 0x0405;
inline constexpr UINT TTM_NEWTOOLRECT = 0x0406;
inline constexpr UINT TTM_RELAYEVENT = 0x0407;
inline constexpr UINT TTM_GETTOOLINFO = 0x0408;
inline constexpr UINT TTM_SETTOOLINFO = 0x0409;
inline constexpr UINT TTM_GETTEXT = 0x040B;
inline constexpr UINT TTM_UPDATETIPTEXT = 0x040C;
inline constexpr UINT TTM_GETTOOLCOUNT = 0x040D;
inline constexpr UINT TTM_SETMAXTIPWIDTH = 0x0418;
inline constexpr UINT TTM_GETMAXTIPWIDTH = 0x0419;
inline constexpr UINT TTM_POP = 0x041C;

inline constexpr int TTDT_AUTOMATIC = 0;
inline constexpr int TTDT_RESHOW = 1;
inline constexpr int TTDT_AUTOPOP = 2;
inline constexpr int TTDT_INITIAL = 3;

// Negative numbers stored unsigned, counting downwards: -520 is 0xFFFFFDF8, and TTN_SHOW and
// TTN_POP follow at -521 and -522.
inline constexpr UINT TTN_FIRST = (UINT)-520;
inline constexpr UINT TTN_GETDISPINFO = TTN_FIRST;
// Third name for one value, so a switch over the codes may contain just one of them.
inline constexpr UINT TTN_NEEDTEXT = TTN_GETDISPINFO;
inline constexpr UINT TTN_SHOW = (UINT)-521;
inline constexpr UINT TTN_POP = (UINT)-522;

// A marker and not an address: compare lpszText with it before reading any text through the
// pointer.
#define LPSTR_TEXTCALLBACK ((LPSTR)(LONG_PTR)-1)

// Any cbSize of at least 44 is taken (the programs pass 44 or the size of this structure).
struct TOOLINFO {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;      // the window that holds the tool (and gets TTN_NEEDTEXT)
  UINT_PTR uId;   // the tool's id, or its window with TTF_IDISHWND
  RECT rect;      // client coordinates of hwnd, for tools that are rectangles
  HINSTANCE hinst;
  LPSTR lpszText;  // text (at most 511 characters), a string id with hinst, or LPSTR_TEXTCALLBACK
  LPARAM lParam;
};
typedef TOOLINFO TTTOOLINFO;

struct NMTTDISPINFO {
  // Has to stay first: WM_NOTIFY passes a pointer to the header, and the receiver casts it to this
  // structure.
  NMHDR hdr;
  LPSTR lpszText;
  // Room for 79 characters and the terminator. Longer text needs lpszText to point elsewhere.
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};
typedef NMTTDISPINFO TOOLTIPTEXT;

// ---- Common controls -------------------------------------------------------------------------

struct INITCOMMONCONTROLSEX {
  // InitCommonControlsEx reads neither field, so the values have no effect on its answer.
  DWORD dwSize;
  DWORD dwICC;
};
inline constexpr DWORD ICC_BAR_CLASSES = 0x0004;
inline constexpr DWORD ICC_PROGRESS_CLASS = 0x0020;
inline constexpr DWORD ICC_WIN95_CLASSES = 0x00FF;
// The classes are always there: both do nothing.
void InitCommonControls();
// Returns TRUE for any non-null pointer, so programs that check the result carry on.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc);

// Class names for CreateWindow. As macros they stay string literals, which the compiler can join
// with neighbouring ones.
#define WC_BUTTON "BUTTON"
#define WC_STATIC "STATIC"
#define WC_EDIT "EDIT"
#define WC_LISTBOX "LISTBOX"
#define WC_COMBOBOX "COMBOBOX"
#define WC_SCROLLBAR "SCROLLBAR"
#define TRACKBAR_CLASS "msctls_trackbar32"
#define PROGRESS_CLASS "msctls_progress32"
#define TOOLTIPS_CLASS "tooltips_class32"

// ---- Scroll bar calls (SB_CTL: a scroll bar control; SB_HORZ / SB_VERT: a window's own bars) ----

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);  // returns the new position
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
// The result differs in kind from that of SetScrollInfo, so the two calls cannot be swapped where
// the return value is used.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);  // returns the old position
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);
