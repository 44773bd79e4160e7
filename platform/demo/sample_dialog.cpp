// The demo's sample dialog: one of every standard control, wired the way the programs wire
// theirs (the scroll bar's thumb moves only when the procedure calls SetScrollPos).
#include "platform/ui/ui.h"

#include <cstdio>

namespace {

constexpr int kSwatch = 915;
const COLORREF kColours[] = {RGB(200, 40, 40), RGB(40, 160, 60), RGB(40, 80, 200), RGB(230, 200, 40)};
// Index into kColours, kept within 0..3 by the modulo in WM_COMMAND. It lives at file scope, so
// the chosen colour is still there when the dialog is opened again in the same run.
int g_colour = 0;
HWND g_tip = nullptr;

void ShowValue(HWND dlg, int value) {
  SetDlgItemInt(dlg, 912, (UINT)value, TRUE);
  SendDlgItemMessage(dlg, 914, PBM_SETPOS, (WPARAM)value, 0);
}

INT_PTR SampleProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: {
      SetDlgItemText(dlg, 901, "Casarix");
      for (const char* s : {"Pine", "Oak", "Ash", "Birch", "Cedar", "Maple", "Walnut"})
        SendDlgItemMessage(dlg, 909, LB_ADDSTRING, 0, (LPARAM)s);
      for (const char* s : {"Feet and inches", "Metres", "Centimetres"})
        SendDlgItemMessage(dlg, 910, CB_ADDSTRING, 0, (LPARAM)s);
      SendDlgItemMessage(dlg, 910, CB_SETCURSEL, 0, 0);
      CheckRadioButton(dlg, 904, 906, 904);
      // SetScrollPos holds the thumb within this range, and the arithmetic in WM_HSCROLL relies on
      // that instead of checking the limits itself.
      SetScrollRange(GetDlgItem(dlg, 911), SB_CTL, 0, 100, TRUE);
      SendDlgItemMessage(dlg, 913, TBM_SETRANGE, TRUE, MAKELONG(0, 100));
      g_tip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, "", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, dlg, nullptr,
                             nullptr, nullptr);
      TOOLINFO ti{};
      ti.cbSize = sizeof ti;
      // With TTF_IDISHWND uId is a window handle, and TTF_SUBCLASS lets the tooltip watch that
      // window's mouse messages, so the dialog relays none.
      ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      ti.hwnd = dlg;
      ti.uId = (UINT_PTR)GetDlgItem(dlg, kSwatch);
      // The text is requested through WM_NOTIFY, so the tip follows g_colour without being updated
      // after a click.
      ti.lpszText = LPSTR_TEXTCALLBACK;
      SendMessage(g_tip, TTM_ADDTOOL, 0, (LPARAM)&ti);
      return TRUE;
    }
    case WM_HSCROLL: {
      HWND bar = (HWND)lp;
      // The trackbar reports through WM_HSCROLL too, but it moves its own thumb, so its position
      // only has to be read.
      if (GetDlgCtrlID(bar) == 913) {
        ShowValue(dlg, (int)SendMessage(bar, TBM_GETPOS, 0, 0));
        return TRUE;
      }
      int pos = GetScrollPos(bar, SB_CTL);
      switch (LOWORD(wp)) {
        case SB_LINELEFT: pos -= 1; break;
        case SB_LINERIGHT: pos += 1; break;
        case SB_PAGELEFT: pos -= 10; break;
        case SB_PAGERIGHT: pos += 10; break;
        case SB_THUMBTRACK: pos = (SHORT)HIWORD(wp); break;
        case SB_LEFT: pos = 0; break;
        case SB_RIGHT: pos = 100; break;
        // SB_THUMBPOSITION and SB_ENDSCROLL end here: the last SB_THUMBTRACK has already put the
        // thumb in place.
        default: return TRUE;
      }
      SetScrollPos(bar, SB_CTL, pos, TRUE);
      // Shows the position read back, not pos: a page right from 95 asks for 105, the control
      // stores 100, and 100 is displayed.
      ShowValue(dlg, GetScrollPos(bar, SB_CTL));
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* di = (const DRAWITEMSTRUCT*)lp;
      if (di->CtlID != kSwatch) return FALSE;
      HBRUSH b = CreateSolidBrush(kColours[g_colour]);
      FillRect(di->hDC, &di->rcItem, b);
      DeleteObject(b);
      RECT r = di->rcItem;
      DrawEdge(di->hDC, &r, (di->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
      if (di->itemState & ODS_FOCUS) {
        InflateRect(&r, -4, -4);
        DrawFocusRect(di->hDC, &r);
      }
      return TRUE;
    }
    case WM_NOTIFY: {
      auto* info = (NMTTDISPINFO*)lp;
      if (info->hdr.code != TTN_NEEDTEXT) return FALSE;
      std::snprintf(info->szText, sizeof info->szText, "Colour %d of 4", g_colour + 1);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case kSwatch:
          g_colour = (g_colour + 1) % 4;
          // The click only changes the index; this makes the button send WM_DRAWITEM, which paints
          // the new colour.
          InvalidateRect(GetDlgItem(dlg, kSwatch), nullptr, TRUE);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          DestroyWindow(g_tip);
          g_tip = nullptr;
          EndDialog(dlg, LOWORD(wp));
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR ShowSampleDialog(HINSTANCE instance, HWND owner) {
  return DialogBoxParam(instance, MAKEINTRESOURCE(900), owner, SampleProc, 0);
}
