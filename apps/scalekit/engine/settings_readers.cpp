/*
 * Puts Scalekit's profile in force around the editor's settings reader. Each public function
 * forwards its span and position to one file-local helper, which sets the profile and calls
 * ReadActiveDesignSettings; its status comes back unchanged. The functions differ only in the
 * version they pass: nine fix it, three take it from the caller.
 */
#include "apps/scalekit/engine/settings_readers.h"

#include "apps/scalekit/model/scalekit_profile.h"

namespace {

SettingsReadStatus Read(SettingsSpan data, std::size_t* pos, int32_t version) {
  // This must stay a named local: it then lives until the status has been produced, while an
  // unnamed temporary would be gone before the read began.
  ScopedProgramProfile scalekit(ScalekitProfile());
  return ReadActiveDesignSettings(data, pos, version);
}

}  // namespace

SettingsReadStatus ReadSettingsBlock10000ForTemplatePrinter(SettingsSpan d, std::size_t* p) { return Read(d, p, 10000); }
SettingsReadStatus ReadSettingsBlock10300ForTemplatePrinter(SettingsSpan d, std::size_t* p) { return Read(d, p, 10300); }
// The version is not checked against the name: given 10400, this does the same read as
// ReadSettingsBlock10400ForTemplatePrinter.
SettingsReadStatus ReadSettingsBlock10350ForTemplatePrinter(SettingsSpan d, std::size_t* p, int32_t v) { return Read(d, p, v); }
SettingsReadStatus ReadSettingsBlock10400ForTemplatePrinter(SettingsSpan d, std::size_t* p) { return Read(d, p, 10400); }
SettingsReadStatus ReadDesignSettings1614ForTemplatePrinter(SettingsSpan d, std::size_t* p) { return Read(d, p, 10410); }
SettingsReadStatus ReadDesignSettings1650ForTemplatePrinter(SettingsSpan d, std::size_t* p) { return Read(d, p, 10450); }
SettingsReadStatus ReadDesignSettings1798ForTemplatePrinter(SettingsSpan d, std::size_t* p) { return Read(d, p, 10500); }
SettingsReadStatus ReadDesignSettings1904ForTemplatePrinter(SettingsSpan d, std::size_t* p, int32_t v) { return Read(d, p, v); }
SettingsReadStatus ReadDesignSettings3478ForTemplatePrinter(SettingsSpan d, std::size_t* p) { return Read(d, p, 10800); }
SettingsReadStatus ReadDesignSettings3650ForTemplatePrinter(SettingsSpan d, std::size_t* p, int32_t v) { return Read(d, p, v); }
SettingsReadStatus ReadDesignSettings3662ForTemplatePrinter(SettingsSpan d, std::size_t* p) { return Read(d, p, 11100); }
SettingsReadStatus ReadSettingsBlock11200ForTemplatePrinter(SettingsSpan d, std::size_t* p) { return Read(d, p, 11200); }
