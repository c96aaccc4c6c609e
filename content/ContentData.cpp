/*
 * Reads JSON from a data directory looked up on each call, and turns a failed load into nullopt
 * with a message naming that directory.
 */
#include "content/ContentData.h"

#include <cstdlib>
#include <string>

#include "engine/services/Json.h"

std::filesystem::path ContentDataDir() {
  const std::string variable(kContentDirVariable);
  // An empty variable counts as unset; otherwise paths would resolve against the working
  // directory.
  if (const char* configured = std::getenv(variable.c_str()); configured && *configured) {
    return std::filesystem::path(configured);
  }
  return std::filesystem::path(STRATA_CONTENT_SOURCE_DATA_DIR);
}

std::optional<nlohmann::ordered_json> LoadContentJson(std::string_view relativePath, std::string* error) {
  const std::filesystem::path path = ContentDataDir() / std::filesystem::path(relativePath);
  std::string why;
  std::optional<nlohmann::ordered_json> json = LoadJsonFile(path, &why);
  if (!json && error) {
    *error = "content data: " + why + " (data directory " + ContentDataDir().string() + ", set " +
             std::string(kContentDirVariable) + " to use another)";
  }
  return json;
}
