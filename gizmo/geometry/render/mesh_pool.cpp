/*
 * Builds the shared unit meshes on demand and hands out references to the pool's own slots. A
 * macro stamps out one getter per mesh, pairing a slot with the expression that creates it. The
 * helper behind the getters runs that expression when the slot is empty or its mesh is dead, and
 * otherwise returns what is stored.
 */
#include "gizmo/geometry/render/mesh_pool.h"

#include "gizmo/geometry/meshes/box_mesh.h"
#include "gizmo/geometry/meshes/circle_mesh.h"
#include "gizmo/geometry/meshes/cylinder_mesh.h"
#include "gizmo/geometry/meshes/line_mesh.h"
#include "gizmo/geometry/meshes/prism_mesh.h"
#include "gizmo/geometry/meshes/pyramid_mesh.h"
#include "gizmo/geometry/meshes/quad_mesh.h"
#include "gizmo/geometry/meshes/sphere_mesh.h"
#include "gizmo/geometry/meshes/torus_mesh.h"
#include "gizmo/geometry/meshes/triangle_mesh.h"

namespace tv {

namespace {

// At namespace scope so that the captureless lambdas below can name it.
const Color kWhite = Color::White();

// Takes a callable, not a finished mesh, so that a request which finds a live mesh builds nothing.
// The result refers to the slot itself: after a rebuild, a reference kept from earlier shows the
// new mesh, while a copied pointer still holds the old one.
template <typename Build>
const std::shared_ptr<Mesh>& Lazy(std::shared_ptr<Mesh>& slot, Build build) {
  // The null test must come first, since IsAlive is called through the pointer. A held mesh can
  // still have been destroyed, so a non-null slot alone is not enough.
  if (!slot || !slot->IsAlive()) slot = build();
  return slot;
}

}  // namespace

// The expression sits in a lambda without captures, so it can use constants and file-level names
// but no members. Its commas must stay inside parentheses, or the preprocessor would split it into
// extra arguments.
#define TV_POOL_MESH(Name, field, expr) \
  const std::shared_ptr<Mesh>& MeshPool::Name() { return Lazy(field, [] { return expr; }); }

TV_POOL_MESH(UnitQuadXY, _unitQuadXY, QuadMesh::CreateQuadXY(1, 1, kWhite))
TV_POOL_MESH(UnitQuadXZ, _unitQuadXZ, QuadMesh::CreateQuadXZ(1, 1, kWhite))
TV_POOL_MESH(UnitWireQuadXY, _unitWireQuadXY, QuadMesh::CreateWireQuadXY(Vector3(0.0f), Vector2(1, 1), kWhite))
TV_POOL_MESH(UnitBox, _unitBox, BoxMesh::CreateBox(1, 1, 1, kWhite))
TV_POOL_MESH(UnitWireBox, _unitWireBox, BoxMesh::CreateWireBox(1, 1, 1, kWhite))
TV_POOL_MESH(UnitPyramid, _unitPyramid, PyramidMesh::CreatePyramid(Vector3(0.0f), 1, 1, 1, kWhite))
TV_POOL_MESH(UnitWirePyramid, _unitWirePyramid, PyramidMesh::CreateWirePyramid(Vector3(0.0f), 1, 1, 1, kWhite))
TV_POOL_MESH(UnitTriangularPrism, _unitTriangularPrism,
             PrismMesh::CreateTriangularPrism(Vector3(0.0f), 1, 1, 1, 1, 1, kWhite))
TV_POOL_MESH(UnitWireTriangularPrism, _unitWireTriangularPrism,
             PrismMesh::CreateWireTriangularPrism(Vector3(0.0f), 1, 1, 1, 1, 1, kWhite))
TV_POOL_MESH(UnitCone, _unitCone, CylinderMesh::CreateCylinder(1, 0, 1, 30, 30, 1, 1, kWhite))
TV_POOL_MESH(UnitCylinder, _unitCylinder, CylinderMesh::CreateCylinder(1, 1, 1, 30, 30, 1, 1, kWhite))
TV_POOL_MESH(UnitSphere, _unitSphere, SphereMesh::CreateSphere(1, 30, 30, kWhite))
TV_POOL_MESH(UnitTorus, _unitTorus, TorusMesh::CreateTorus(Vector3(0.0f), 1, 1, 80, 80, kWhite))
TV_POOL_MESH(UnitCylindricalTorus, _unitCylindricalTorus,
             TorusMesh::CreateCylindricalTorus(Vector3(0.0f), 1, 1, 1, 80, kWhite))
TV_POOL_MESH(UnitCoordSystem, _unitCoordSystem, LineMesh::CreateCoordSystemAxesLines(1, kWhite))
TV_POOL_MESH(UnitSegmentX, _unitSegmentX, LineMesh::CreateLine(Vector3(0.0f), Vector3(1, 0, 0), kWhite))
TV_POOL_MESH(UnitCircleXY, _unitCircleXY, CircleMesh::CreateCircleXY(1, 200, kWhite))
TV_POOL_MESH(UnitWireCircleXY, _unitWireCircleXY, CircleMesh::CreateWireCircleXY(1, 200, kWhite))
TV_POOL_MESH(UnitRightAngledTriangleXY, _unitRightAngledTriangleXY,
             TriangleMesh::CreateRightAngledTriangleXY(Vector3(0.0f), 1, 1, kWhite))
TV_POOL_MESH(UnitWireRightAngledTriangleXY, _unitWireRightAngledTriangleXY,
             TriangleMesh::CreateWireRightAngledTriangleXY(Vector3(0.0f), 1, 1, kWhite))
TV_POOL_MESH(UnitEqTriangleXY, _unitEqTriangleXY, TriangleMesh::CreateEqXY(Vector3(0.0f), 1, kWhite))
TV_POOL_MESH(UnitWireEqTriangleXY, _unitWireEqTriangleXY, TriangleMesh::CreateWireEqXY(Vector3(0.0f), 1, kWhite))

#undef TV_POOL_MESH

}  // namespace tv
