// What the engine's entries and the cabinet files ask of Carcassa's editor above them: the
// properties pane and the cabinet panel shown again, the Cabinet menu told the truth. The editor
// defines them (editor/cabinet_properties_pane.cpp, editor/cabinet_wizard.cpp,
// editor/cabinet_panel.cpp, whose headers include this one); they are declared here so that the
// engine's entries and the files include nothing above them.
#pragma once

// With the flag the page follows the working floor's selection, without it the current tool.
void UpdatePropertiesPaneForCabinet(bool flag);
// The Cabinet menu's state from the live record: the items a cabinet's type lacks greyed (all of
// them, and saving and export, without a cabinet), the option and 3D view check marks.
void UpdateCabinetMenuState();
// The fourteen values from the record in the design's units, and the rows enabled by the type.
void RefreshCabinetPanel();
