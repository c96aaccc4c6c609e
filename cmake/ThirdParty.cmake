# Third-party libraries, all from Debian packages. Their headers are system includes so that their
# warnings never drown ours.
find_package(GTest REQUIRED)
include(GoogleTest)
find_package(benchmark REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET QUIET IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY QUIET IMPORTED_TARGET epoxy)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
find_library(RECAST_LIBRARY Recast)
find_library(DETOUR_LIBRARY Detour)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd)
if(RECAST_INCLUDE_DIR AND RECAST_LIBRARY AND DETOUR_LIBRARY AND DETOUR_CROWD_LIBRARY)
  add_library(third_party_recast INTERFACE)
  target_include_directories(third_party_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
  target_link_libraries(third_party_recast INTERFACE
    ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
endif()

find_package(CLI11 QUIET CONFIG)
find_package(SDL2 QUIET CONFIG)
find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb)
