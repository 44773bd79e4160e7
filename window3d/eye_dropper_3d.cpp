/*
 * Reads the appearance under a point of the render window and shows it in the libraries.
 * PickSurfaceAppearance3D does the reading, from a screen pixel while Shift is down and otherwise
 * from the picked item, the sky or the ground. PickMaterialIn3DView supplies the defaults, then
 * follows one of two paths: a found object is shown itself, while any other surface becomes an
 * Appearance, resolved through the palette if need be, and is searched for. EyeDropperFoundObject
 * carries the object from the first to the second.
 */
#include "window3d/eye_dropper_3d.h"

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/appearance/palettes.h"
#include "core/program/program_identity.h"
#include "library/object_search.h"
#include "materials/eye_dropper.h"
#include "materials/palette_bar.h"
#include "materials/palette_swatches.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "platform/ui/cursor.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "view3d/render_state.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "tools/plan_drag_protocol.h"
#include "view3d/render_items.h"
#include "window3d/pick_3d.h"
#include "window3d/render_window_services.h"
#include "services/view3d_window.h"

// Written by a pick but not cleared by it, so a caller must set it to null first or it may see the
// object of an earlier pick.
ObjectRecord* EyeDropperFoundObject = nullptr;

namespace {

constexpr uint8_t kCtrlKey = 8;
constexpr int16_t kPathKind = 153;

void Fill(int32_t* material, RGB16* colour, ValuePair* values, int32_t m, const RGB16& c, const int16_t pair[2]) {
  *material = m;
  *colour = c;
  values->first = pair[0];
  values->second = pair[1];
}

}  // namespace

// False does not mean the outputs are untouched: an item without an owner may have filled them
// before the result is known.
bool PickSurfaceAppearance3D(int x, int y, int32_t* material, RGB16* colour, ValuePair* values) {
  DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  if (!s || !material || !colour || !values) return false;
  // The high bit means the key is down at this moment.
  if (GetAsyncKeyState(VK_SHIFT) & 0x8000) {
    if (HDC dc = View3DWindow ? GetDC(View3DWindow) : nullptr) {
      const COLORREF pixel = GetPixel(dc, x, y);
      ReleaseDC(View3DWindow, dc);
      const int16_t plain[2] = {100, 100};
      // A pixel has no material, so 0 goes with its colour. The factor 257 spreads 8 bits over 16:
      // 255 becomes 65535 and 128 becomes 32896.
      Fill(material, colour, values, 0,
           RGB16{static_cast<uint16_t>(GetRValue(pixel) * 257), static_cast<uint16_t>(GetGValue(pixel) * 257),
                 static_cast<uint16_t>(GetBValue(pixel) * 257)},
           plain);
    }
    return true;
  }
  ReadConstraintKeys();
  const PickResult pick = PickRenderItemAt(x, y, (PlanConstraintKeys & kCtrlKey) != 0);
  switch (pick.kind) {
    case PickResult::kFailed:
    case PickResult::kEmptyName:
      return false;
    // A point that hits nothing shows the sky, so the sky's appearance is the answer and the pick
    // counts as a success.
    case PickResult::kNoHit:
      Fill(material, colour, values, s->skyMaterial, s->skyColour, s->skyMaterialValues);
      return true;
    case PickResult::kGround:
      // The stored ground material is 16 bits wide and signed (-1 names a custom ground).
      Fill(material, colour, values, static_cast<int32_t>(s->groundMaterial), s->groundColour,
           s->groundMaterialValues);
      return true;
    case PickResult::kItem:
      break;
  }
  const RenderItem* item = pick.item;
  const SurfaceLook& look = RenderItemLook(item);
  // Each reference may be null, and the caller's value then stays, so the outputs must hold usable
  // defaults before the call.
  if (look.materialRef) *material = *look.materialRef;
  if (look.colourRef) *colour = *look.colourRef;
  if (look.scaleRef) {
    values->first = look.scaleRef[0];
    values->second = look.scaleRef[1];
  }
  ObjectRecord* owner = item->owner;
  if (owner && (owner->kind == ObjectKind::Plant || owner->kind == kPathKind)) EyeDropperFoundObject = owner;
  return owner != nullptr;
}

// The eye-dropper in the render window: the surface's appearance (through a palette swatch when
// the surface refers to one, which becomes current) found in the libraries.
void PickMaterialIn3DView(int x, int y) {
  if (!ActivePlanCanvas || !View3DWindow) return TellNoDesignForEyeDropper();
  DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  if (!TheProgram().frame || !s) return;
  if (s->RenderStyle == kStyleWireframe) {
    MessageBox(nullptr,
               LookupUiText("The Eye Dropper cannot be used when viewing in the 3D Wireframe rendering style.  Please "
                            "change your 3D rendering style to Shaded."),
               ProgramTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return;
  }
  // The wait cursor stays up through the library search, so each return from here on has to put
  // the previous one back.
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  EyeDropperFoundObject = nullptr;
  int32_t material = 0;
  RGB16 colour = kNoColour;
  ValuePair values{100, 100};
  if (!PickSurfaceAppearance3D(x, y, &material, &colour, &values)) {
    SetCursor(previous);
    return;
  }
  if (ObjectRecord* plant = EyeDropperFoundObject) {
    if (plant->subtype == kPathKind) ShowPlantInLibrary(plant);
    else ShowObjectMaterialInLibrary(plant, 0);
    SetCursor(previous);
    return;
  }
  Appearance a;
  a.material = material;
  // Undoes the widening to 16 bits: 65535 / 257 = 255.
  a.red = int16_t(colour.red / 257), a.green = int16_t(colour.green / 257), a.blue = int16_t(colour.blue / 257);
  a.values[0] = values.first, a.values[1] = values.second;
  if (IsPaletteReference(material)) {
    const int32_t id = PaletteReferenceId(material);
    CurrentPaletteEntryId = id;
    ScrollToPaletteEntry(id);
    // With a swatch window the appearance comes from its entry; without one it is resolved from
    // the reference itself. The resolved colour is taken over without the division by 257. A
    // swatch without an entry leaves the values set above.
    if (HWND swatch = FindPaletteEntryWindow(id)) {
      if (const PaletteEntry* e = SwatchEntry(swatch)) AppearanceOfEntry(*e, &a);
    } else {
      const PaletteColour c = ResolvePaletteColor(material);
      const PalettePercentPair pair = ResolvePalettePercentPair(material);
      a.material = ResolvePaletteMaterial(material);
      a.red = c.red, a.green = c.green, a.blue = c.blue;
      a.values[0] = pair.first, a.values[1] = pair.second;
    }
  } else if (ViewPaletteBarWindow) {
    // The surface refers to no palette entry, so none stays current, and the bar is invalidated
    // with its child windows to show that.
    CurrentPaletteEntryId = -1;
    RedrawWindow(ViewPaletteBarWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
  LocateAppearanceInLibrary(a);
  SetCursor(previous);
}
