// Test helper: the object fixture with the design in inches at plan scale 36, so that one inch
// is two plan units.
#pragma once

#include "core/testing/object_fixture.h"

class InchObjectTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    settings()->unitKind = UnitInches;
    settings()->planScale = 36.0f;
  }
};
