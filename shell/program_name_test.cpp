// The texts that name the main program call it Casarix: its menus, dialogs and strings, the file
// filters of its dialogs and the readers' messages about files of a newer version.
#include <gtest/gtest.h>

#include <string>

#include "files/custom_model_file.h"
#include "files/exchange_file.h"
#include "files/symbol_file.h"
#include "files/template_file.h"
#include "platform/ui/resource.h"
#include "platform/ui/ui.h"
#include "apps/casarix/program/casarix_profile.h"
#include "core/program/program_profile.h"

namespace {

// The name the main program had in pieces written apart from the rest.
bool NamesTheProgramOtherwise(const std::string& text) { return text.find("Domovia") != std::string::npos; }

// Regression: menus and messages said "Tarvo Domovia" where the program is Casarix (a newer
// file's message, the design filters of the Open and Save dialogs).
TEST(ProgramNameTest, MessagesAndFiltersThatNameTheProgramSayCasarix) {
  const ProgramProfile& profile = CasarixProfile();
  for (const char* text : {kSymbolFormatText, kTemplateFormatText, kReplyDamagedText, kExchangeDesignDamagedText,
                           kCustomModelVersionText, kCustomModelDamagedText, profile.productName,
                           profile.designFileFilter, profile.designSaveFilter}) {
    EXPECT_FALSE(NamesTheProgramOtherwise(text)) << text;
    EXPECT_NE(std::string(text).find("Casarix"), std::string::npos) << text;
  }
}

TEST(ProgramNameTest, NoTextOfTheBundleNamesTheProgramOtherwise) {
  casarix::PlatformInit();
  HINSTANCE bundle = GetModuleHandle(nullptr);
  char text[1024];
  int strings = 0;
  for (UINT id = 0; id < 0x10000; ++id) {
    if (LoadString(bundle, id, text, sizeof text) <= 0) continue;
    ++strings;
    EXPECT_FALSE(NamesTheProgramOtherwise(text)) << "string " << id << ": " << text;
  }
  EXPECT_GT(strings, 200);
  size_t templates = 0;
  for (LPCSTR type : {RT_MENU, RT_DIALOG})
    for (const std::string& name : casarix::ResourceNames(bundle, type)) {
      ++templates;
      casarix::ResourceTemplate t;
      ASSERT_TRUE(casarix::FindResourceTemplate(bundle, type, name.c_str(), &t)) << name;
      EXPECT_FALSE(NamesTheProgramOtherwise(t.header)) << name;
      for (const std::string& line : t.lines) EXPECT_FALSE(NamesTheProgramOtherwise(line)) << name;
    }
  EXPECT_GT(templates, 100u);
}

}  // namespace
