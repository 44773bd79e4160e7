// Scalekit's settings-block readers, one for each block size: the editor's reader of that
// version with Scalekit's profile in force, which leaves the 3D view its plain look.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/records/settings_block.h"

using SettingsSpan = std::span<const uint8_t>;
// The span only views the bytes, so the caller keeps them alive during the call. With no version
// parameter, choosing this function is what selects version 10000.
SettingsReadStatus ReadSettingsBlock10000ForTemplatePrinter(SettingsSpan data, std::size_t* pos);
SettingsReadStatus ReadSettingsBlock10300ForTemplatePrinter(SettingsSpan data, std::size_t* pos);
// The caller supplies the version here, and it reaches the editor's reader as given.
SettingsReadStatus ReadSettingsBlock10350ForTemplatePrinter(SettingsSpan data, std::size_t* pos, int32_t version);
SettingsReadStatus ReadSettingsBlock10400ForTemplatePrinter(SettingsSpan data, std::size_t* pos);
// The number in this name is not the version passed: 1614 reads as 10410, and likewise 1650 as
// 10450, 1798 as 10500, 3478 as 10800 and 3662 as 11100.
SettingsReadStatus ReadDesignSettings1614ForTemplatePrinter(SettingsSpan data, std::size_t* pos);
SettingsReadStatus ReadDesignSettings1650ForTemplatePrinter(SettingsSpan data, std::size_t* pos);
SettingsReadStatus ReadDesignSettings1798ForTemplatePrinter(SettingsSpan data, std::size_t* pos);
SettingsReadStatus ReadDesignSettings1904ForTemplatePrinter(SettingsSpan data, std::size_t* pos, int32_t version);
SettingsReadStatus ReadDesignSettings3478ForTemplatePrinter(SettingsSpan data, std::size_t* pos);
SettingsReadStatus ReadDesignSettings3650ForTemplatePrinter(SettingsSpan data, std::size_t* pos, int32_t version);
SettingsReadStatus ReadDesignSettings3662ForTemplatePrinter(SettingsSpan data, std::size_t* pos);
SettingsReadStatus ReadSettingsBlock11200ForTemplatePrinter(SettingsSpan data, std::size_t* pos);
