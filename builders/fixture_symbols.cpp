/*
 * Flattens two levels of a symbol template, its parts and their direct children, into copies
 * appended one by one to a fixture.
 */
#include "builders/fixture_symbols.h"

#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/symbol_templates.h"
#include "files/symbol_file.h"

namespace {

constexpr int16_t kFixtureSymbolPart = 111;

// Makes one copy and hands it to the fixture; a failed duplication skips this part and the others
// still follow.
void AddSymbolPartCopy(ObjectRecord* fixture, ObjectRecord* source, const float* offset) {
  ObjectRecord* copy = DuplicateObject(source, nullptr, nullptr, offset[0], offset[1], false, kCopyWithoutChildren);
  if (!copy) return;
  // The copy becomes a plain symbol part: whatever the template part kept by its own kind goes.
  FreeKindData(copy);
  copy->kind = kFixtureSymbolPart;
  copy->layer = fixture->layer;
  for (OutlinePoint* p = copy->firstPoint; p; p = p->next) p->selected = 0;
  // A copy the fixture did not take has no owner, so it is freed here.
  if (!AppendPlanSymbolPart(copy, fixture)) FreeObject(copy);
}

}  // namespace

void AddFixtureSymbolParts(ObjectRecord* fixture, int16_t kind, const float* offset) {
  if (!ActiveDesign || !ActiveSettings() || !fixture || !offset) return;
  if (const ObjectRecord* holder = FindSymbolTemplate(kind)) {
    // The counters bound both walks; m starts again at 0 for each part.
    int32_t n = 0;
    for (ObjectRecord* part = holder->firstChild; part && n < kMaxChildObjects; part = part->next, ++n) {
      AddSymbolPartCopy(fixture, part, offset);
      int32_t m = 0;
      for (ObjectRecord* child = part->firstChild; child && m < kMaxChildObjects; child = child->next, ++m)
        AddSymbolPartCopy(fixture, child, offset);
    }
  }
  // Reached even when no template was found.
  RaiseObjectsChanged(fixture, kChangeRepaintPlan);
}
