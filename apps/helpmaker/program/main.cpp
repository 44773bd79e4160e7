// The help maker: writes a program's help file from its resource bundle and the pages written by
// hand beside it, and fails (so the build fails) when a command of the menu or a tool has no help
// line, so that the help cannot fall behind the menus.
//
//   helpmaker <help file> <help folder> <bundle folder> [<overlay folder>]
//
// A companion's bundle is Casarix's with its own folder laid over it, as the build compiles it
// into the program: the overlay's files take the place of the files of the same name.
#include "apps/helpmaker/files/help_pages.h"
#include "apps/helpmaker/files/tool_names.h"
#include "platform/base/files.h"
#include "platform/ui/app.h"
#include "platform/ui/resource.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: helpmaker <help file> <help folder> <bundle folder> [<overlay folder>]\n");
    return 2;
  }
  casarix::PlatformInit(argc, argv);
  const fs::path out = argv[1];
  HINSTANCE bundle = casarix::LoadProgramBundle(argv[3], argc == 5 ? argv[4] : "");
  if (!bundle) {
    std::fprintf(stderr, "helpmaker: the bundle %s cannot be read\n", argv[3]);
    return 1;
  }
  casarix::HelpBook book;
  std::vector<std::string> problems;
  // Casarix's tools are named as their buttons' tips name them; a companion's by their lines.
  std::map<long, std::string> toolNames;
  if (argc == 4) toolNames = casarix::CasarixToolNames();
  std::vector<std::string> pictureFolders;
  if (argc == 5) pictureFolders.push_back(argv[4]);
  pictureFolders.push_back(argv[3]);
  // A companion's pages of Casarix's dialogs say what Casarix's say.
  casarix::SharedDialogTexts shared;
  if (argc == 5) shared = {(fs::path(argv[3]) / "help").string(), casarix::DialogNamesOf(argv[4])};
  const bool made = casarix::MakeProgramHelp(bundle, argv[2], toolNames, pictureFolders, &book, &problems, nullptr,
                                             argc == 5 ? &shared : nullptr);
  std::string bytes, error;
  if (made && !casarix::SerializeHelpBook(book, &bytes, &error)) problems.push_back(error);
  if (!problems.empty()) {
    for (const std::string& p : problems) std::fprintf(stderr, "helpmaker: %s: %s\n", out.filename().c_str(), p.c_str());
    return 1;
  }
  std::error_code ec;
  fs::create_directories(out.parent_path(), ec);
  if (!casarix::ReplaceFileAtomically(out.string(), bytes)) {
    std::fprintf(stderr, "helpmaker: %s cannot be written\n", out.c_str());
    return 1;
  }
  return 0;
}
