// Checks that every folder of the engine includes only downwards. Each top folder is one floor, from
// the ground up: the platform (its base/ beneath the rest), the model (core/), the file codecs
// (files/), the builders, the 3D model (view3d/), the program services (services/), the plan, the
// library, the materials, the pages, the tools, the 3D view window (window3d/), the shared program
// shell (shell/), and the programs (apps/) on top. A program includes the engine, its own folder
// and the programs it is built on (kBuiltOn), never another program's. Inside a floor, the rooms
// of kInnerFloors include only the rooms beneath them (the platform's: base/, gdi/, image/, ui/,
// gl/ and demo/), and so do the rooms of every program (kProgramRooms: model/, files/, engine/,
// editor/, program/).
//
// Every #include of these folders is read, "..." and <...> alike (a <...> one when it names a
// folder of the tree), the editor's and the programs' tests aside: they may start the whole
// program; the model's tests may use the file codecs. One that reaches a floor or a room above,
// or another program, is printed as file:line and the check fails. There are no exceptions.
//
//   check_layers <source root>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum Layer {
  kPlatformBase,
  kPlatform,
  kModel,
  kFiles,
  kBuilders,
  kModel3D,
  kServices,
  kPlan,
  kLibrary,
  kMaterials,
  kPages,
  kTools,
  kWindow3D,
  kShell,
  kPrograms,
};

const char* LayerName(Layer layer) {
  static const char* const kNames[] = {"platform's base", "platform", "model",       "file codecs",
                                       "builders",      "3D model",   "program services", "plan layer",
                                       "library",       "materials",  "pages",       "tools layer",
                                       "3D window",     "shell",      "programs"};
  return kNames[layer];
}

// Folders by the floor they stand on; the longest matching prefix wins. Paths not listed are the
// programs' (apps/).
struct Rule {
  const char* prefix;
  Layer layer;
};
const Rule kRules[] = {
    {"platform/base/", kPlatformBase}, {"platform/wintypes.h", kPlatformBase},
    {"platform/", kPlatform},          {"core/", kModel},
    {"files/", kFiles},                {"builders/", kBuilders},
    {"view3d/", kModel3D},             {"services/", kServices},
    {"plan/", kPlan},                  {"library/", kLibrary},
    {"materials/", kMaterials},        {"pages/", kPages},
    {"tools/", kTools},                {"window3d/", kWindow3D},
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

// The program folder a path lies in ("apps/carcassa/"), or "" outside apps/.
std::string ProgramOf(const std::string& path) {
  if (path.rfind("apps/", 0) != 0) return "";
  const size_t end = path.find('/', 5);
  return end == std::string::npos ? "" : path.substr(0, end + 1);
}

// The programs built on another program's code: the content maker makes the starter objects
// through the modeller, and the print manager and the 3D print program share the page preview.
const std::pair<const char*, const char*> kBuiltOn[] = {
    {"apps/content_maker/", "apps/shapewright/"},
    {"apps/pagedesk/", "apps/print_preview/"},
    {"apps/platewise/", "apps/print_preview/"},
};

bool IsBuiltOn(const std::string& program, const std::string& other) {
  for (const auto& [user, used] : kBuiltOn)
    if (program == user && other == used) return true;
  return false;
}

// The rooms inside a floor's folder, each with the rooms beneath it, which it may include besides
// its own files. A file of the folder in none of its rooms (platform/wintypes.h) is left to the
// floors' rule. The platform's are those of its README.
struct Room {
  const char* prefix;  // inside the folder
  std::vector<const char*> beneath;
};
struct InnerFloors {
  const char* folder;
  std::vector<Room> rooms;
};
const InnerFloors kInnerFloors[] = {
    {"platform/",
     {{"base/", {}},
      {"gdi/", {"base/"}},
      {"image/", {"base/", "gdi/"}},
      {"ui/", {"base/", "gdi/", "image/"}},
      {"gl/", {"base/", "gdi/"}},
      {"demo/", {"base/", "gdi/", "image/", "ui/", "gl/"}}}},
};

// Every program of apps/ has the same rooms, from the ground up: its model, its files, its forms
// of the engine's routines, its editor, and its start-up, profile, frame and commands. What a
// lower room needs of an upper one is a hook the upper fills, or a declaration moved down; its
// other folders (testing/, resources/) are its tests' and data.
const std::vector<Room> kProgramRooms = {
    {"model/", {}},
    {"files/", {"model/"}},
    {"engine/", {"model/", "files/"}},
    {"editor/", {"model/", "files/", "engine/"}},
    {"program/", {"model/", "files/", "engine/", "editor/"}},
};
const Room* RoomOf(const std::string& folder, const std::vector<Room>& rooms, const std::string& path) {
  if (path.compare(0, folder.size(), folder) != 0) return nullptr;
  for (const Room& room : rooms)
    if (path.compare(folder.size(), std::strlen(room.prefix), room.prefix) == 0) return &room;
  return nullptr;
}

// What is wrong with an include from one room into another of its floor ("" when nothing is).
std::string RoomFault(const std::string& folder, const std::vector<Room>& rooms, const std::string& file,
                      const std::string& target) {
  const Room* from = RoomOf(folder, rooms, file);
  const Room* to = RoomOf(folder, rooms, target);
  if (!from || !to || from == to) return "";
  if (std::any_of(from->beneath.begin(), from->beneath.end(),
                  [&](const char* room) { return std::strcmp(room, to->prefix) == 0; }))
    return "";
  return folder + from->prefix + " includes \"" + target + "\" of " + folder + to->prefix + ", which is not beneath it";
}
std::string RoomFault(const std::string& file, const std::string& target) {
  for (const InnerFloors& floor : kInnerFloors) {
    const std::string fault = RoomFault(floor.folder, floor.rooms, file, target);
    if (!fault.empty()) return fault;
  }
  // A program's rooms, within the program (an include of a program it is built on is not of its rooms).
  const std::string program = ProgramOf(file);
  if (!program.empty() && ProgramOf(target) == program) return RoomFault(program, kProgramRooms, file, target);
  return "";
}

bool IsEditor(Layer layer) { return layer >= kServices && layer <= kShell; }

// What a file of each floor may include besides its own floor and the floors below it.
bool MayInclude(Layer from, Layer to, const std::string& target, bool test) {
  if (to == kPlatformBase) return true;
  // The model's tests read and write their fixtures through the file codecs.
  if (test && from == kModel && to == kFiles) return true;
  switch (from) {
    case kModel:
      return to == kModel;
    case kFiles:
      // The file codecs read and write image files.
      if (to == kPlatform) return target.rfind("platform/image/", 0) == 0;
      return to == kModel || to == kFiles;
    case kBuilders:
      // The roof attachment fit tests containment and overlap on GDI polygon regions; its tests
      // count the live GDI objects.
      if (to == kPlatform) return target == "platform/gdi/gdi.h" || target == "platform/gdi/testing/object_count.h";
      return to == kModel || to == kFiles || to == kBuilders;
    case kModel3D:
      if (to == kPlatform)  // the 3D model draws through OpenGL and reads texture images
        return target.rfind("platform/gl/", 0) == 0 || target.rfind("platform/image/", 0) == 0;
      return to == kModel || to == kFiles || to == kBuilders || to == kModel3D;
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
  const std::regex include(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>))re");
  const std::vector<std::string> folders = {"platform", "core",    "files",     "builders", "view3d",
                                            "services", "plan",    "library",   "materials", "pages",
                                            "tools",    "window3d", "shell",    "apps"};
  // A <...> include of a folder of the tree is read as a "..." one; the others are the system's.
  const auto inTree = [&](const std::string& target) {
    const size_t slash = target.find('/');
    return slash != std::string::npos &&
           std::find(folders.begin(), folders.end(), target.substr(0, slash)) != folders.end();
  };
  std::vector<std::string> files;
  for (const std::string& folder : folders) {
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
    const bool test = IsTest(file);
    if ((IsEditor(from) || from == kPrograms) && test) continue;
    const std::string program = ProgramOf(file);
    std::ifstream in(root / file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const std::string target = match[1].matched ? match[1].str() : match[2].str();
      if (!match[1].matched && !inTree(target)) continue;
      const Layer to = LayerOf(target);
      if (from == kPrograms && to == kPrograms) {
        if (ProgramOf(target) != program && !IsBuiltOn(program, ProgramOf(target))) {
          std::printf("%s:%d: the program %s includes \"%s\" of another program\n", file.c_str(), number,
                      program.c_str(), target.c_str());
          ++faults;
          continue;
        }
      } else if (!MayInclude(from, to, target, test)) {
        std::printf("%s:%d: the %s includes \"%s\" of the %s above it\n", file.c_str(), number, LayerName(from),
                    target.c_str(), LayerName(to));
        ++faults;
        continue;
      }
      const std::string fault = RoomFault(file, target);
      if (fault.empty()) continue;
      std::printf("%s:%d: %s\n", file.c_str(), number, fault.c_str());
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
