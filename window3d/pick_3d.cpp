/*
 * Draws the scene in GL selection mode around one pixel and turns the hit records into a pick
 * result. A scope object publishes the request through globals and a temporary click speed while
 * the frame is drawn, then undoes this before the records are read. NearestPickName chooses one
 * name, which is compared with the ground's name first and looked up as an item second.
 */
#include "window3d/pick_3d.h"

#include <cstdlib>

#include "core/records/design.h"
#include "platform/gl/gl.h"
#include "platform/gl/pick_names.h"
#include "view3d/compiled_scene.h"
#include "view3d/interactive_frame.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "window3d/render_window_services.h"

namespace {

constexpr int16_t kPickSpeed = 8;

// Puts the speed, the pick request and the 3D-interaction flag back however the pick ends.
class PickRequestScope {
 public:
  // The initialiser list copies the old speed and interaction flag before the body overwrites
  // them.
  PickRequestScope(DesignSettings* s, int32_t x, int32_t y, bool includePlants)
      : settings_(s), speed_(s->clickMode3D), interaction_(PlanDragInProgress) {
    PickPointX = x;
    PickPointY = y;
    PickPassActive = 1;
    PlanDragInProgress = 1;
    PlantsInPick = includePlants ? 1 : 0;
    settings_->clickMode3D = kPickSpeed;
  }
  ~PickRequestScope() {
    settings_->clickMode3D = speed_;
    PickPassActive = 0;
    PlantsInPick = 0;
    PlanDragInProgress = interaction_;
  }
  PickRequestScope(const PickRequestScope&) = delete;
  PickRequestScope& operator=(const PickRequestScope&) = delete;

 private:
  DesignSettings* settings_;
  int16_t speed_;
  int32_t interaction_;
};

}  // namespace

uint32_t NearestPickName(const uint32_t* buffer, size_t words, int32_t hits) {
  if (!buffer) return 0;
  double best = 100.0;
  uint32_t answer = 0;
  size_t at = 0;
  for (int32_t h = 0; h < hits; ++h) {
    // A record: its name count, minimum and maximum depth, then the names.
    if (at + 3 > words) break;
    const uint32_t count = buffer[at];
    // The check above guarantees at + 3 <= words, so this unsigned subtraction cannot wrap.
    if (count > words - at - 3) break;
    const double depth = static_cast<double>(buffer[at + 1]) / 4294967296.0;
    for (uint32_t n = 0; n < count; ++n) {
      if (depth < best) {
        best = depth;
        answer = buffer[at + 3 + n];
      }
    }
    at += 3 + count;
  }
  return answer;
}

PickResult PickRenderItemAt(int32_t x, int32_t y, bool includePlants) {
  PickResult result;
  DesignSettings* s = ActiveDesign ? ActiveDesign->settings : nullptr;
  if (!s) {
    result.kind = PickResult::kFailed;
    return result;
  }
  constexpr size_t kWords = kPickBufferBytes / sizeof(GLuint);
  GLuint* buffer = static_cast<GLuint*>(std::calloc(kWords, sizeof(GLuint)));
  if (!buffer) {
    result.kind = PickResult::kFailed;
    return result;
  }
  // GL requires the buffer before selection mode is entered, and it ignores name-stack calls
  // outside that mode. The pushed 0 gives later name loads an entry to replace.
  glSelectBuffer(static_cast<GLsizei>(kWords), buffer);
  glRenderMode(GL_SELECT);
  glInitNames();
  glPushName(0);
  GLint hits = 0;
  {
    PickRequestScope request(s, x, y, includePlants);
    SetupNavigationFrame();
    DrawNavigationEnvironment(s);
    DrawRenderItemsCompiled(RenderItemList);
    glFlush();
    // Leaving selection mode returns the record count, or -1 after an overflow, which ends as
    // kEmptyName rather than kNoHit.
    hits = glRenderMode(GL_RENDER);
  }
  const uint32_t name = NearestPickName(buffer, kWords, hits);
  std::free(buffer);
  if (hits == 0) return result;
  if (name == kGroundPickName) {
    result.kind = PickResult::kGround;
  } else if (RenderItem* item = static_cast<RenderItem*>(ItemForPickName(name))) {
    result.kind = PickResult::kItem;
    result.item = item;
  } else {
    result.kind = PickResult::kEmptyName;
  }
  return result;
}
