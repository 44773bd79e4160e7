// Checks that the engine's layers only include downwards: platform, then the model (core/ and
// the file codecs of files/), then the builders, then the 3D model, then the editor. The editor
// is layered in its turn: the program services (services/), then the plan with the materials and
// the library, then the tools, the pages and the 3D view window, then the program's shell on top.
// Every #include "..." of a file in a layer below the shell is read (the editor's tests aside: they
// may start the whole program); one that reaches a layer above is printed as file:line and the
// check fails. There are no exceptions.
//
//   check_layers <source root>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum Layer {
  kPlatformBase,
  kPlatform,
  kModel,
  kBuilders,
  kModel3D,
  kServices,
  kPlan,
  kTools,
  kShell,
  kPrograms,
};

const char* LayerName(Layer layer) {
  static const char* const kNames[] = {"platform_base", "platform", "model",  "builders", "3D model",
                                       "program services", "plan layer", "tools layer", "shell", "programs"};
  return kNames[layer];
}

// Folders by the layer they belong to; the longest matching prefix wins. Paths not listed are the
// programs' (apps/, a program's entry).
struct Rule {
  const char* prefix;
  Layer layer;
};
const Rule kRules[] = {
    {"platform/base/", kPlatformBase}, {"platform/wintypes.h", kPlatformBase},
    {"platform/", kPlatform},          {"core/", kModel},
    {"files/", kModel},                {"builders/", kBuilders},
    {"view3d/", kModel3D},             {"services/", kServices},
    {"plan/", kPlan},                  {"materials/", kPlan},
    {"library/", kPlan},               {"tools/", kTools},
    {"pages/", kTools},                {"window3d/", kTools},
    {"shell/", kShell},
};

Layer LayerOf(const std::string& path) {
  size_t best = 0;
  Layer layer = kPrograms;
  for (const Rule& rule : kRules) {
    std::string prefix = rule.prefix;
    if (path.compare(0, prefix.size(), prefix) == 0 && prefix.size() > best) {
      best = prefix.size();
      layer = rule.layer;
    }
  }
  return layer;
}

bool IsEditor(Layer layer) { return layer >= kServices && layer <= kShell; }

// What a file of each layer may include besides its own layer and the layers below the model.
bool MayInclude(Layer from, Layer to, const std::string& target) {
  if (to == kPlatformBase) return true;
  switch (from) {
    case kModel:
      // The file codecs read and write image files.
      if (to == kPlatform) return target.rfind("platform/image/", 0) == 0;
      return to == kModel;
    case kBuilders:
      // The roof attachment fit tests containment and overlap on GDI polygon regions; its tests
      // count the live GDI objects.
      if (to == kPlatform) return target == "platform/gdi/gdi.h" || target == "platform/gdi/testing/object_count.h";
      return to == kModel || to == kBuilders;
    case kModel3D:
      if (to == kPlatform)  // the 3D model draws through OpenGL and reads texture images
        return target.rfind("platform/gl/", 0) == 0 || target.rfind("platform/image/", 0) == 0;
      return to == kModel || to == kBuilders || to == kModel3D;
    default: return to <= from;
  }
}

bool IsSource(const fs::path& path) {
  std::string ext = path.extension().string();
  return ext == ".h" || ext == ".cpp" || ext == ".c" || ext == ".hpp";
}

bool IsTest(const std::string& file) {
  return file.find("/testing/") != std::string::npos || file.find("_test.cpp") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: check_layers <source root>\n");
    return 2;
  }
  const fs::path root = argv[1];
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> files;
  for (const char* folder :
       {"core", "files", "builders", "view3d", "window3d", "services", "plan", "materials", "library", "tools", "pages"}) {
    std::error_code error;
    if (!fs::is_directory(root / folder, error)) continue;
    for (auto it = fs::recursive_directory_iterator(root / folder, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
      if (error) break;
      if (it->is_regular_file() && IsSource(it->path()))
        files.push_back(fs::relative(it->path(), root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  int faults = 0;
  for (const std::string& file : files) {
    const Layer from = LayerOf(file);
    if (from >= kShell) continue;
    if (IsEditor(from) && IsTest(file)) continue;
    std::ifstream in(root / file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const std::string target = match[1];
      const Layer to = LayerOf(target);
      if (MayInclude(from, to, target)) continue;
      std::printf("%s:%d: the %s includes \"%s\" of the %s above it\n", file.c_str(), number, LayerName(from),
                  target.c_str(), LayerName(to));
      ++faults;
    }
  }
  if (faults) {
    std::printf("%d fault(s) in %zu files checked\n", faults, files.size());
    return 1;
  }
  std::printf("layering holds: %zu files checked\n", files.size());
  return 0;
}
