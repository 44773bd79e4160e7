// Runs the modeller stand-alone in this process with a new design, for tests that drive its real
// frame: `Run` hands the frame to the test's body and closes it afterwards, answering No to
// whatever asks on the way.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <utility>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/modeller_program.h"
#include "platform/base/msgbox.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/menu_script.h"
#include "services/program_services.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/startup.h"
#include "shell/testing/add_on_run.h"

// `pump` carries out what waits before the body runs.
inline void RunModellerOnNewDesign(std::function<void(HWND)> body, void (*pump)()) {
  SetStartupObserver([body, pump](HWND frame) {
    pump();
    // A new design opens in its settings' style, the shaded 3D view by default; the tests run here
    // drive the wire-frame views and their tools, and choose the 3D view themselves.
    SendMessage(frame, WM_COMMAND, kModelCmdWireFrame, 0);
    pump();
    body(frame);
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  RunModellerProgram(GetModuleHandle(nullptr), "");
}

// The text of the tip the frame's tip window holds for `tool` (a window's handle, or the hidden
// toolbar's own number), as the modeller registers its tips.
inline std::string ModelTipText(UINT_PTR tool) {
  char buffer[128] = "";
  TOOLINFO info{};
  info.cbSize = 44;
  info.hwnd = ModellerToolbarWindow();
  info.uId = tool;
  info.lpszText = buffer;
  SendMessage(TheProgram().toolTip, TTM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(&info));
  return buffer;
}
inline std::string ModelTipText(HWND tool) { return ModelTipText(reinterpret_cast<UINT_PTR>(tool)); }

// The active design's layers as "name:visible:objects", ":active" after the drawing layer.
inline std::vector<std::string> ModelLayerSummary() {
  std::vector<std::string> out;
  for (const ModelLayer* l = ActiveModel ? ActiveModel->firstLayer : nullptr; l; l = l->next) {
    int objects = 0;
    for (const ModelObject* o = l->firstObject; o; o = o->next) ++objects;
    out.push_back(std::string(l->name) + ":" + (l->visible ? "1" : "0") + ":" + std::to_string(objects) +
                  (l == ActiveModel->activeLayer ? ":active" : ""));
  }
  return out;
}

// Message boxes answered from now on: a question (a text with "?") with `answer`, anything else
// with OK; the log emptied first.
inline void AnswerQuestionsWith(int answer) {
  casarix::ClearMessageBoxLog();
  casarix::SetMessageBoxResponder([answer](const casarix::MessageBoxRecord& box) {
    return box.text.find('?') != std::string::npos ? answer : IDOK;
  });
}

class ModellerRunTest : public casarix::testing::AddOnRunTest {
 protected:
  void SetUp() override {
    AddOnRunTest::SetUp();
    std::filesystem::current_path(folder_.disk());
    ModellerMessagesRegistered = false;
    casarix::SetMenuScripted(true);
  }
  void TearDown() override {
    casarix::ClearMenuScript();
    casarix::ClearInjected();
    AddOnRunTest::TearDown();
    SetProgramProfile(CasarixProfile());
  }
  void Run(std::function<void(HWND)> body) { RunModellerOnNewDesign(std::move(body), Pump); }
};
