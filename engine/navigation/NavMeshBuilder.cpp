#include "engine/navigation/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace {

// Recast's own problems (out of memory, limits hit) become warnings in the engine log.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_PROGRESS) return;
    Debug::LogWarning(fmt::format("Navigation mesh build: {}", std::string_view(msg, len)));
  }
};

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactHeightfieldDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourSetDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct PolyMeshDetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct NavMeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};

constexpr unsigned short kWalkableFlag = 1;  // polygon flag the default query filter accepts
// Polygon vertices are 16-bit voxel coordinates; the heightfield's column array is one allocation.
constexpr int kMaxGridSide = 0xfffe;
constexpr double kMaxGridColumns = 1 << 24;

NavMeshBuildResult Fail(std::string problem) {
  NavMeshBuildResult result;
  result.problem = std::move(problem);
  return result;
}

std::string CheckSettings(const NavMeshBuildSettings& s) {
  auto finite = [](float v) { return std::isfinite(v); };
  if (!finite(s.cellSize) || s.cellSize <= 0.0f) return "cell size must be positive";
  if (!finite(s.cellHeight) || s.cellHeight <= 0.0f) return "cell height must be positive";
  if (!finite(s.agentRadius) || s.agentRadius < 0.0f) return "agent radius must not be negative";
  if (!finite(s.agentHeight) || s.agentHeight <= 0.0f) return "agent height must be positive";
  if (!finite(s.agentMaxClimb) || s.agentMaxClimb < 0.0f) return "agent climb must not be negative";
  if (!finite(s.agentMaxSlope) || s.agentMaxSlope < 0.0f || s.agentMaxSlope >= 90.0f)
    return "agent slope must lie in [0, 90) degrees";
  if (s.agentRadius / s.cellSize >= 254.0f) return "agent radius is too large for the cell size";
  return {};
}

rcConfig MakeConfig(const NavMeshBuildSettings& s, const Bounds& bounds) {
  // A small epsilon keeps exact multiples (0.4 / 0.1) from rounding the wrong way.
  constexpr float kEpsilon = 1e-4f;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / s.cellHeight - kEpsilon)));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight + kEpsilon));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - kEpsilon));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = static_cast<int>(std::max(0.0f, s.minRegionArea) / (s.cellSize * s.cellSize));
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  // The grid is aligned to the world so that faces at multiples of the cell size (block faces) and
  // floors at multiples of the cell height lie in the middle of voxels, never on their boundaries:
  // Recast's clipping puts boundary faces into one voxel or the next by rounding. One spare voxel on
  // every side keeps the outermost faces inside the grid.
  const Vector3 lo = bounds.min(), hi = bounds.max();
  auto below = [](float v, float cell) { return (std::floor(v / cell) - 1.5f) * cell; };
  auto above = [](float v, float cell) { return (std::ceil(v / cell) + 1.5f) * cell; };
  cfg.bmin[0] = below(lo.x, cfg.cs), cfg.bmin[1] = below(lo.y, cfg.ch), cfg.bmin[2] = below(lo.z, cfg.cs);
  cfg.bmax[0] = above(hi.x, cfg.cs), cfg.bmax[1] = above(hi.y, cfg.ch), cfg.bmax[2] = above(hi.z, cfg.cs);
  return cfg;
}

// Recast reports a floor at the top of its voxel, half a cell height above a floor in its middle,
// and lifts the height detail by one more cell height. Both come back down here, so that floors at
// multiples of the cell height are exact and others are within half a cell height.
void LowerToSurface(rcPolyMeshDetail& detail, float cellHeight, float& meshMinY) {
  for (int i = 0; i < detail.nverts; ++i) detail.verts[i * 3 + 1] -= 1.5f * cellHeight;
  meshMinY -= 0.5f * cellHeight;
}

void MarkCutouts(rcContext& ctx, const std::vector<NavMeshCutout>& cutouts, float agentHeight,
                 rcCompactHeightfield& chf) {
  std::vector<float> verts;
  for (const NavMeshCutout& cutout : cutouts) {
    bool finite = std::isfinite(cutout.minY) && std::isfinite(cutout.maxY);
    for (const Vector3& p : cutout.footprint) finite = finite && std::isfinite(p.x) && std::isfinite(p.z);
    if (cutout.footprint.size() < 3 || !finite) continue;
    // Grown a hair so that voxels centred on its edges count as inside on every side alike.
    Vector3 middle;
    for (const Vector3& p : cutout.footprint) middle += p;
    middle /= static_cast<float>(cutout.footprint.size());
    verts.clear();
    for (const Vector3& p : cutout.footprint) {
      const Vector3 grown = p + Vector3(p.x - middle.x, 0.0f, p.z - middle.z).normalized() * 1e-3f;
      verts.insert(verts.end(), {grown.x, cutout.minY, grown.z});
    }
    // Floors from which a standing agent would reach into the volume lose their walkable area.
    rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(cutout.footprint.size()),
                         cutout.minY - agentHeight, cutout.maxY, RC_NULL_AREA, chf);
  }
}

Bounds PolygonBounds(const rcPolyMesh& mesh, const float* origin) {
  Vector3 lo = Vector3::positiveInfinity, hi = Vector3::negativeInfinity;
  for (int i = 0; i < mesh.nverts; ++i) {
    const unsigned short* v = &mesh.verts[i * 3];
    const Vector3 p(origin[0] + v[0] * mesh.cs, origin[1] + v[1] * mesh.ch, origin[2] + v[2] * mesh.cs);
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  Bounds b;
  b.SetMinMax(lo, hi);
  return b;
}

}  // namespace

NavMeshBuildResult BuildNavMeshData(const NavMeshGeometry& geometry,
                                    const std::vector<NavMeshCutout>& cutouts,
                                    const NavMeshBuildSettings& settings) {
  if (std::string problem = CheckSettings(settings); !problem.empty()) return Fail(problem);
  if (geometry.empty()) return Fail("no walkable geometry");

  for (const float v : geometry.vertices()) {
    if (!std::isfinite(v)) return Fail("the geometry has non-finite coordinates");
  }
  const Bounds bounds = geometry.bounds();

  BuildContext ctx;
  rcConfig cfg = MakeConfig(settings, bounds);
  // Sized in double first: a huge area would overflow Recast's int arithmetic.
  const double columns = (static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs;
  const double rows = (static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs;
  const double layers = (static_cast<double>(cfg.bmax[1]) - cfg.bmin[1]) / cfg.ch;
  if (columns > kMaxGridSide || rows > kMaxGridSide || columns * rows > kMaxGridColumns ||
      layers > RC_SPAN_MAX_HEIGHT) {
    return Fail(fmt::format("the area needs {:.0f} x {:.0f} x {:.0f} cells, too many for one mesh; "
                            "raise the cell size",
                            columns, layers, rows));
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  cfg.width = std::max(cfg.width, 1);
  cfg.height = std::max(cfg.height, 1);

  // Voxelise: walkable triangles mark the spans they create.
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail("out of memory for the heightfield");
  const int vertexCount = geometry.vertexCount();
  const int triangleCount = geometry.triangleCount();
  std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices().data(), vertexCount,
                          geometry.triangles().data(), triangleCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, geometry.vertices().data(), vertexCount, geometry.triangles().data(),
                            areas.data(), triangleCount, *solid, cfg.walkableClimb))
    return Fail("rasterising the geometry failed");

  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactHeightfieldDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return Fail("building the compact heightfield failed");
  solid.reset();

  // Cut-outs go before the erosion so that agents keep their radius from them too.
  MarkCutouts(ctx, cutouts, settings.agentHeight, *chf);
  if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
    return Fail("shrinking the walkable area failed");
  if (!rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return Fail("partitioning the walkable area failed");

  std::unique_ptr<rcContourSet, ContourSetDeleter> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return Fail("tracing the walkable outlines failed");
  if (contours->nconts == 0) return Fail("nothing walkable");

  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys))
    return Fail("building the polygons failed");
  if (polys->npolys == 0) return Fail("nothing walkable");
  std::unique_ptr<rcPolyMeshDetail, PolyMeshDetailDeleter> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail))
    return Fail("building the height detail failed");

  for (int i = 0; i < polys->npolys; ++i) {
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  LowerToSurface(*detail, cfg.ch, params.bmin[1]);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* tile = nullptr;
  int tileSize = 0;
  if (!dtCreateNavMeshData(&params, &tile, &tileSize)) return Fail("packing the mesh failed");
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
  if (!mesh) {
    dtFree(tile);
    return Fail("out of memory for the mesh");
  }
  // With DT_TILE_FREE_DATA the mesh frees the tile, but only once init succeeded.
  if (dtStatusFailed(mesh->init(tile, tileSize, DT_TILE_FREE_DATA))) {
    dtFree(tile);
    return Fail("loading the mesh failed");
  }

  NavMeshBuildResult result;
  result.data = std::make_unique<NavMeshData>(mesh.release(), settings, PolygonBounds(*polys, params.bmin), polys->npolys);
  return result;
}
