/*
 * Turns level JSON into a checked LevelData. Each Reader wraps one JSON object and its path, and
 * the readers of one level share a single error string that doubles as a stop flag: once it is
 * filled, later lookups find nothing and outputs keep their values. LevelDataFromJson can
 * therefore read straight on and test for a problem once at the end, where a half-filled level is
 * dropped. LoadLevelData adds the file lookup and puts the file name into the message.
 */
#include "content/LevelData.h"

#include <array>

#include <fmt/format.h>

#include "content/ContentData.h"

using Json = nlohmann::ordered_json;

namespace {

// Reads members of one object, remembering the first problem with its path ("grid.x ...").
class Reader {
 public:
  // Holds references to the JSON object and the error string, so both must outlive the reader;
  // only the path is its own copy.
  Reader(const Json& object, std::string path, std::string& error)
      : object_(object), path_(std::move(path)), error_(error) {
    if (!object_.is_object()) Fail(path_.empty() ? "the level is not a JSON object" : path_ + " must be an object");
  }

  bool ok() const { return error_.empty(); }
  // Null means that the member is absent or that an earlier problem has stopped the reading. In
  // both cases the typed readers leave their output alone, which is how optional members keep
  // their defaults.
  const Json* Find(const char* name, bool required) {
    if (!ok() || !object_.is_object()) return nullptr;
    const auto it = object_.find(name);
    if (it == object_.end()) {
      if (required) Fail(Name(name) + " is missing");
      return nullptr;
    }
    return &*it;
  }
  Reader Child(const char* name) {
    static const Json kEmpty = Json::object();
    const Json* child = Find(name, true);
    return Reader(child ? *child : kEmpty, Name(name), error_);
  }

  void Int(const char* name, int32_t& out, bool required, int32_t minimum) {
    const Json* v = Find(name, required);
    if (!v) return;
    // The integer test guards the get calls, and the range is checked in 64 bits before the cast
    // to 32. A value written as 3.0 counts as a float and is refused.
    if (!v->is_number_integer() || v->get<int64_t>() < minimum || v->get<int64_t>() > 100000) {
      Fail(fmt::format("{} must be a whole number from {} to 100000", Name(name), minimum));
      return;
    }
    out = static_cast<int32_t>(v->get<int64_t>());
  }
  void Float(const char* name, float& out, bool required, float minimum = -1e6f, float maximum = 1e6f) {
    const Json* v = Find(name, required);
    if (!v) return;
    // Both bounds are inclusive: a drop chance of 1 passes where the range is 0 to 1, and 1.01
    // fails.
    if (!v->is_number() || v->get<double>() < minimum || v->get<double>() > maximum) {
      Fail(fmt::format("{} must be a number from {} to {}", Name(name), minimum, maximum));
      return;
    }
    out = v->get<float>();
  }
  void Bool(const char* name, bool& out, bool required) {
    const Json* v = Find(name, required);
    if (!v) return;
    if (!v->is_boolean()) return Fail(Name(name) + " must be true or false");
    out = v->get<bool>();
  }
  void String(const char* name, std::string& out, bool required) {
    const Json* v = Find(name, required);
    if (!v) return;
    if (!v->is_string()) return Fail(Name(name) + " must be a string");
    out = v->get<std::string>();
  }
  template <size_t N>
  static bool Numbers(const Json& v, std::array<float, N>& out, size_t minCount) {
    // Accepts minCount to N entries and leaves the slots past the list's end as the caller set
    // them. A failure midway may have overwritten some slots, so callers pass a local array and
    // copy it out only on success.
    if (!v.is_array() || v.size() < minCount || v.size() > N) return false;
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return false;
      out[i] = v[i].get<float>();
    }
    return true;
  }
  void Vec3(const char* name, Vector3& out, bool required) {
    const Json* v = Find(name, required);
    if (!v) return;
    std::array<float, 3> n{};
    if (!Numbers(*v, n, 3)) return Fail(Name(name) + " must be [x, y, z]");
    out = {n[0], n[1], n[2]};
  }
  void Vec2(const char* name, Vector2& out, bool required) {
    const Json* v = Find(name, required);
    if (!v) return;
    std::array<float, 2> n{};
    if (!Numbers(*v, n, 2) || n[0] <= 0.0f || n[1] <= 0.0f) {
      return Fail(Name(name) + " must be [width, depth], both above 0");
    }
    out = {n[0], n[1]};
  }
  void Colour(const char* name, Color& out, bool required) {
    const Json* v = Find(name, required);
    if (!v) return;
    // Alpha starts at 1, so [0.7, 0.5, 0.3] gives an opaque colour while a fourth number replaces
    // it.
    std::array<float, 4> n{0.0f, 0.0f, 0.0f, 1.0f};
    if (!Numbers(*v, n, 3)) return Fail(Name(name) + " must be [r, g, b] or [r, g, b, a]");
    out = Color(n[0], n[1], n[2], n[3]);
  }
  const Json* Array(const char* name, bool required, size_t minimum) {
    const Json* v = Find(name, required);
    if (!v) return nullptr;
    // A minimum of 0 lets an empty list through, and the caller's loop then simply does not run.
    if (!v->is_array() || v->size() < minimum) {
      Fail(fmt::format("{} must be a list of at least {}", Name(name), minimum));
      return nullptr;
    }
    return v;
  }
  // Joins with a dot except at the root, whose path is empty: "x" under "grid" becomes "grid.x",
  // and "name" stays "name".
  std::string Name(const char* member) const { return path_.empty() ? member : path_ + "." + member; }
  void Fail(const std::string& message) {
    // The first message wins, because later ones may only follow from it.
    if (error_.empty()) error_ = message;
  }

 private:
  const Json& object_;
  std::string path_;
  std::string& error_;
};

// Only levelColour is required. After a problem the row comes back partly filled, and the caller
// gives up the whole level.
QuarryLevelData ReadColourRow(Reader row) {
  QuarryLevelData data;
  row.Colour("levelColour", data.levelColour, true);
  row.Bool("usePrimaryBlock", data.usePrimaryBlock, false);
  row.Colour("droppedGemColour", data.droppedGemColour, false);
  row.Colour("emissionColour", data.emissionColour, false);
  return data;
}

}  // namespace

std::optional<LevelData> LevelDataFromJson(const Json& json, std::string* error) {
  std::string problem;
  LevelData level;
  Reader root(json, "", problem);
  root.String("name", level.name, true);

  Reader grid = root.Child("grid");
  grid.Int("x", level.xCells, true, 1);
  grid.Int("z", level.zCells, true, 1);
  grid.Int("layers", level.layers, true, 1);
  grid.Vec3("origin", level.origin, false);

  Reader sniper = root.Child("sniper");
  sniper.Vec3("position", level.sniperPosition, true);
  sniper.Float("offsetY", level.sniperOffsetY, false);

  if (const Json* templates = root.Array("blockTemplates", true, 1)) {
    // Testing problem here ends the loop at the first bad entry; the element pushed in that round
    // goes with the level.
    for (size_t i = 0; i < templates->size() && problem.empty(); ++i) {
      Reader entry((*templates)[i], fmt::format("blockTemplates[{}]", i), problem);
      BlockTemplateData data;
      entry.Int("interactionsForDestroy", data.interactionsForDestroy, true, 0);
      entry.Float("itemDropChance", data.itemDropChance, false, 0.0f, 1.0f);
      entry.Colour("colour", data.colour, false);
      level.blockTemplates.push_back(data);
    }
  }
  if (const Json* tables = root.Array("colourTables", true, 1)) {
    for (size_t t = 0; t < tables->size() && problem.empty(); ++t) {
      const Json& rows = (*tables)[t];
      // A table is a bare list, which Reader does not handle, so it is checked by hand. The loop
      // condition guarantees that problem is still empty here, so no earlier message is
      // overwritten.
      if (!rows.is_array() || rows.empty()) {
        problem = fmt::format("colourTables[{}] must be a list of at least 1 row", t);
        break;
      }
      std::vector<QuarryLevelData> table;
      for (size_t r = 0; r < rows.size() && problem.empty(); ++r) {
        table.push_back(ReadColourRow(Reader(rows[r], fmt::format("colourTables[{}][{}]", t, r), problem)));
      }
      level.colourTables.push_back(std::move(table));
    }
  }
  if (const Json* occluders = root.Array("occluders", false, 0)) {
    for (size_t i = 0; i < occluders->size() && problem.empty(); ++i) {
      Reader entry((*occluders)[i], fmt::format("occluders[{}]", i), problem);
      BoxShape box;
      entry.Vec3("center", box.center, true);
      entry.Vec3("size", box.size, true);
      level.occluders.push_back(box);
    }
  }
  root.Float("serviceStripDepth", level.serviceStripDepth, false, 1.0f, 1000.0f);
  Reader deposit = root.Child("deposit");
  deposit.Vec3("position", level.depositPosition, true);
  deposit.Vec2("size", level.depositSize, false);
  root.Child("thresher").Vec3("position", level.thresherPosition, true);
  Reader player = root.Child("player");
  player.Vec3("position", level.playerPosition, true);
  player.Float("heading", level.playerHeading, false);
  // The optional lookup comes first because Child treats a missing member as an error. A "camera"
  // that is present but not an object still fails.
  if (root.Find("camera", false)) {
    Reader camera = root.Child("camera");
    camera.Vec3("offset", level.cameraOffset, false);
    camera.Float("fieldOfView", level.cameraFieldOfView, false, 1.0f, 179.0f);
  }
  if (root.Find("upgradePads", false)) {
    Reader pads = root.Child("upgradePads");
    pads.Vec3("crusher", level.crusherPadPosition, true);
    pads.Vec3("bot", level.botPadPosition, true);
    pads.Vec2("size", level.upgradePadSize, false);
    // Set only when the object is present, since the pad positions alone cannot tell a level
    // without pads from one with pads at zero.
    level.hasUpgradePads = true;
  }

  if (!problem.empty()) {
    if (error) *error = problem;
    return std::nullopt;
  }
  return level;
}

std::optional<LevelData> LoadLevelData(std::string_view fileName, std::string* error) {
  const std::string relative = "levels/" + std::string(fileName);
  std::optional<Json> json = LoadContentJson(relative, error);
  if (!json) return std::nullopt;
  // Kept separate so that the prefix is added once, as in "content data: levels/level_01.json:
  // grid.x is missing".
  std::string problem;
  std::optional<LevelData> level = LevelDataFromJson(*json, &problem);
  if (!level && error) *error = "content data: " + relative + ": " + problem;
  return level;
}
