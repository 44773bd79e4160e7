// The dialogs' field getters: the typed texts of their fields, read through the installed reader.
#include "services/dialog_fields.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/testing/field_fixture.h"
#include "platform/base/localeinfo.h"

namespace {

class FieldTest : public FieldFixture {
 protected:
  void TearDown() override {
    SetDialogTextReader(nullptr);
    FieldFixture::TearDown();
  }
};

// The getters read their fields through the installed reader.
const char* fieldText = "";
UINT ReadField(HWND, int, char* buffer, int size) {
  std::snprintf(buffer, size, "%s", fieldText);
  return static_cast<UINT>(std::strlen(buffer));
}

TEST_F(FieldTest, DialogGetters) {
  HWND dialog = reinterpret_cast<HWND>(1);
  SetDialogTextReader(ReadField);
  DesignSettings english = FieldSettings(kReadoutEnglish);
  DesignRecord design;
  std::memset(&design, 0, sizeof design);
  design.settings = &english;

  fieldText = "10'6";
  bool valid = false;
  EXPECT_EQ(GetDialogLength(dialog, 10, &valid), 0.0f);  // no active design
  EXPECT_FALSE(valid);
  ActiveDesign = &design;
  EXPECT_EQ(GetDialogLength(dialog, 10, &valid), 126.0f);
  EXPECT_TRUE(valid);
  EXPECT_EQ(GetDialogLength(nullptr, 10), 0.0f);
  fieldText = "-5 1/2";
  EXPECT_EQ(GetDialogLengthWhole(dialog, 10), -6);
  fieldText = "5 1/2";
  EXPECT_EQ(GetDialogPitch(dialog, 10), 5.5f);

  casarix::SetLocaleOverride(LOCALE_SDECIMAL, ",");
  fieldText = "2,5";
  EXPECT_EQ(GetDialogFloat(dialog, 10), 2.5f);  // like every other getter
  fieldText = "45,5";
  EXPECT_EQ(GetDialogAngle(dialog, 10, false), 45.5f);
  fieldText = "42";
  EXPECT_EQ(GetDialogInteger(dialog, 10), 42);
  casarix::SetLocaleOverride(LOCALE_SDECIMAL, ".");
  fieldText = "2,5";
  EXPECT_EQ(GetDialogFloat(dialog, 10), 2.0f);

  DesignSettings metric = FieldSettings(kReadoutMetric);
  design.settings = &metric;
  fieldText = "10";
  EXPECT_FLOAT_EQ(GetDialogPitch(dialog, 10), 12.0f);  // rise per 10 becomes rise per 12
}

}  // namespace
