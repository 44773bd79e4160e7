// The notes that can be switched off, the properties pane's reminder, the tips pager and the about
// dialogs, driven with injected clicks against fixture files of the test's own program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/program/tool_state.h"
#include "pages/about_dialogs.h"
#include "pages/alert_dialogs.h"
#include "pages/properties_note.h"
#include "pages/testing/dialog_fixture.h"
#include "pages/tips_dialog.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/window_golden.h"
#include "services/preferences.h"
#include "services/program_services.h"
#include "tools/wall_placement.h"

namespace {

using casarix::testing::DialogDriver;

// The pictures are found relative to this source file, so the tests do not depend on the directory
// they are started from.
std::filesystem::path GoldenFolder() { return std::filesystem::path(__FILE__).parent_path() / "testing" / "golden"; }

// Gives each test a temporary program folder and starts it with every alert switched on. Both are
// program-wide state, so TearDown puts them back, along with the active tool that the tips test
// changes.
class NotesDialogsTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    program_ = std::make_unique<TempProgramFolder>();
    // The folder is kept in two places. TheProgram().folder is read back from the platform
    // setting, so that one has to be set first.
    casarix::SetProgramFolder(casarix::ToProgramPath(program_->path()).c_str());
    TheProgram().folder = casarix::GetProgramFolder();
    for (bool& a : Prefs().alerts) a = true;
    savedTool_ = ActiveToolId;
  }
  void TearDown() override {
    ActiveToolId = savedTool_;
    for (bool& a : Prefs().alerts) a = true;
    TheProgram().folder.clear();
    casarix::SetProgramFolder(nullptr);
    // The temporary folder goes last, after both settings have stopped naming it.
    program_.reset();
    EngineDialogTest::TearDown();
  }
  void Write(const std::string& relative, const std::string& text) { program_->Write(relative, text); }
  std::string Disk(const std::string& relative) const { return program_->path() + "/" + relative; }
  std::unique_ptr<TempProgramFolder> program_;
  int32_t savedTool_ = 0;
};

// ----- the notes -----

TEST_F(NotesDialogsTest, OnlyOkSwitchesANoteOffAndTheSwitchIsSaved) {
  struct Case {
    bool question;
    bool check;
    bool ok;
    bool showAgain;
  } const cases[] = {{false, true, true, false}, {false, false, true, true}, {true, true, false, true},
                     {true, true, true, false},  {true, false, false, true}};
  // A ticked box counts only when the note is closed with OK: the question that is ticked and then
  // cancelled leaves showAgain true and returns 0.
  for (const Case& c : cases) {
    // The trace packs the three inputs into one number: 110 is a question, ticked, then cancelled.
    SCOPED_TRACE(c.question * 100 + c.check * 10 + c.ok);
    bool showAgain = true;
    INT_PTR result = 0;
    std::string text;
    // The first function opens the dialog and the second drives it while it is open. The text is
    // therefore copied out inside the driver and compared after the dialog has closed.
    casarix::testing::RunModal(
        [&] {
          result = c.question ? ShowAlertQuestion("Casarix", "Continue?", &showAgain)
                              : ShowAlertInform("Casarix", "Place the door.", &showAgain);
          return result;
        },
        [&](DialogDriver& d) {
          text = d.Text(203);
          EXPECT_EQ(d.Item(IDCANCEL) != nullptr, c.question);
          if (c.check) d.Click(10);
          // An inform note has no Cancel button, so it is closed with OK whatever the case says.
          d.Click(c.ok || !c.question ? IDOK : IDCANCEL);
        });
    EXPECT_EQ(text, c.question ? "Continue?" : "Place the door.");
    EXPECT_EQ(showAgain, c.showAgain);
    EXPECT_EQ(result, c.ok || !c.question ? 1 : 0);
  }
}

TEST_F(NotesDialogsTest, ADoorNoteSwitchedOffStaysOffAfterARestart) {
  // Counts how often a dialog really opened, since the driver runs only for an open one.
  int shown = 0;
  casarix::testing::RunModal(
      [&] {
        ShowPlacementHint(kAlertDoorPlacement, "Please click-and-drag on a wall section to place this door.");
        return (INT_PTR)0;
      },
      [&](DialogDriver& d) {
        ++shown;
        d.Click(10);
        d.Click(IDOK);
      });
  EXPECT_EQ(shown, 1);
  // As the program reads it at its next start.
  Prefs().alerts[kAlertDoorPlacement] = true;
  // The flag in memory was just set back to true, so a false after this read can only have come
  // from the saved setting.
  ReadAlertFlags();
  EXPECT_FALSE(Prefs().alerts[kAlertDoorPlacement]);
  EXPECT_TRUE(Prefs().alerts[kAlertWindowPlacement]) << "no key: shown";
  // The driver is still supplied, so that a note that wrongly appears is counted and closed.
  casarix::testing::RunModal(
      [&] {
        ShowPlacementHint(kAlertDoorPlacement, "Please click-and-drag on a wall section to place this door.");
        return (INT_PTR)0;
      },
      [&](DialogDriver& d) {
        ++shown;
        d.Click(IDOK);
      });
  EXPECT_EQ(shown, 1) << "the next placement shows nothing";
}

TEST_F(NotesDialogsTest, ThePropertiesNoteHasOnlyOkAndItsSwitchIsSaved) {
  Prefs().propertiesNoteRemind = true;
  casarix::testing::RunModal(
      [] {
        ShowPropertiesBarValuesDialog();
        return (INT_PTR)0;
      },
      [](DialogDriver& d) {
        EXPECT_EQ(d.Item(IDCANCEL), nullptr);
        // Escape normally reaches a dialog as IDCANCEL. This note has no such button and must stay
        // open until OK is clicked.
        d.Key(VK_ESCAPE);
        EXPECT_TRUE(IsWindowVisible(d.dialog())) << "Escape does nothing";
        d.Click(10);
        d.Click(IDOK);
      });
  EXPECT_FALSE(Prefs().propertiesNoteRemind);
  // Set back to true so that the false read next has to come from the saved value and not from
  // memory.
  Prefs().propertiesNoteRemind = true;
  EXPECT_FALSE(ReadPropertiesNoteRemind());
}

// ----- the tips -----

TEST_F(NotesDialogsTest, TipsPageRoundAndTopicsWithoutTipsDisableThePager) {
  // Only two topics get tips here: EW with three and Text with one. The other tools in the cases
  // fall back to an empty pager.
  Write("TarvoTT.QTT", "[EW]\nEWCount=3\nEW1=First tip\nEW2=Second tip\nEW3=Third tip\n[Text]\nTextCount=1\nText1=Words\n");
  struct Case {
    int32_t tool;
    const char* caption;
    std::vector<int> clicks;  // 3 next, 4 back
    const char* pager;
    const char* tip;
    bool paging;
  } const cases[] = {
      {7050, "Exterior Wall Tips & Tricks", {3, 3, 3}, "1 of 3", "First tip", true},
      {7050, "Exterior Wall Tips & Tricks", {4}, "3 of 3", "Third tip", true},
      {206, "Multi-Line Text Tips & Tricks", {}, "1 of 1", "Words", true},
      {207, "Rotated Text Tips & Tricks", {}, "1 of 1", "Words", true},
      {7301, "Hip Tips & Tricks", {}, "0 of 0", "", false},
      {200, "Tips & Tricks", {}, "0 of 0", "", false},
  };
  // The pager wraps at both ends: three clicks on next go 1, 2, 3 and back to 1, while one click
  // on back from the first tip shows the third. Tools 206 and 207 share the Text tips but have
  // captions of their own.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // The dialog takes its topic from the active tool, so this must be set before it opens.
    ActiveToolId = c.tool;
    casarix::testing::RunModal([] { ShowTipsDialog(); return (INT_PTR)0; }, [&](DialogDriver& d) {
      char caption[128];
      GetWindowText(d.dialog(), caption, sizeof caption);
      EXPECT_STREQ(caption, c.caption);
      for (int id : c.clicks) d.Click(id);
      EXPECT_EQ(d.Text(6), c.pager);
      EXPECT_EQ(d.Text(5), c.tip);
      // Next is disabled only when there are no tips at all; with a single tip it stays enabled.
      EXPECT_EQ(IsWindowEnabled(d.Item(3)) != 0, c.paging);
      d.Click(IDCANCEL);
    });
  }
  EXPECT_STREQ(TipsTopicKey(210), "Dim");
  // A tool id without a topic gives null.
  EXPECT_EQ(TipsTopicOf(9999), nullptr);
}

// ----- the about dialogs -----

TEST_F(NotesDialogsTest, ToolpodsAreListedByTheirCodes) {
  // The codes are chosen so that sorting by RefID gives Alpha, Gamma, Beta (1001, 1002, 1003),
  // which matches neither the file names nor the alphabet.
  Write("PlugIns/b.QEG", "[Description]\nDisplayName=Beta\nRefID=1003\nVersion=2.1\nDeveloperName=Beta Works\n"
                         "DeveloperURL=https://beta.example/\n");
  Write("PlugIns/a.QEG", "[Description]\nDisplayName=Alpha\nRefID=1001\n");
  Write("PlugIns/c.QEG", "[Description]\nDisplayName=Gamma\nRefID=1002\nDeveloperURL=file:///etc/passwd\n");
  std::vector<ToolpodAboutEntry> entries = ReadToolpodAboutEntries();
  SortToolpodAboutEntries(entries.data(), int(entries.size()));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_STREQ(entries[0].DisplayName, "Alpha");
  EXPECT_STREQ(entries[1].DisplayName, "Gamma");
  EXPECT_STREQ(entries[2].DisplayName, "Beta");
  // Alpha's file has only a name and a code, so these are the texts that stand in for absent keys.
  EXPECT_STREQ(entries[0].DeveloperName, "n/a");
  EXPECT_STREQ(entries[0].DisplayDescription, "None given.");
  EXPECT_STREQ(entries[0].Version, "0.0.0");
  EXPECT_FALSE(IsWebAddress(entries[1].DeveloperURL)) << "a file: address is not opened";
  EXPECT_TRUE(IsWebAddress(entries[2].DeveloperURL));
  casarix::testing::RunModal([] { return (INT_PTR)ShowToolpodsAboutDialog(); }, [](DialogDriver& d) {
    EXPECT_EQ(SendMessage(d.Item(10), LB_GETCOUNT, 0, 0), 3);
    // The first entry is already shown on opening, without a choice being made.
    EXPECT_EQ(d.Text(11), "Alpha  (v0.0.0)");
    EXPECT_EQ(d.Text(16), "12000");
    // List positions count from 0 in sorted order, so 2 is Beta.
    d.Choose(10, 2);
    EXPECT_EQ(d.Text(11), "Beta  (v2.1)");
    EXPECT_EQ(d.Text(12), "Beta Works");
    // Repaints the dialog and its controls at once, so that the captured picture shows the entry
    // just chosen.
    RedrawWindow(d.dialog(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    int w = 0, h = 0;
    const std::vector<uint32_t> image = casarix::CaptureScreenImage(d.dialog(), &w, &h);
    casarix::testing::ExpectWindowPicture(GoldenFolder(), "about_toolpods.png", image, w, h);
    d.Click(IDOK);
  });
}

TEST_F(NotesDialogsTest, ProvidersShowTheirContactLinesInTurn) {
  Write("Providers/1.QPI", "[Provider]\nName=Stone Co\nAddr1=1 Quarry Road\nCountry=Wales\nPhone=555 0100\n");
  Write("Providers/2.QPI", "[Provider]\nName=\nURL=https://hidden.example/\n");
  Write("Providers/3.QPI", "[Provider]\nName=Timber Ltd\nURL=https://timber.example/\nFax=555 0199\n");
  // Reading keeps the provider without a name, hence three records; the dialog is what leaves it
  // out and lists two.
  const std::vector<ProviderRecord> records = ReadProviderRecords();
  ASSERT_EQ(records.size(), 3u);
  // Stone Co may come first or last, as the order of the records is not assumed.
  const ProviderRecord& stone = std::string(records[0].Name) == "Stone Co" ? records[0] : records[2];
  // Address parts that are absent leave no gap, but one empty line separates the address from the
  // phone number.
  EXPECT_EQ(ProviderContactLines(stone), (std::vector<std::string>{"1 Quarry Road", "Wales", "", "Phone: 555 0100"}));
  casarix::testing::RunModal([] { return (INT_PTR)ShowProductProvidersDialog(); }, [](DialogDriver& d) {
    EXPECT_EQ(SendMessage(d.Item(10), LB_GETCOUNT, 0, 0), 2) << "the provider without a name is left out";
    // Each entry is recognised by its name, so the check holds in either list order.
    for (int i = 0; i < 2; ++i) {
      d.Choose(10, i);
      if (d.Text(11) == "Stone Co") {
        EXPECT_EQ(d.Text(12), "(no website listed)");
        EXPECT_EQ(d.Text(15), "1 Quarry Road");
        EXPECT_EQ(d.Text(16), "Wales");
        EXPECT_EQ(d.Text(17), "");
        EXPECT_EQ(d.Text(18), "Phone: 555 0100");
      } else {
        EXPECT_EQ(d.Text(11), "Timber Ltd");
        EXPECT_EQ(d.Text(12), "https://timber.example/");
        // With no address there is no separating line either: the fax number moves up to the first
        // contact line.
        EXPECT_EQ(d.Text(15), "Fax: 555 0199");
      }
    }
    // The loop ends on the second entry, so the first is chosen again to fix what the picture
    // shows.
    d.Choose(10, 0);
    RedrawWindow(d.dialog(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    int w = 0, h = 0;
    const std::vector<uint32_t> image = casarix::CaptureScreenImage(d.dialog(), &w, &h);
    casarix::testing::ExpectWindowPicture(GoldenFolder(), "about_providers.png", image, w, h);
    d.Click(IDOK);
  });
}

}  // namespace
