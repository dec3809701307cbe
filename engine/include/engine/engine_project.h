#pragma once

#include <string>
#include <vector>

#include "engine/export.h"

namespace engine {

// The engine's start settings: where the application library and its files are,
// and what the application receives as entry arguments. Relative paths are resolved
// against the folder of the running executable, never the working directory.
class ENGINE_EXPORT EngineProject {
 public:
  explicit EngineProject(const std::string& dataFolder);

  const std::string& assetsPath() const { return assetsPath_; }
  const std::string& icuDataPath() const { return icuDataPath_; }
  const std::string& applicationLibraryPath() const { return applicationLibraryPath_; }

  // Empty selects the application's default entry.
  const std::string& entrypoint() const { return entrypoint_; }

  const std::vector<std::string>& entrypointArguments() const { return entrypointArguments_; }
  void setEntrypointArguments(std::vector<std::string> arguments) { entrypointArguments_ = std::move(arguments); }

  static constexpr const char* kAssetsFolderName = "assets";

 private:
  std::string assetsPath_;
  std::string icuDataPath_;
  std::string applicationLibraryPath_;
  std::string entrypoint_;
  std::vector<std::string> entrypointArguments_;
};

}  // namespace engine
