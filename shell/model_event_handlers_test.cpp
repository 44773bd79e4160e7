// The editor's answers to the model's change events.
#include "shell/model_event_handlers.h"

#include "core/program/model_events.h"
#include "view3d/design_model.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/records/duplicate.h"
#include "core/testing/object_fixture.h"
#include "platform/gdi/gdi.h"

namespace {

// A change raised for the design as a whole (a cut to the copy buffer, say) used to rebuild the
// whole 3D model; passed on as a change of no object, it rebuilt nothing.
TEST(ModelEventHandlers, AChangeOfTheWholeDesignRebuildsIts3DModel) {
  InstallEditorServices();
  Design3DRebuildPending = false;
  RaiseObjectsChanged(nullptr, kChangeRebuild3D);
  EXPECT_TRUE(Design3DRebuildPending);
  Design3DRebuildPending = false;
}

// What a picture's metafile draws on a small white bitmap: the colour at (5, 5).
COLORREF PlayedPixel(HMETAFILE picture) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(10, 10, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, 10, 10, WHITENESS);
  PlayMetaFile(dc, picture);
  const COLORREF pixel = GetPixel(dc, 5, 5);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixel;
}

// The editor gives the model the window system's metafile copy and delete.
TEST_F(ObjectTest, APicturesCopyKeepsItsOwnCopyOfTheMetafile) {
  HDC recorder = CreateMetaFile(nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT all{0, 0, 10, 10};
  FillRect(recorder, &all, red);
  DeleteObject(red);
  ObjectRecord* picture = Make(ObjectKind::Picture, {});
  auto* record = static_cast<PictureRecord*>(std::calloc(1, sizeof(PictureRecord)));
  record->metafile = CloseMetaFile(recorder);
  record->values[2] = 4.5f;
  picture->kindData = record;
  ASSERT_EQ(PlayedPixel(record->metafile), RGB(255, 0, 0));

  ObjectRecord* copy = DuplicateObject(picture, nullptr, nullptr, 0, 0, true, kCopyPlain);
  auto* copied = static_cast<PictureRecord*>(copy->kindData);
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->values[2], 4.5f);
  ASSERT_NE(copied->metafile, nullptr);
  EXPECT_NE(copied->metafile, record->metafile);
  // The original goes (its metafile with it); the copy still draws the picture.
  FreeObject(picture);
  EXPECT_EQ(PlayedPixel(copied->metafile), RGB(255, 0, 0));
  ObjectRecord* second = DuplicateObject(copy, nullptr, nullptr, 0, 0, true, kCopyPlain);
  FreeObject(copy);
  EXPECT_EQ(PlayedPixel(static_cast<PictureRecord*>(second->kindData)->metafile), RGB(255, 0, 0));
  FreeObject(second);
}

}  // namespace
