// The wizard for a new cabinet: three pages, one after the other (style, facing direction,
// dimensions), editing the scratch copy of the cabinet record; Finish copies it over the live
// record and makes the cabinet's pieces, Cancel leaves everything as it was.
#pragma once

#include <cstdint>

#include "apps/carcassa/files/editor_requests.h"
#include "core/records/design.h"
#include "platform/wintypes.h"

inline constexpr int kWizardStylePage = 20002;
inline constexpr int kWizardFacingPage = 20003;
inline constexpr int kWizardDimensionsPage = 20004;

// The page on screen (0 after Finish; the size dialogs keep their command id here), the style
// radio (10..24) and the facing radio (20..28) chosen last, 0 for none. They last from one run of
// the wizard to the next.
extern int32_t WizardCurrentPage;
extern int32_t WizardChosenStyle;
extern int32_t WizardChosenFacing;
// Set by Finish; cleared when a size command starts.
extern bool WizardFinished;
// Set while the wizard runs at start-up because nothing was received: the style page shows its
// "Exit Toolpod" button.
extern bool CabinetAutomaticStart;
// Set by "Exit Toolpod": start-up then closes Carcassa without a question.
extern bool CabinetExitRequested;

// One row of the style page: the radio, its caption, the cabinet type and appliance subtype it
// makes, its two pictures and the features it cannot have.
struct WizardStyle {
  int radio;
  const char* caption;
  int32_t type;
  int16_t subtype;
  const char* preview;     // the style page's picture
  const char* dimensions;  // the dimension page's picture, lettered A to L
  bool noBacksplash, noDrawers;
};
// The fifteen styles, by radio 10..24; null for any other id.
const WizardStyle* FindWizardStyle(int radio);
// The facing angle of a direction radio 20..27 (0, 45, ... 315 degrees); -1 for any other id.
float WizardFacingAngle(int radio);

// The dialog procedure of the three pages; it does nothing while there is no scratch record or
// no active design with settings.
INT_PTR CALLBACK WizardPagesDialogProcForCabinet(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the pages from the style page until Finish, Cancel or "Exit Toolpod"; true when the
// wizard finished.
bool RunCabinetWizard(HWND owner);

// The size and option commands 8200 to 8224 with the design's settings: 8217 runs the wizard
// (and reports false); the others open their dialog, and an accepted one rebuilds the cabinet
// and reports true. `WizardFinished` says the same to the command table, which records the step.
bool RunCabinetSizeCommand(DesignSettings* settings, int id);
// UpdateCabinetMenuState: files/editor_requests.h.
// Command 8217: the wizard on a fresh scratch copy of the live record; when it finished, the 3D
// view put before the new cabinet and one undo step. True when a record exists.
bool RunWizardCommand(HWND frame);
