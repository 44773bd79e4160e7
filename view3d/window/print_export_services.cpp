/*
 * Asks for a bitmap path, renders the view into that file and reports an interrupted render.
 */
#include "view3d/window/print_export_services.h"

#include <cstring>

#include "core/localisation.h"
#include "core/program_identity.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "view3d/render_frame.h"
#include "view3d/window/image_capture.h"

void ShowPrintExportOptionsDialog(int) {
  static char file[512];
  static char title[512];
  // The buffer is both the initial name shown and the place where the chosen path is returned.
  std::strcpy(file, "*.bmp");
  title[0] = 0;
  OPENFILENAME ofn{};
  ofn.lStructSize = 76;
  ofn.hwndOwner = TheProgram().frame;
  // The literal's own terminator supplies the second null that ends the filter list.
  ofn.lpstrFilter = "Bitmap (*.BMP)\0*.bmp\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ofn.lpstrTitle = LookupUiText("Save Vivascope Image");
  ofn.lpstrDefExt = "bmp";
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  if (!GetSaveFileName(&ofn)) return;
  SaveViewImageRerendered(file);
  if (RenderCancelled) {
    MessageBox(nullptr, LookupUiText("Rendering Interrupted, no image will be saved or printed."),
               LookupUiText(ProgramTitle), MB_OK);
    // Cleared once reported, so this interruption is not announced again.
    RenderCancelled = 0;
  }
}
