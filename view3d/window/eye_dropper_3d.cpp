/*
 * Reads the material, colour and value pair under a point of the 3D view. With Shift held the
 * colour comes from the screen pixel; otherwise a pick decides between the sky, the ground and a
 * render item's look. A picked plant or path is also left in EyeDropperFoundObject, which the
 * caller clears beforehand.
 */
#include "view3d/window/eye_dropper_3d.h"

#include "core/design.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "tools/plan_drag_protocol.h"
#include "view3d/render_items.h"
#include "view3d/window/pick_3d.h"
#include "view3d/window/render_window_services.h"
#include "services/view3d_window.h"

// Borrowed pointer, null when the last eye-dropper click met neither a plant nor a path.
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

bool PickSurfaceAppearance3D(int x, int y, int32_t* material, RGB16* colour, ValuePair* values) {
  DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  if (!s || !material || !colour || !values) return false;
  // The high bit means that Shift is down at this moment.
  if (GetAsyncKeyState(VK_SHIFT) & 0x8000) {
    if (HDC dc = View3DWindow ? GetDC(View3DWindow) : nullptr) {
      const COLORREF pixel = GetPixel(dc, x, y);
      ReleaseDC(View3DWindow, dc);
      const int16_t plain[2] = {100, 100};
      // Multiplying by 257 spreads 8 bits over 16: 0 stays 0, 128 becomes 32896 and 255 becomes
      // 65535.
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
  // A null reference leaves the caller's value as it was, so callers should fill in defaults
  // first.
  if (look.materialRef) *material = *look.materialRef;
  if (look.colourRef) *colour = *look.colourRef;
  if (look.scaleRef) {
    values->first = look.scaleRef[0];
    values->second = look.scaleRef[1];
  }
  ObjectRecord* owner = item->owner;
  if (owner && (owner->kind == ObjectKind::Plant || owner->kind == kPathKind)) EyeDropperFoundObject = owner;
  // An item without an owner gives false, although the outputs may already hold its look.
  return owner != nullptr;
}

// The eye-dropper in the render window: the found object is cleared and the surface read. What
// the palette makes of the appearance is the palette's; until it takes it the reading is dropped.
void PickMaterialIn3DView(int x, int y) {
  // The reader sets this but never resets it, so an earlier find would otherwise remain.
  EyeDropperFoundObject = nullptr;
  int32_t material = 0;
  RGB16 colour = kNoColour;
  ValuePair values{100, 100};
  PickSurfaceAppearance3D(x, y, &material, &colour, &values);
}
