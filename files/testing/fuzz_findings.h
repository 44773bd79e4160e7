// Test helpers for the inputs under testing/fuzz-findings/ (each once crashed or leaked a reader of
// the design family), and a check that every object's kind data is what its kind keeps.
#pragma once

#include "core/records/object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string FuzzFinding(const char* name) {
  std::filesystem::path path = std::filesystem::path(__FILE__).parent_path() / "fuzz-findings" / name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Objects whose kind keeps no record of its own of the kinds the readers attach: a cabinet
// record only on a group, opening data only on an opening, roof sub-item data only on a skylight or
// dormer. `where` names the object in failures.
inline void ExpectKindDataOfItsKind(const ObjectRecord* o, const std::string& where = "") {
  for (; o; o = o->next) {
    std::string here = where + "/" + std::to_string(o->kind);
    if (o->subtype == kSubtypeCabinetGroup && o->kindData) {
      EXPECT_EQ(o->kind, ObjectKind::Group) << here;
    }
    bool host = o->kind == ObjectKind::Wall || o->kind == ObjectKind::Deck;
    bool roof = o->kind == ObjectKind::Roof || o->kind == ObjectKind::FreehandRoof;
    for (const ObjectRecord* c = o->firstChild; c; c = c->next) {
      if (host) {
        EXPECT_TRUE(IsOpeningKind(c->kind)) << here << " holds " << c->kind;
      }
      if (roof) {
        EXPECT_TRUE(c->kind == ObjectKind::Skylight || c->kind == ObjectKind::Dormer) << here << " holds " << c->kind;
      }
    }
    if (!host && !roof) ExpectKindDataOfItsKind(o->firstChild, here);
  }
}
