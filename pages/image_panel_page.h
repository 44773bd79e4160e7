// The properties pane page of image panels (kind 130, the Imagora pictures): their width and
// height, shadow, mirror and picture, with a preview of the selected panels' picture.
#pragma once

#include "platform/wintypes.h"

#include <string>

struct ObjectRecord;

enum ImagePanelPageControl : int {
  kPanelWidth = 51,
  kPanelHeight = 52,
  kPanelCastShadow = 60,
  kPanelFlip = 101,
  kPanelSetImage = 102,
  kPanelImageInfo = 103,
  kPanelPreview = 144,
};

HWND CreateImagePanelPropertyPage();
void FillImagePanelPropertyPage(HWND page, ObjectRecord* object, bool first);
INT_PTR ImagePanelPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Where the preview's picture is drawn from: the selected panels' one picture, found as the 3D
// view finds it; empty when they have none or differ (`differ` then set).
std::string ImagePanelPreviewPicture(bool* differ);
