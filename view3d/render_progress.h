// The final render's progress: its drawers advance it once per item drawn. The editor installs
// the status bars' tick; without one nothing is shown.
#pragma once

using RenderProgressTick = void (*)();
void SetRenderProgressTick(RenderProgressTick tick);
void AdvanceRenderProgress();
