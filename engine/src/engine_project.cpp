/*
 * Derives the paths by plain joining: "data" gives "data/assets", "data/icudtl.dat" and
 * "data/app.so".
 */
#include "engine/engine_project.h"

namespace engine {

EngineProject::EngineProject(const std::string& dataFolder)
    : assetsPath_(dataFolder + "/" + kAssetsFolderName),
      icuDataPath_(dataFolder + "/icudtl.dat"),
      applicationLibraryPath_(dataFolder + "/app.so") {}

}  // namespace engine
