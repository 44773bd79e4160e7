// A design file opened, saved and opened again, compared field by field: what the round-trip tests
// of the model and of the builders and the design file's fuzz target share.
#pragma once

#include "core/records/design.h"
#include "files/design_file.h"
#include "files/undo_ring.h"
#include "files/testing/design_fields.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

// The design file at `path` is opened into the active design; when the reader takes it, the design
// is saved at `saved` and that is opened again. The answer is what went wrong, or how the design
// read and the design read back differ ("" when they agree, and for a file the reader refuses;
// `opened` tells which).
inline std::string SaveAndReopenDifference(const std::string& path, const std::string& saved, bool* opened = nullptr) {
  if (opened) *opened = false;
  if (!ReadDesignFile(path.c_str()) || LastOpenedDesignFile().path.empty()) return "";
  if (opened) *opened = true;
  const std::vector<std::string> read = DesignFieldLines(ActiveDesign);
  if (!WriteDesignFile(saved.c_str())) return "the design read could not be saved";
  if (!ReadDesignFile(saved.c_str())) return "the save of the design read is refused";
  return FirstDesignDifference(read, DesignFieldLines(ActiveDesign));
}

// The active design written as an undo snapshot at `path` and restored from it: how the design
// and the design restored differ ("" when they agree), or what went wrong. The settings that only
// show the design are put as the program shows them, and are not compared.
inline std::string SnapshotAndRestoreDifference(const std::string& path) {
  const std::vector<std::string> before = DesignFieldLines(ActiveDesign, false);
  if (!WriteDesignSnapshot(path.c_str())) return "the design could not be written as a snapshot";
  if (!ReadDesignSnapshot(path.c_str())) return "its snapshot is refused";
  return FirstDesignDifference(before, DesignFieldLines(ActiveDesign, false));
}

// Every design file the sources keep: the fixtures of every folder's testing/, the fuzz corpora
// of the design readers and the design inputs that once failed them.
inline std::vector<std::filesystem::path> EveryKeptDesignFile() {
  const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  std::vector<std::filesystem::path> found;
  for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::end(it); ++it) {
    const std::filesystem::path& path = it->path();
    const std::string name = path.filename().string();
    if (it->is_directory() && (name.starts_with("build") || name.starts_with("."))) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file()) continue;
    const std::string folder = path.parent_path().filename().string();
    std::string ext = path.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".qro" || folder == "fuzz_design_file" || folder == "fuzz_design_3d" ||
        (folder == "fuzz-findings" && name.starts_with("design_")))
      found.push_back(path);
  }
  std::sort(found.begin(), found.end());
  return found;
}
