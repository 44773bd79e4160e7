// The animator's path panel through its controls and dialogs: the key points' and the path's
// values, the bars' ranges, the name, order, move and elevation dialogs, the lighting button, the
// small dialogs' ranges, fit to window, the fade colour and the panel's pictures.
#include <gtest/gtest.h>

#include "apps/animator/testing/animator_run_fixture.h"

// A second path of two key points on the working floor, with the defaults new paths take.
ObjectRecord* AddSecondPath() {
  ScopedProgramProfile animator(DadarazaProfile());
  ObjectRecord* path = CreateObjectForDadaraza(ObjectKind::AnimationPath, 0, 1, nullptr, nullptr, -1, 0, 0, nullptr,
                                               nullptr, nullptr, nullptr, ActiveDesign->workingFloor, nullptr);
  for (int i = 0; i < 2; ++i) {
    const float at[3] = {40.0f * i, 0, 200};
    AppendOutlinePoint(CreateOutlinePointForAddOns(1, 0, 0, nullptr, at, nullptr, nullptr, path), path);
  }
  ApplyNewPathDefaults(path, 1, 1);
  AppendObjectToLayer(path, ActiveDesign->workingFloor);
  return path;
}

// The path panel clicked as a user would: each control writes its one value into the two
// selected key points (the third, unselected, keeps its own) or into the selected path, records
// its own undo step, and Undo takes it back.
TEST_F(DadarazaTest, ThePathPanelsControlsSetTheSelectedKeyPoints) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ASSERT_NE(PathPanelWindow, nullptr);
    casarix::testing::DialogDriver panel(PathPanelWindow);
    ObjectRecord* path = FirstPath();
    ASSERT_NE(path, nullptr);
    DesignSettings* s = ActiveSettings();
    const auto first = [] { return KeyPointFieldsOf(FirstPath()->firstPoint); };
    const auto last = [] { return KeyPointFieldsOf(FirstPath()->firstPoint->next->next); };
    const struct {
      int control;
      const char* undo;
      std::function<int()> read;  // of the first selected key point (or its path)
    } cases[] = {
        {701, "Lucidra Render", [&] { return int(first()->renderStyle); }},
        {700, "Shaded Render", [&] { return int(first()->renderStyle); }},
        {706, "Render Objects", [&] { return int(first()->hiddenContent & 2); }},
        {713, "Render HVAC", [&] { return int(first()->hiddenContent & 512); }},
        {7022, "Decrease Opacity", [&] { return int(first()->seeThroughOpacity); }},
        {800, "Fade In Transition", [&] { return int(PathFieldsOf(FirstPath())->fadeIn); }},
        {801, "Fade Out Transition", [&] { return int(PathFieldsOf(FirstPath())->fadeOut); }},
        // "On Segments" once recorded its step as "Fade Out Transition".
        {802, "Segment Transitions", [&] { return int(PathFieldsOf(FirstPath())->segmentTransitions); }},
    };
    for (const auto& c : cases) {
      SetObjectPointsSelection(FirstPath(), 2);
      SetPointSelectionForDadaraza(FirstPath()->firstPoint, 1, false);
      SetPointSelectionForDadaraza(FirstPath()->firstPoint->next, 1, false);
      KeyPointFieldsOf(FirstPath()->firstPoint)->seeThroughOpacity = 255;
      KeyPointFieldsOf(FirstPath()->firstPoint)->renderStyle = c.control == 700 ? 6 : 5;
      PushUndoStateForAddOns("Set Up");  // what Undo returns to
      RefreshExportPanel();
      const int before = c.read();
      const int lastBefore = c.control < 800 || c.control > 802 ? int(last()->renderStyle) : 0;
      panel.Click(c.control);
      const int after = c.read();
      EXPECT_NE(after, before) << c.control;
      EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), c.undo) << c.control;
      EXPECT_EQ(c.control < 800 || c.control > 802 ? int(last()->renderStyle) : 0, lastBefore)
          << c.control << ": the unselected key point keeps its own";
      if (c.control == 701) EXPECT_EQ(KeyPointFieldsOf(FirstPath()->firstPoint->next)->renderStyle, 6);
      SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
      EXPECT_EQ(c.read(), before) << c.control << ": Undo takes it back";
      s = ActiveSettings();
    }
    // The plan's four switches: no undo step, the plan's values only.
    const int32_t steps = UndoStepCount;
    panel.Click(730);
    panel.Click(732);
    EXPECT_EQ(AnimatorSettings.showKeyPoints, 0);
    EXPECT_EQ(AnimatorSettings.showSegmentTimes, 0);
    EXPECT_EQ(panel.Checked(730), BST_UNCHECKED);
    EXPECT_FALSE(PathDisplay.markers) << "the plan draws by the panel's switches";
    EXPECT_FALSE(PathDisplay.seconds);
    EXPECT_EQ(UndoStepCount, steps);
    panel.Click(730);
    panel.Click(732);
    EXPECT_EQ(AnimatorSettings.showKeyPoints, 1);
    // With nothing selected the panel sets the defaults new key points take, no key point.
    SetObjectPointsSelection(FirstPath(), 2);
    RefreshExportPanel();
    const int16_t style = first()->renderStyle;
    panel.Click(style == 6 ? 700 : 701);
    EXPECT_EQ(PathDefaults.renderStyle, style == 6 ? 5 : 6);
    EXPECT_EQ(first()->renderStyle, style);
    ASSERT_NE(s, nullptr);
  });
}

// The seconds bar holds 1..60 and writes the seconds into the selected key points; the pitch bar
// holds -30..30; the cut-away direction wraps.
TEST_F(DadarazaTest, ThePathPanelsBarsHoldTheirRanges) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    HWND panel = PathPanelWindow;
    ASSERT_NE(panel, nullptr);
    SetObjectPointsSelection(FirstPath(), 2);
    SetPointSelectionForDadaraza(FirstPath()->firstPoint, 1, false);
    KeyPointFieldsOf(FirstPath()->firstPoint)->segmentSeconds = 59;
    KeyPointFieldsOf(FirstPath()->firstPoint)->viewPitch = 29;
    RefreshExportPanel();
    const auto scroll = [&](UINT message, int id, int code) {
      SendMessage(panel, message, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(GetDlgItem(panel, id)));
    };
    const auto text = [&](int id) {
      char t[32] = "";
      GetDlgItemText(panel, id, t, sizeof t);
      return std::string(t);
    };
    EXPECT_EQ(text(16), "59");
    for (int i = 0; i < 3; ++i) scroll(WM_VSCROLL, 15, SB_LINEUP);
    EXPECT_EQ(KeyPointFieldsOf(FirstPath()->firstPoint)->segmentSeconds, 60);
    EXPECT_EQ(text(16), "60");
    scroll(WM_VSCROLL, 15, SB_LINEDOWN);
    EXPECT_EQ(KeyPointFieldsOf(FirstPath()->firstPoint)->segmentSeconds, 59);
    EXPECT_NE(KeyPointFieldsOf(FirstPath()->firstPoint->next)->segmentSeconds, 59) << "not selected";
    for (int i = 0; i < 3; ++i) scroll(WM_HSCROLL, 50, SB_LINERIGHT);
    EXPECT_EQ(KeyPointFieldsOf(FirstPath()->firstPoint)->viewPitch, 30);
    EXPECT_EQ(text(51), "30");
    ActiveSettings()->cutawayMode = 4;
    scroll(WM_VSCROLL, 7150, SB_LINEUP);
    EXPECT_EQ(KeyPointFieldsOf(FirstPath()->firstPoint)->cutDirection, 0);
    scroll(WM_VSCROLL, 7150, SB_LINEDOWN);
    EXPECT_EQ(KeyPointFieldsOf(FirstPath()->firstPoint)->cutDirection, 4);
  });
}

// Naming a path from the panel's Name button: a name another path has is refused and the dialog
// stays; a new one is stored cut to 59 characters, one undo step "Path Name"; Cancel keeps it.
TEST_F(DadarazaTest, ThePathNameDialogNamesTheSelectedPath) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ASSERT_NE(FirstPath(), nullptr);
    SetPointSelectionForDadaraza(FirstPath()->firstPoint, 1, false);
    RefreshExportPanel();
    const auto name = [] { return std::string(PathFieldsOf(FirstPath())->pathName); };
    const std::string before = name();
    // Cancel keeps the name.
    casarix::testing::RunModal([&] { return SendMessage(PathPanelWindow, WM_COMMAND, MAKEWPARAM(738, BN_CLICKED), 0); },
                               [](casarix::testing::DialogDriver& d) {
                                 d.SetText(100, "Gone");
                                 SendMessage(d.dialog(), WM_COMMAND, IDCANCEL, 0);
                               });
    EXPECT_EQ(name(), before);
    const std::string longName(70, 'x');
    int opened = 0;
    casarix::SetModalDialogHook({[&](HWND dialog) {
                                   ++opened;
                                   SetDlgItemText(dialog, 100, "Hall");
                                   SendMessage(dialog, WM_COMMAND, IDOK, 0);
                                 },
                                 {}});
    SendMessage(PathPanelWindow, WM_COMMAND, MAKEWPARAM(738, BN_CLICKED), 0);
    casarix::SetModalDialogHook({});
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(name(), "Hall");
    EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), "Path Name");
    // A name another path has: told, and the dialog stays until a free one is typed.
    ObjectRecord* other = AddSecondPath();
    ASSERT_NE(other->objectId, FirstPath()->objectId);
    {
      std::snprintf(EnsurePathFields(other)->pathName, kPathNameBytes, "%s", "Porch");
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect("This name is already used for another animation path, please enter a different name.", IDOK);
      casarix::SetModalDialogHook({[&](HWND dialog) {
                                     SetDlgItemText(dialog, 100, "Porch");
                                     SendMessage(dialog, WM_COMMAND, IDOK, 0);
                                     EXPECT_TRUE(IsWindowVisible(dialog)) << "still open";
                                     SetDlgItemText(dialog, 100, longName.c_str());
                                     SendMessage(dialog, WM_COMMAND, IDOK, 0);
                                   },
                                   {}});
      SendMessage(frame, WM_COMMAND, kAnimCmdPathName, 0);
      casarix::SetModalDialogHook({});
      EXPECT_EQ(name(), std::string(59, 'x'));
    }
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_EQ(name(), "Hall") << "one Undo takes the last name back";
  });
}

// The path order dialog once listed the active paths by counting up their export orders, and
// never ended when the orders repeated or left a gap. Over disordered and equal orders it opens,
// ends, and OK leaves the orders 0..n-1; the arrows swap and move entries; Cancel keeps them.
TEST_F(DadarazaTest, ThePathOrderDialogEndsOnDisorderedOrders) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ObjectRecord* first = FirstPath();
    ASSERT_NE(first, nullptr);
    ObjectRecord* second = AddSecondPath();
    const struct {
      int32_t a, b;
    } orders[] = {{5, 9}, {3, 3}, {-4, 7}};
    for (const auto& o : orders) {
      PathFieldsOf(first)->exportOrder = o.a;
      PathFieldsOf(second)->exportOrder = o.b;
      PathFieldsOf(first)->exportActive = PathFieldsOf(second)->exportActive = 1;
      casarix::testing::RunModal(
          [&] { return SendMessage(frame, WM_COMMAND, kAnimCmdPathOrder, 0); },
          [](casarix::testing::DialogDriver& d) {
            EXPECT_EQ(SendDlgItemMessage(d.dialog(), 100, LB_GETCOUNT, 0, 0), 2);
            SendDlgItemMessage(d.dialog(), 100, LB_SETCURSEL, 1, 0);
            SendMessage(d.dialog(), WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(GetDlgItem(d.dialog(), 10)));
            SendMessage(d.dialog(), WM_COMMAND, IDOK, 0);
          });
      EXPECT_EQ(PathFieldsOf(second)->exportOrder, 0) << o.a << "," << o.b << ": moved up to the top";
      EXPECT_EQ(PathFieldsOf(first)->exportOrder, 1);
      EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), "Path Order");
    }
    // The right arrow leaves a path out of the play; Cancel keeps things as they were.
    casarix::testing::RunModal([&] { return SendMessage(frame, WM_COMMAND, kAnimCmdPathOrder, 0); },
                               [](casarix::testing::DialogDriver& d) {
                                 SendDlgItemMessage(d.dialog(), 100, LB_SETCURSEL, 0, 0);
                                 SendMessage(d.dialog(), WM_HSCROLL, SB_LINERIGHT,
                                             reinterpret_cast<LPARAM>(GetDlgItem(d.dialog(), 11)));
                                 EXPECT_EQ(SendDlgItemMessage(d.dialog(), 101, LB_GETCOUNT, 0, 0), 1);
                                 SendMessage(d.dialog(), WM_COMMAND, IDCANCEL, 0);
                               });
    EXPECT_EQ(PathFieldsOf(second)->exportActive, 1);
    casarix::testing::RunModal([&] { return SendMessage(frame, WM_COMMAND, kAnimCmdPathOrder, 0); },
                               [](casarix::testing::DialogDriver& d) {
                                 SendDlgItemMessage(d.dialog(), 100, LB_SETCURSEL, 0, 0);
                                 SendMessage(d.dialog(), WM_HSCROLL, SB_LINERIGHT,
                                             reinterpret_cast<LPARAM>(GetDlgItem(d.dialog(), 11)));
                                 SendMessage(d.dialog(), WM_COMMAND, IDOK, 0);
                               });
    EXPECT_EQ(PathFieldsOf(second)->exportActive, 0);
    EXPECT_EQ(PathFieldsOf(second)->exportOrder, -1);
    EXPECT_EQ(PathFieldsOf(first)->exportOrder, 0);
  });
}

// Edit > Move... once took X = 1e308 and Y = -99999999999: the path left the plan and Fit to
// Window showed grey. A value that is no length, or that would take the selection beyond the
// plan's edge, is refused with its message; the dialog stays open with that field focused, and
// the path stays where it was.
TEST_F(DadarazaTest, TheMoveDialogRefusesAMoveOutOfThePlan) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    ObjectRecord* path = FirstPath();
    ASSERT_NE(path, nullptr);
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    SelectPlanObject(path, 1, false);
    const struct {
      const char* name;
      bool polar;
      int field;  // the field typed into (the other holds 0) and refused
      const char* value;
      const char* message;
    } rows[] = {
        {"X = 1e308", false, 5, "1e308", "as a length"},
        {"Y = -99999999999", false, 6, "-99999999999", "beyond the edge of the plan"},
        {"X past the plan's edge", false, 5, "99999'", "beyond the edge of the plan"},
        {"X that is no length", false, 5, "2'-6\"abc", "as a length"},
        {"a polar distance past the edge", true, 6, "99999'", "beyond the edge of the plan"},
    };
    const float x = path->firstPoint->position[0], z = path->firstPoint->position[2];
    for (const auto& r : rows) {
      SCOPED_TRACE(r.name);
      bool open = false, focused = false;
      casarix::ScopedMessageBoxScript boxes;
      boxes.expect(r.message, IDOK);
      casarix::testing::RunModal([&] { return SendMessage(frame, WM_COMMAND, kCmdEditMove, 0); },
                                 [&](casarix::testing::DialogDriver& d) {
                                   if (r.polar) d.Click(10);
                                   d.SetText(r.field, r.value);
                                   d.Click(IDOK);
                                   open = IsWindowVisible(d.dialog());
                                   focused = GetFocus() == GetDlgItem(d.dialog(), r.field);
                                   d.Click(IDCANCEL);
                                 });
      EXPECT_TRUE(open) << "the dialog stays open";
      EXPECT_TRUE(focused) << "the refused field has the focus";
      EXPECT_EQ(path->firstPoint->position[0], x);
      EXPECT_EQ(path->firstPoint->position[2], z);
    }
    // A move inside the plan is taken.
    casarix::testing::RunModal([&] { return SendMessage(frame, WM_COMMAND, kCmdEditMove, 0); },
                               [&](casarix::testing::DialogDriver& d) {
                                 d.SetText(5, "10'");
                                 d.Click(IDOK);
                               });
    EXPECT_GT(path->firstPoint->position[0], x);
  });
}

// The default elevation of new paths: OK takes any length (a negative one too), text that is no
// length keeps the dialog open, Cancel keeps the value.
TEST_F(DadarazaTest, TheDefaultPathElevationDialogTakesAnyLength) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    const float before = DefaultPathElevation;
    const struct {
      const char* typed;
      int button;
      bool stored;
    } cases[] = {{"-12", IDOK, true}, {"0", IDOK, true}, {"30", IDCANCEL, false}};
    for (const auto& c : cases) {
      const float was = DefaultPathElevation;
      casarix::testing::RunModal([&] { return SendMessage(frame, WM_COMMAND, kAnimCmdPathElevation, 0); },
                                 [&](casarix::testing::DialogDriver& d) {
                                   d.SetText(5, c.typed);
                                   SendMessage(d.dialog(), WM_COMMAND, c.button, 0);
                                 });
      if (c.stored) EXPECT_NE(DefaultPathElevation, was) << c.typed;
      else EXPECT_EQ(DefaultPathElevation, was) << c.typed;
    }
    EXPECT_LE(DefaultPathElevation, 0.0f);
    DefaultPathElevation = 48.0f;
    casarix::testing::RunModal([&] { return SendMessage(frame, WM_COMMAND, kAnimCmdPathElevation, 0); },
                               [&](casarix::testing::DialogDriver& d) {
                                 d.SetText(5, "abc");
                                 SendMessage(d.dialog(), WM_COMMAND, IDOK, 0);
                                 EXPECT_TRUE(IsWindowVisible(d.dialog())) << "no length: still open";
                               });
    EXPECT_EQ(DefaultPathElevation, 48.0f) << "text that is no length is not taken";
    DefaultPathElevation = before;
  });
}

// The panel's lighting button: the dialog's sunlight box is the animator's switch, and only what
// the dialog changed goes into the selected key points, as one undo step "3D Lighting".
TEST_F(DadarazaTest, TheLightingButtonLightsTheSelectedKeyPoints) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    SetObjectPointsSelection(FirstPath(), 2);
    SetPointSelectionForDadaraza(FirstPath()->firstPoint, 1, false);
    RefreshExportPanel();
    KeyPointFields* selected = KeyPointFieldsOf(FirstPath()->firstPoint);
    KeyPointFields* other = KeyPointFieldsOf(FirstPath()->firstPoint->next);
    const float otherDirection = other->sunDirection;
    const int16_t brightness = selected->sunBrightness;
    const uint8_t sunlight = AnimatorSettings.panelSunlightOn;
    casarix::testing::RunModal(
        [&] { return SendMessage(PathPanelWindow, WM_COMMAND, MAKEWPARAM(704, BN_CLICKED), 0); },
        [](casarix::testing::DialogDriver& d) {
          SendMessage(d.dialog(), WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(GetDlgItem(d.dialog(), 50)));
          d.Click(70);
          SendMessage(d.dialog(), WM_COMMAND, IDOK, 0);
        });
    EXPECT_FLOAT_EQ(selected->sunDirection, ActiveSettings()->SunLotAngle);
    EXPECT_FLOAT_EQ(other->sunDirection, otherDirection) << "not selected";
    EXPECT_NE(AnimatorSettings.panelSunlightOn, sunlight);
    EXPECT_EQ(selected->sunlightOn, AnimatorSettings.panelSunlightOn);
    EXPECT_EQ(selected->sunBrightness, brightness) << "unchanged in the dialog";
    EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), "3D Lighting");
    AnimatorSettings.panelSunlightOn = sunlight;
  });
}

namespace {

// The animator's small dialogs, each reached by its frame command: what OK stores for typed
// values at and beyond their ranges (the zoom held to 5 % .. 300 % of the scale in either view,
// the grid spacings to their least and 500 inches, the nudge distance as typed), and that Cancel
// stores nothing. The animator's forms have no minor-lines box and no float box.
TEST_F(DadarazaTest, TheSmallDialogsStoreTheAnimatorsRanges) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ActiveSettings();
    ASSERT_NE(s, nullptr);
    const auto command = [&](int id, const std::function<void(casarix::testing::DialogDriver&)>& script) {
      casarix::testing::RunModal([&] { return SendMessage(frame, WM_COMMAND, id, 0); }, script);
    };
    const auto nominal = [&] { return float(NominalZoom(s, s->zoomOptionValue)); };
    const float tilt = ViewTransform.tiltAngle;
    ASSERT_EQ(GetCurrentViewCommand(), kCmdViewPlan);
    // The plan zoom, in the plan view and in another view alike.
    const struct {
      const char* typed;
      float factor;
      bool planView;
    } zooms[] = {{"1", 0.05f, true}, {"1000", 3.0f, true}, {"150", 1.5f, true}, {"1", 0.05f, false},
                 {"1000", 3.0f, false}};
    for (const auto& z : zooms) {
      SCOPED_TRACE(z.typed);
      ViewTransform.tiltAngle = z.planView ? tilt : 0.0f;  // another view: the front
      command(kCmdViewZoom, [&](casarix::testing::DialogDriver& d) {
        d.SetText(6, z.typed);
        d.Click(IDOK);
      });
      EXPECT_FLOAT_EQ(s->planZoom, z.factor * nominal());
      EXPECT_FLOAT_EQ(z.planView ? s->zoomValueA : s->zoomValueB, s->planZoom);
      EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), "Plan View Zoom");
      if (z.planView && z.factor == 0.05f) {
        EXPECT_EQ(ZoomPercentage(s, s->planZoom), 5) << "1 gives 5 %";
      }
    }
    ViewTransform.tiltAngle = tilt;
    const float zoom = s->planZoom;
    command(kCmdViewZoom, [](casarix::testing::DialogDriver& d) {
      d.SetText(6, "40");
      d.Click(IDCANCEL);
    });
    EXPECT_EQ(s->planZoom, zoom) << "Cancel keeps the zoom";

    // The grid spacings: 0 becomes the least of the measuring system, 1000 becomes 500; the
    // minor-lines switch is neither shown nor stored.
    const struct {
      int16_t readout;
      const char* typed;
      float stored;
    } spacings[] = {{kReadoutEnglish, "0", 0.0625f}, {kReadoutMetric, "0", 0.3937f}, {kReadoutEnglish, "1000", 500.0f}};
    const int16_t readout = s->readoutSystem;
    for (const auto& g : spacings) {
      SCOPED_TRACE(g.typed);
      s->readoutSystem = g.readout;
      const uint8_t minor = s->planOptionFlag;  // the minor-lines switch
      command(kCmdViewGridProperties, [&](casarix::testing::DialogDriver& d) {
        HWND page = GetParent(GetFocus());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(GetDlgItem(page, 50), nullptr) << "no minor-lines box";
        for (int field = 7; field <= 10; ++field) SetDlgItemText(page, field, g.typed);
        d.Click(IDOK);
      });
      EXPECT_NEAR(s->gridSpacing[0], g.stored, 1e-4f);
      EXPECT_NEAR(s->snapIncrement[1], g.stored, 1e-4f);
      EXPECT_EQ(s->planOptionFlag, minor);
    }
    s->readoutSystem = readout;

    // The nudge distance, offered in Edit > Nudge: a negative one is stored as typed and the nudge
    // moves by it.
    bool offered = false;
    for (const casarix::MenuItemSeen& item : OpenBarPopup(frame, "&Edit"))
      for (const casarix::MenuItemSeen& nudge : item.sub) offered = offered || nudge.id == kCmdEditNudgeDistance;
    EXPECT_TRUE(offered);
    // Before a distance is set, the dialog offers the step the nudge takes: one snap step.
    NudgeDistance = 0.0f;
    s->snapToGrid = 1;
    s->snapIncrement[0] = 4.0f;
    command(kCmdEditNudgeDistance, [](casarix::testing::DialogDriver& d) {
      bool valid = false;
      EXPECT_FLOAT_EQ(GetDialogLength(d.dialog(), 6, &valid), 4.0f);
      d.Click(IDCANCEL);
    });
    command(kCmdEditNudgeDistance, [](casarix::testing::DialogDriver& d) {
      d.SetText(6, "-3");
      d.Click(IDOK);
    });
    EXPECT_FLOAT_EQ(NudgeDistance, -3.0f);
    command(kCmdEditNudgeDistance, [](casarix::testing::DialogDriver& d) {
      d.SetText(6, "9");
      d.Click(IDCANCEL);
    });
    EXPECT_FLOAT_EQ(NudgeDistance, -3.0f) << "Cancel keeps it";
    SetObjectPointsSelection(FirstPath(), 1);
    const float x = FirstPath()->firstPoint->position[0];
    SendMessage(frame, WM_COMMAND, kCmdEditNudgeRight, 0);
    EXPECT_FLOAT_EQ(FirstPath()->firstPoint->position[0], x + DesignToPlanPoints(-3.0f, s, 0));
    NudgeDistance = 0.0f;

    // The fly-around altitude: the fly-around distance in every camera mode, the caption kept.
    s->viewingMethod = 1;
    command(kCmd3DFlyAroundAltitude, [](casarix::testing::DialogDriver& d) {
      char caption[64] = "";
      GetWindowText(d.dialog(), caption, sizeof caption);
      EXPECT_STREQ(caption, "Fly-Around Altitude");
      d.SetText(5, "40'");
      d.Click(IDOK);
    });
    EXPECT_FLOAT_EQ(s->flyDistance, DesignToPlanPoints(480.0f, s, 0)) << "set while walking too";

    // The elevation of the selection: the elevation alone, which the 3D view's eye takes as its
    // height (in plan points, at the default scale twice the inches); Cancel keeps both.
    s->eyeElevation = 1.0f;
    command(kCmdEditSetElevation, [](casarix::testing::DialogDriver& d) {
      EXPECT_EQ(d.Item(6), nullptr) << "no float box";
      EXPECT_TRUE(IsWindowEnabled(d.Item(5)));
      d.SetText(5, "2'");
      d.Click(IDOK);
    });
    EXPECT_FLOAT_EQ(SetElevationValue, 24.0f);
    EXPECT_FLOAT_EQ(s->eyeElevation, DesignToPlanPoints(24.0f, s, 0));
    EXPECT_STREQ(UndoStepLabel(DadarazaUndoRing), "Object Elevation");
    command(kCmdEditSetElevation, [](casarix::testing::DialogDriver& d) {
      d.SetText(5, "9'");
      d.Click(IDCANCEL);
    });
    EXPECT_FLOAT_EQ(s->eyeElevation, DesignToPlanPoints(24.0f, s, 0)) << "Cancel keeps the eye height";
  });
}

}  // namespace

namespace {

// Fit to Window (also chosen from the View menu, beside Fly-Around Altitude on the Vivascope
// menu) frames the small design (a wall 240 points long and the path) closer than the
// start zoom and leaves the plan waiting for its paint; the edge vertices of a path's edge are
// the end alone on a straight edge and the curve's samples on a curved one.
TEST_F(DadarazaTest, FitToWindowAndTheEdgeVerticesOfAPath) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ActiveSettings();
    ASSERT_NE(s, nullptr);
    Pump();
    SendMessage(frame, WM_COMMAND, kCmdViewFitToWindow, 0);
    EXPECT_GT(s->planZoom, 0.6f);
    EXPECT_FLOAT_EQ(s->zoomValueA, s->planZoom);
    RECT waiting{};
    EXPECT_TRUE(GetUpdateRect(ActivePlanCanvas, &waiting, FALSE)) << "the plan is repainted";
    // Fit to Window and Fly-Around Altitude are on the menu bar, enabled.
    const struct {
      const char* popup;
      int id;
    } onTheBar[] = {{"&View", kCmdViewFitToWindow}, {"&Vivascope", kCmd3DFlyAroundAltitude}};
    for (const auto& item : onTheBar) {
      SCOPED_TRACE(item.id);
      bool found = false;
      for (const casarix::MenuItemSeen& seen : OpenBarPopup(frame, item.popup))
        if (seen.id == UINT(item.id)) found = !(seen.state & MF_GRAYED);
      EXPECT_TRUE(found);
    }
    // Fit to Window chosen from the View menu as a user chooses it, from the start zoom.
    SendMessage(frame, WM_COMMAND, kCmdViewResetPlan, 0);
    ASSERT_LE(s->planZoom, 0.6f);
    HMENU bar = GetMenu(frame);
    int viewPos = -1;
    for (int pos = 0; bar && pos < GetMenuItemCount(bar); ++pos) {
      char text[64] = "";
      GetMenuString(bar, pos, text, sizeof text, MF_BYPOSITION);
      if (std::strcmp(text, "&View") == 0) viewPos = pos;
    }
    ASSERT_GE(viewPos, 0);
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    casarix::ScriptMenuChoice(kCmdViewFitToWindow);
    casarix::OpenMenuBar(frame, viewPos);
    casarix::ClearMenuScript();
    Pump();  // the chosen item's command is posted
    EXPECT_GT(s->planZoom, 0.6f);

    ObjectRecord* path = FirstPath();
    ASSERT_NE(path, nullptr);
    OutlinePoint* a = path->firstPoint;
    const struct {
      bool curved;
      int16_t steps;
      int32_t vertices;
    } cases[] = {{false, 10, 1}, {true, 10, 10}, {true, 4, 4}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.steps);
      s->CurveSteps = c.steps;
      const float handle[3] = {c.curved ? 10.0f : 0.0f, 0.0f, c.curved ? -10.0f : 0.0f};
      std::memcpy(a->outHandle, handle, sizeof handle);
      std::memcpy(a->next->inHandle, handle, sizeof handle);
      // The array an outline's earlier edges began.
      OutlineVertex* vertices = nullptr;
      int32_t used = 0, added = 0;
      ASSERT_TRUE(AppendOutlineVertex(&vertices, -1, -1, -1, &used, 0, 0, 0));
      AppendEdgeOutlineVerticesForDadaraza(&vertices, a, a->next, &used, &added);
      EXPECT_EQ(added, c.vertices);
      ASSERT_NE(vertices, nullptr);
      EXPECT_FLOAT_EQ(vertices[1].x, a->position[0]) << "the edge begins at its start point";
      if (c.curved) {
        EXPECT_GT(vertices[c.vertices].x, a->position[0]) << "then follows the curve";
      }
      FreeIfSet(vertices);
    }
  });
}

}  // namespace

namespace {

// The fade colour's swatch opens the colour dialog over the plan with the custom colours every
// colour dialog offers, starting at the fade colour; OK takes the chosen colour, Cancel keeps it.
TEST_F(DadarazaTest, TheFadeColourSwatchChoosesTheFadeColour) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    casarix::testing::DialogDriver panel(PathPanelWindow);
    AnimatorSettings.fadeColour[0] = 10, AnimatorSettings.fadeColour[1] = 20, AnimatorSettings.fadeColour[2] = 30;
    casarix::ClearCommonDialogScript();
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerColorDialog(RGB(200, 100, 50));
    casarix::CommonDialogAnswer cancel;
    cancel.cancel = true;
    casarix::AnswerCommonDialog(cancel);
    panel.Click(510);
    ASSERT_EQ(casarix::CommonDialogLog().size(), 1u);
    const casarix::CommonDialogRecord& shown = casarix::CommonDialogLog()[0];
    EXPECT_EQ(shown.kind, casarix::CommonDialogKind::Color);
    EXPECT_EQ(shown.owner, ActivePlanCanvas);
    EXPECT_EQ(shown.color, RGB(10, 20, 30));
    EXPECT_EQ(shown.custom[0], RGB(192, 0, 0));
    EXPECT_EQ(shown.custom[11], RGB(208, 232, 255));
    EXPECT_EQ(AnimatorSettings.fadeColour[0], 200);
    EXPECT_EQ(AnimatorSettings.fadeColour[1], 100);
    EXPECT_EQ(AnimatorSettings.fadeColour[2], 50);
    panel.Click(510);
    EXPECT_EQ(AnimatorSettings.fadeColour[0], 200) << "Cancel keeps it";
    casarix::ClearCommonDialogScript();
  });
}

// The path panel's controls are pictures of their states, the selection's summary among them:
// two key points of one path selected in the see-through style with shadows, the plan's key
// points hidden and the doors and roofs hidden in 3D; then one key point in the shaded style at
// the least opacity. Each is the golden picture of the whole panel.
TEST_F(DadarazaTest, ThePathPanelShowsItsStatesAsPictures) {
  WriteCasarixFile();
  RunAnimator(ExchangeFile(), [&](HWND frame) {
    ClosesAfter closing{frame};
    DesignSettings* s = ActiveSettings();
    ASSERT_NE(FirstPath(), nullptr);
    casarix::testing::DialogDriver panel(PathPanelWindow);
    const int16_t hidden = s->DisplayToggles3D;
    const uint8_t shadows = s->shadowPass;
    const struct {
      const char* golden;
      int points;
      int16_t style;
      int16_t opacity;
      bool shadows;
      int32_t hiddenBits;
      bool keyPointsShown;
      int16_t cut;
    } cases[] = {{"path_panel_two_points.png", 2, 6, 215, true, 1 | 8, false, 3},
                 {"path_panel_one_point.png", 1, 5, 175, false, 0, true, 0}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.golden);
      SetObjectPointsSelection(FirstPath(), 2);
      OutlinePoint* p = FirstPath()->firstPoint;
      for (int i = 0; i < c.points; ++i, p = p->next) {
        SetPointSelectionForDadaraza(p, 1, false);
        KeyPointFields* k = KeyPointFieldsOf(p);
        k->renderStyle = c.style;
        k->seeThroughOpacity = c.opacity;
        k->hiddenContent = c.hiddenBits;
        k->cutDirection = c.cut;
        k->cutPosition = 0;
        k->segmentSeconds = 3;
        k->viewPitch = 0;
      }
      s->shadowPass = c.shadows ? 1 : 0;
      AnimatorSettings.showKeyPoints = c.keyPointsShown ? 1 : 0;
      RefreshExportPanel();
      Pump();
      EXPECT_EQ(PanelSelection.multiplePointsSelected, c.points > 1);
      int w = 0, h = 0;
      const std::vector<uint32_t> pixels = casarix::CaptureScreenImage(PathPanelWindow, &w, &h);
      casarix::testing::ExpectWindowPicture(std::filesystem::path(DAVUREZI_TESTDATA) / "golden", c.golden, pixels, w, h);
    }
    s->DisplayToggles3D = hidden;
    s->shadowPass = shadows;
    AnimatorSettings.showKeyPoints = 1;
  });
}

}  // namespace
