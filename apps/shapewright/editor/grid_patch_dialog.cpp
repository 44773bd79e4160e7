/*
 * Asks for a grid's column and row counts and its cell sizes, then builds the mesh. The entries
 * live in three globals: FillGridPatch copies them into the fields, and TakeGridPatch reads the
 * fields back, checks them and passes them to the builder. ShowGridPatchDialog opens the dialog
 * only for the active settings.
 */
#include "apps/shapewright/editor/grid_patch_dialog.h"

#include <cmath>
#include <cstdlib>

#include "apps/shapewright/model/shape_builders.h"
#include "apps/shapewright/editor/length_fields.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/transform_dialogs.h"
#include "platform/ui/ui.h"

int32_t GridPatchColumns = 5;
int32_t GridPatchRows = 5;
float GridPatchSpacing[2] = {1.0f, 1.0f};

namespace {

constexpr int kGridPatchDialog = 1042;
constexpr int kColumnsField = 30, kRowsField = 40, kWidthField = 10, kHeightField = 20;
constexpr long kMostCells = 1000;  // the builder's own limit

// Text with no leading number gives 0, which TakeGridPatch then refuses. The cap of 100000 fits
// int32_t and still lies above the 1000 limit, so typing 250000 is refused as too many.
int32_t CountOf(HWND d, int field) {
  char text[32] = {};
  GetDlgItemText(d, field, text, sizeof text);
  const long n = std::strtol(text, nullptr, 10);
  return static_cast<int32_t>(n < 0 ? 0 : n > 100000 ? 100000 : n);
}

void FillGridPatch(HWND d, ModelSettings* s) {
  SetDialogIntegerForModeller(d, kRowsField, GridPatchRows, false);
  WriteDialogLength(d, kHeightField, GridPatchSpacing[1], s);
  WriteDialogLength(d, kWidthField, GridPatchSpacing[0], s);
  SetDialogIntegerForModeller(d, kColumnsField, GridPatchColumns, true);
  SetFocus(GetDlgItem(d, kColumnsField));
}

// The entries are kept even when refused, so the next opening shows what was typed.
bool TakeGridPatch(HWND d, ModelSettings*) {
  GridPatchColumns = CountOf(d, kColumnsField);
  GridPatchRows = CountOf(d, kRowsField);
  GridPatchSpacing[0] = ReadModelLengthField(d, kWidthField);
  GridPatchSpacing[1] = ReadModelLengthField(d, kHeightField);
  // Listed in the order of complaint: the first bad entry decides which field is named. Writing
  // the size test as !(x > 0) refuses NaN too.
  const struct {
    int field;
    bool bad;
  } checks[] = {{kColumnsField, GridPatchColumns <= 0},
                {kRowsField, GridPatchRows <= 0},
                {kWidthField, !(GridPatchSpacing[0] > 0 && std::isfinite(GridPatchSpacing[0]))},
                {kHeightField, !(GridPatchSpacing[1] > 0 && std::isfinite(GridPatchSpacing[1]))}};
  for (const auto& c : checks)
    if (c.bad) return RefuseModelField(d, c.field, "Please re-enter the values for Size (value must be greater than 0)."), false;
  // When both counts are too large, the columns field is named first.
  if (GridPatchColumns > kMostCells || GridPatchRows > kMostCells)
    return RefuseModelField(d, GridPatchColumns > kMostCells ? kColumnsField : kRowsField,
                            "Please re-enter the values for Grid Count (value may not exceed 1000)."),
           false;
  // A null result from the builder counts as not taken, like a refused entry.
  return BuildGridPatchObject(GridPatchColumns, GridPatchRows, GridPatchSpacing[0], GridPatchSpacing[1]) != nullptr;
}

INT_PTR CALLBACK GridPatchProc(HWND d, UINT m, WPARAM w, LPARAM) {
  return ModelValueDialog(d, m, w, FillGridPatch, TakeGridPatch);
}

}  // namespace

bool ShowGridPatchDialog(ModelSettings* settings) {
  return settings && settings == ActiveModelSettings() && RunModelDialog(kGridPatchDialog, GridPatchProc);
}
