/*
 * Takes the register through adding, replacing, removing by null and clearing.
 */
#include "core/kinds/symbol_templates.h"

#include <gtest/gtest.h>

#include "core/records/object.h"

namespace {

TEST(SymbolTemplatesTest, HoldersAreFoundByKeyReplacedAndForgotten) {
  ObjectRecord a{};
  ObjectRecord b{};
  EXPECT_EQ(FindSymbolTemplate(95), nullptr);
  RegisterSymbolTemplate(95, &a);
  RegisterSymbolTemplate(96, &b);
  EXPECT_EQ(FindSymbolTemplate(95), &a);
  EXPECT_EQ(FindSymbolTemplate(96), &b);
  RegisterSymbolTemplate(95, &b);
  EXPECT_EQ(FindSymbolTemplate(95), &b);
  RegisterSymbolTemplate(96, nullptr);
  EXPECT_EQ(FindSymbolTemplate(96), nullptr);
  // The register outlives the test, so clearing it also drops the pointer to a local object.
  ClearSymbolTemplates();
  EXPECT_EQ(FindSymbolTemplate(95), nullptr);
}

}  // namespace
