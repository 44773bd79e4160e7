// "Object Strings" through the dialog: the caption by kind, the name shown and selected, OK with a
// text replacing it or an empty one removing it (the design marked), Cancel keeping it.
#include "pages/object_strings_dialog.h"

#include "core/records/design.h"
#include "core/records/object.h"
#include "pages/testing/dialog_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using casarix::testing::DialogDriver;

// Wraps the dialog in two helpers: Make builds an object of a kind, and Run opens the dialog on it
// while a script plays the user.
class ObjectStringsDialogTest : public EngineDialogTest {
 protected:
  ObjectRecord* Make(int16_t kind, const char* name) {
    const RGB16 black{0, 0, 0};
    ObjectRecord* o = CreateObject(kind, 0, 1, &black, &black, 1.0f, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr);
    // A heap copy, as the object must not point at the caller's literal; a null name leaves the
    // object without one.
    if (name) o->name = strdup(name);
    return o;
  }
  INT_PTR Run(ObjectRecord* o, const std::function<void(DialogDriver&)>& script) {
    return casarix::testing::RunModal([&] { return ShowObjectStringsDialog(settings(), o); }, script);
  }
};

TEST_F(ObjectStringsDialogTest, CaptionByKindAndTheNameShown) {
  const struct {
    int16_t kind;
    const char* caption;
  } rows[] = {{ObjectKind::ModellerPart, "Shapewright Object Name"}, {ObjectKind::Group, "Shapewright Object Name"},
              {ObjectKind::Door, "Custom Door Name"},               {ObjectKind::Window, "Custom Window Name"},
              {ObjectKind::WallAccessory, "Accessory Name"},       {ObjectKind::Wall, "Object Strings"}};
  for (const auto& r : rows) {
    // The door alone gets a name, so one loop covers both a filled and an empty edit box.
    ObjectRecord* o = Make(r.kind, r.kind == ObjectKind::Door ? "Front" : nullptr);
    Run(o, [&](DialogDriver& d) {
      char caption[64] = "";
      GetWindowText(d.dialog(), caption, sizeof caption);
      EXPECT_STREQ(caption, r.caption);
      EXPECT_EQ(d.Text(kObjectNameEdit), r.kind == ObjectKind::Door ? "Front" : "");
      // The edit has the focus at once, so the user can type without clicking first.
      EXPECT_EQ(GetFocus(), GetDlgItem(d.dialog(), kObjectNameEdit));
      d.Click(IDCANCEL);
    });
    FreeObject(o);
  }
}

TEST_F(ObjectStringsDialogTest, OkRenamesOrClearsAndMarksTheDesignCancelKeeps) {
  // Each row starts from a door named "Front". Typing "Front" again still returns 1 from OK, but
  // the design stays unmarked because nothing changed.
  const struct {
    const char* typed;
    int button;
    INT_PTR result;
    const char* name;  // null: no name
    bool changed;
  } rows[] = {
      {"Oak Door", IDOK, 1, "Oak Door", true},
      {"", IDOK, 1, nullptr, true},
      {"Front", IDOK, 1, "Front", false},
      {"Other", IDCANCEL, 0, "Front", false},
  };
  for (const auto& r : rows) {
    ObjectRecord* door = Make(ObjectKind::Door, "Front");
    // Cleared for each row: the first two rows set it to 1, which would spoil the third row's
    // expected 0.
    settings()->modified = 0;
    const INT_PTR result = Run(door, [&](DialogDriver& d) {
      d.SetText(kObjectNameEdit, r.typed);
      d.Click(r.button);
    });
    EXPECT_EQ(result, r.result) << r.typed;
    if (r.name)
      EXPECT_STREQ(door->name, r.name) << r.typed;
    else
      EXPECT_EQ(door->name, nullptr) << "an empty text removes the name";
    EXPECT_EQ(settings()->modified, r.changed ? 1 : 0) << r.typed;
    FreeObject(door);
  }
  // A name longer than the dialog keeps is cut to 255 characters.
  ObjectRecord* door = Make(ObjectKind::Door, nullptr);
  Run(door, [&](DialogDriver& d) {
    d.SetText(kObjectNameEdit, std::string(300, 'x').c_str());
    d.Click(IDOK);
  });
  // Stops the test here on a missing name, since strlen must not get a null.
  ASSERT_NE(door->name, nullptr);
  EXPECT_EQ(std::strlen(door->name), 255u);
  FreeObject(door);
  // Called without Run, as a null object or null settings must return 0, the result of Cancel,
  // before any dialog opens. No script stands by to close one.
  EXPECT_EQ(ShowObjectStringsDialog(settings(), nullptr), 0);
  // The pointer is reused for a new door inside the call; the object it held before is already
  // freed, and this one is freed just below.
  EXPECT_EQ(ShowObjectStringsDialog(nullptr, door = Make(ObjectKind::Door, nullptr)), 0);
  FreeObject(door);
}

}  // namespace
