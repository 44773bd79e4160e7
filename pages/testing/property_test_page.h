// Test helper: a property page built the way every page is, on template 9530 of the tests'
// bundle. Its length field (201) sets the width of the selected pathways (1 to 120 inches),
// its pitch field (202) their first kind value, its angle field (203) their second and its
// integer field (204) their alignment (0 to 10). Each accepted edit also becomes the page's
// default and is recorded as one undo step.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ObjectRecord;

inline constexpr int kTestPageTemplate = 9530;
inline constexpr int kTestLength = 201, kTestPitch = 202, kTestAngle = 203, kTestInteger = 204;
inline constexpr int kTestCheck = 210, kTestRadioFirst = 220, kTestRadioLast = 222;

struct TestPageDefaults {
  float width = 0;
  float pitch = 0;
  float angle = 0;
  int32_t alignment = 0;
  int applied = 0;  // edits applied
};
TestPageDefaults& TestPageState();

HWND CreateTestPropertyPage(HWND parent);
INT_PTR TestPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Shows one pathway: width, pitch, angle, alignment, the check box (shadowFlag) and the radio
// choice (fillStyle 0-2).
void FillTestPropertyPage(HWND page, ObjectRecord* object, bool first);
