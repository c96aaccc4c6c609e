#pragma once
// Settings of the model import tool (a development-time asset; the running game never reads it).

#include <string>

namespace Ovek_Framework::Tools {

struct ModelProcessorSettings {
  static constexpr const char* ASSET_NAME = "Model Processor Settings";
  static constexpr const char* ASSET_FULL_FILENAME = "Model Processor Settings.asset";
  static constexpr const char* DEFAULT_PREFAB_NAME_TEMPLATE = "pfb_X";
  static constexpr const char* DEFAULT_MODEL_NAME_TEMPLATE = "mdl_X";

  std::string prefabNameTemplate = DEFAULT_PREFAB_NAME_TEMPLATE;
  std::string modelNameTemplate = DEFAULT_MODEL_NAME_TEMPLATE;
  std::string targetFolder;
  std::string shader;

  void ResetSettings() { *this = ModelProcessorSettings{}; }
};

}  // namespace Ovek_Framework::Tools
