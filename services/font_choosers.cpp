/*
 * Runs the common font dialog on a copy of a stored font and writes font and colour back only on
 * OK, so cancelling changes neither; both stored fonts share the one colour.
 */
#include "services/font_choosers.h"

#include <cstring>

#include "files/text_font.h"
#include "platform/ui/commdlg.h"

COLORREF CurrentTextColour = 0;

bool ChooseTextFont(HWND owner, SettingsFont* font) {
  if (!font) return false;
  LOGFONT chosen;
  // The records are copied bytewise in both directions, so their sizes must match.
  static_assert(sizeof chosen == sizeof *font);
  std::memcpy(&chosen, font, sizeof chosen);
  CHOOSEFONT cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = owner;
  cf.lpLogFont = &chosen;
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  cf.rgbColors = CurrentTextColour;
  if (!ChooseFont(&cf)) return false;
  std::memcpy(font, &chosen, sizeof chosen);
  CurrentTextColour = cf.rgbColors;
  return true;
}

bool ChooseDefaultTextFont(HWND owner) { return ChooseTextFont(owner, &DefaultTextFont); }

bool ChooseDesignTextFont(HWND owner) {
  DesignSettings* s = ActiveSettings();
  return s && ChooseTextFont(owner, &s->dimensionFont);
}
