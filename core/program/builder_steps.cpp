/*
 * Holds the table of builder functions the model calls, along with two nesting counters and a
 * queue of postponed floor work. Scopes raise a counter when built and lower it when destroyed;
 * closing the outermost whole-floor scope runs the queue in the order it was filled.
 */
#include "core/program/builder_steps.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

ObjectRecord* KeepWall(ObjectRecord* wall) { return wall; }
int NoneRemoved(ObjectRecord*) { return 0; }
ObjectRecord* NotJoined(ObjectRecord* wall, OutlinePoint*) { return wall; }
void LeaveAsIs(ObjectRecord*) {}
void NoCutout(ObjectRecord*, float, float, float) {}
void NoCutoutObject(ObjectRecord*, int) {}
bool NotRefitted(ObjectRecord*) { return false; }

// The entries are matched by position, so they must follow the member order of BuilderSteps.
constexpr BuilderSteps kDefaults = {
    KeepWall,  NoneRemoved, NotJoined, LeaveAsIs, LeaveAsIs,      LeaveAsIs, LeaveAsIs, LeaveAsIs, LeaveAsIs,
    LeaveAsIs, LeaveAsIs,   LeaveAsIs, LeaveAsIs, NoCutout,       NoCutoutObject, LeaveAsIs, LeaveAsIs,
    NotRefitted,
};
BuilderSteps g_steps = kDefaults;
int g_restoreDepth = 0;
int g_wholeFloorDepth = 0;
std::vector<std::pair<WholeFloorWork, LayerRecord*>> g_wholeFloorQueue;

}  // namespace

BuilderSteps& TheBuilderSteps() { return g_steps; }
void ResetBuilderSteps() { g_steps = kDefaults; }

bool RestoringStoredDesign() { return g_restoreDepth > 0; }
// Counting lets scopes nest: with two open, closing the inner one leaves 1 and restoring still
// holds.
StoredDesignRestoreScope::StoredDesignRestoreScope() { ++g_restoreDepth; }
StoredDesignRestoreScope::~StoredDesignRestoreScope() { --g_restoreDepth; }

WholeFloorWorkScope::WholeFloorWorkScope() { ++g_wholeFloorDepth; }
WholeFloorWorkScope::~WholeFloorWorkScope() {
  if (--g_wholeFloorDepth > 0) return;
  // The work may itself ask for more; outside the scope that is done at once.
  std::vector<std::pair<WholeFloorWork, LayerRecord*>> queue;
  // Swapping empties the shared queue first, so nothing queued during the loop can disturb the
  // vector being walked.
  queue.swap(g_wholeFloorQueue);
  for (auto& [work, floor] : queue) work(floor);
}

bool PutOffWholeFloorWork(WholeFloorWork work, LayerRecord* floor) {
  if (g_wholeFloorDepth <= 0) return false;
  const auto item = std::make_pair(work, floor);
  // The pair is compared: the same work for two floors makes two entries, for one floor asked
  // twice only one.
  if (std::find(g_wholeFloorQueue.begin(), g_wholeFloorQueue.end(), item) == g_wholeFloorQueue.end())
    g_wholeFloorQueue.push_back(item);
  return true;
}

void DropWholeFloorWork(const LayerRecord* floor) {
  std::erase_if(g_wholeFloorQueue, [floor](const auto& item) { return item.second == floor; });
}
