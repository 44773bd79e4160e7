/*
 * Checks who answers a message box, what the log keeps of it, and how the beep flag acts. The
 * tests install answerers or a scripted responder, show boxes through MessageBox, then read back
 * the returned id and the log. Answerers, logs, sink and flag are shared by the whole process, so
 * the tests clear the logs they count and put back the callbacks they replace.
 */
#include "platform/base/msgbox.h"
#include "platform/base/testing/msgbox_script.h"

#include <gtest/gtest.h>

using namespace casarix;

namespace {

struct DefaultCase {
  UINT type;
  int expected;
};

TEST(MessageBox, UnansweredBoxReturnsDefaultButtonAndIsLogged) {
  // MB_TASKMODAL and the icon bits lie outside the type and default-button masks, so they do not
  // change the answer. MB_YESNOCANCEL | MB_DEFBUTTON3 gives index 2, IDCANCEL.
  const DefaultCase cases[] = {
      {MB_OK | MB_ICONSTOP, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_TASKMODAL, IDCANCEL},
      {MB_YESNOCANCEL | MB_DEFBUTTON4, IDYES},  // no fourth button: the first one
  };
  // With neither callback installed, each box falls through to its default button.
  MessageBoxAnswerer savedResponder = SetMessageBoxResponder(nullptr);
  MessageBoxAnswerer savedPresenter = SetMessageBoxPresenter(nullptr);
  for (const DefaultCase& c : cases) {
    // Cleared for each case, so that log[0] is this case's box and the unanswered count is exactly
    // 1.
    ClearMessageBoxLog();
    EXPECT_EQ(MessageBox(nullptr, "text", "caption", c.type), c.expected) << c.type;
    std::vector<MessageBoxRecord> log = MessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].answeredBy, BoxAnswer::Unanswered);
    EXPECT_EQ(log[0].type, c.type);
    EXPECT_EQ(log[0].result, c.expected);
    EXPECT_EQ(UnansweredMessageBoxCount(), 1u);
  }
  ClearMessageBoxLog();
  SetMessageBoxResponder(std::move(savedResponder));
  SetMessageBoxPresenter(std::move(savedPresenter));
}

TEST(MessageBox, ResponderWinsOverPresenter) {
  ClearMessageBoxLog();
  int presented = 0;
  // The lambda refers to a local counter, so it must be uninstalled before the test returns.
  MessageBoxAnswerer savedPresenter = SetMessageBoxPresenter([&](const MessageBoxRecord&) {
    ++presented;
    return IDNO;
  });
  {
    ScopedMessageBoxScript script({IDYES});
    // MessageBox just stores the owner in the record, so a made-up handle is enough to compare.
    HWND owner = reinterpret_cast<HWND>(uintptr_t(0x1234));
    EXPECT_EQ(MessageBox(owner, "Save changes?", "Casarix", MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].owner, owner);
    EXPECT_EQ(script.shown()[0].caption, "Casarix");
    EXPECT_EQ(script.shown()[0].text, "Save changes?");
  }
  EXPECT_EQ(presented, 0);
  // Without a responder the presenter answers.
  EXPECT_EQ(MessageBox(nullptr, "Again?", nullptr, MB_YESNO), IDNO);
  EXPECT_EQ(presented, 1);
  std::vector<MessageBoxRecord> log = MessageBoxLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].answeredBy, BoxAnswer::Responder);
  EXPECT_EQ(log[1].answeredBy, BoxAnswer::Presenter);
  EXPECT_EQ(log[1].caption, "Error");  // a NULL caption
  SetMessageBoxPresenter(std::move(savedPresenter));
  ClearMessageBoxLog();
}

TEST(MessageBox, ScriptMatchesTextAndReportsLeftovers) {
  ScopedMessageBoxScript script;
  script.allowLeftovers();
  script.expect("Unrecognized", IDOK);
  script.push(IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Unrecognized Format", "File Error", MB_OK), IDOK);
  // Two answers were queued and the first box used the one matching its text, which leaves 1.
  EXPECT_EQ(script.pending(), 1u);
  EXPECT_EQ(MessageBox(nullptr, "Replace?", "Casarix", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "One more", "Casarix", MB_OKCANCEL), IDOK);  // queue empty: default
  ASSERT_EQ(script.unanswered().size(), 1u);
  EXPECT_EQ(script.unanswered()[0].text, "One more");
  ClearMessageBoxLog();
}

TEST(MessageBeep, FlagControlsSoundAndIsKeptInProcess) {
  ClearBeepLog();
  int sounded = 0;
  SetBeepSink([&](UINT) { ++sounded; });
  BOOL on = FALSE;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETBEEP, 0, &on, 0));
  EXPECT_TRUE(on);
  MessageBeep(MB_ICONEXCLAMATION);
  ASSERT_TRUE(SystemParametersInfo(SPI_SETBEEP, FALSE, nullptr, 0));
  ASSERT_TRUE(SystemParametersInfo(SPI_GETBEEP, 0, &on, 0));
  EXPECT_FALSE(on);
  MessageBeep(MB_SIMPLEBEEP);
  // The flag outlives this test, so it is switched on again for whatever runs next.
  SystemParametersInfo(SPI_SETBEEP, TRUE, nullptr, 0);
  std::vector<BeepRecord> beeps = BeepLog();
  // Both beeps are logged, though just the first reached the sink.
  ASSERT_EQ(beeps.size(), 2u);
  EXPECT_TRUE(beeps[0].sounded);
  EXPECT_EQ(beeps[0].type, MB_ICONEXCLAMATION);
  EXPECT_FALSE(beeps[1].sounded);
  EXPECT_EQ(sounded, 1);
  EXPECT_FALSE(SystemParametersInfo(0x0030, 0, nullptr, 0));  // not handled here without a handler
  // The sink counts into a local variable and must be gone before that variable is.
  SetBeepSink(nullptr);
  ClearBeepLog();
}

}  // namespace
