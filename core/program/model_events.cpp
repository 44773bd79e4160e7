/*
 * Passes the model's notices and questions to whatever handlers the program has put in one shared
 * table. Each raising function looks up its entry at the moment of the call, so a newly assigned
 * handler takes effect with the next event. An entry set to null falls back to the same default
 * that the table starts with, so raising an event never calls a null pointer.
 */
#include "core/program/model_events.h"

#include "platform/base/msgbox.h"

namespace {

void NoDesignReplaced(DesignRecord*, DesignReplacement) {}
void NoObjectsChanged(ObjectRecord*, uint32_t) {}
void NoObjectFreeing(ObjectRecord*) {}
void NoSelectionChanged() {}
void NoSettingsChanged(DesignRecord*) {}

// Without a program of its own, a message goes to the platform's box: it is logged and answered
// by a test's responder, or with its default button when nobody shows it.
int DefaultAnswer(const char* caption, const char* text, UINT type) {
  // MessageBox takes the text before the caption, the reverse of this handler's order.
  return MessageBox(nullptr, text, caption, type);
}

bool AlwaysMayReplace(DesignReplacement) { return true; }
void NotBusy(bool) {}
void NoBusyTick() {}

// Matched by position, so a new member of ModelEvents needs its default at the same place here.
constexpr ModelEvents kDefaults = {NoDesignReplaced,   NoObjectsChanged,  NoObjectFreeing, NoSelectionChanged,
                                   NoSettingsChanged,  DefaultAnswer,     AlwaysMayReplace, NotBusy,
                                   NoBusyTick};
ModelEvents g_events = kDefaults;

}  // namespace

ModelEvents& TheModelEvents() { return g_events; }
// The whole table is overwritten, so handlers installed earlier are dropped together.
void ResetModelEvents() { g_events = kDefaults; }

void RaiseDesignReplaced(DesignRecord* design, DesignReplacement why) {
  (g_events.designReplaced ? g_events.designReplaced : NoDesignReplaced)(design, why);
}
void RaiseObjectsChanged(ObjectRecord* object, uint32_t what) {
  (g_events.objectsChanged ? g_events.objectsChanged : NoObjectsChanged)(object, what);
}
void RaiseObjectFreeing(ObjectRecord* object) {
  (g_events.objectFreeing ? g_events.objectFreeing : NoObjectFreeing)(object);
}
void RaiseSelectionChanged() {
  (g_events.selectionChanged ? g_events.selectionChanged : NoSelectionChanged)();
}
void RaiseSettingsChanged(DesignRecord* design) {
  (g_events.settingsChanged ? g_events.settingsChanged : NoSettingsChanged)(design);
}
int RaiseMessage(const char* caption, const char* text, UINT type) {
  return (g_events.message ? g_events.message : DefaultAnswer)(caption, text, type);
}
bool MayReplaceDesign(DesignReplacement why) {
  return (g_events.mayReplaceDesign ? g_events.mayReplaceDesign : AlwaysMayReplace)(why);
}
// No nesting depth is kept here: each begin and end reaches the handler, which must count them
// itself if scopes overlap.
void RaiseBusy(bool begins) { (g_events.busy ? g_events.busy : NotBusy)(begins); }
void RaiseBusyTick() { (g_events.busyTick ? g_events.busyTick : NoBusyTick)(); }
