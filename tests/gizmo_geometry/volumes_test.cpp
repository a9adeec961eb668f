/*
 * Checks the box and sphere types and the box functions: corner order, validity, growing,
 * containment, ray casts, face queries and overlap. Most expectations are small hand-worked cases,
 * many of them placed exactly on a boundary to fix whether touching counts. Box overlap is also
 * compared with a separate separating-axis calculation on random boxes, built from the corner
 * points that the first test pins down. A maintainer who changes the corner order or the handling
 * of invalid boxes has to change these expectations with it.
 */
#include <gtest/gtest.h>

#include <random>

#include "gizmo/geometry/maths/aabb.h"
#include "gizmo/geometry/maths/box_math.h"
#include "gizmo/geometry/maths/obb.h"
#include "gizmo/geometry/maths/sphere.h"
#include "test_util.h"

using namespace tv;
using tv::test::Near;

TEST(BoxCorners, FrontFaceThenBackFaceEachClockwiseFromOutside) {
  // A turned, non-cubic box: the order must follow the box's own axes.
  Quaternion rot = Quat::Euler(20, 35, -10);
  // Three different sizes, so that a mix-up of two axes changes the expected corner.
  Vector3 c(1, 2, 3), size(2, 4, 6);
  auto pts = OBB(c, size, rot).GetCornerPoints();
  ASSERT_EQ(pts.size(), 8u);
  // The box's axes in world space. Dotting a corner's offset from the centre with them undoes the
  // rotation and gives its local coordinates.
  Vector3 R = rot * Vector3(1, 0, 0), U = rot * Vector3(0, 1, 0), F = rot * Vector3(0, 0, 1);
  // Local signs (right, up, look) of every corner.
  const int sign[8][3] = {{-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1},
                          {1, 1, 1},   {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}};
  for (int i = 0; i < 8; ++i) {
    Vector3 local(glm::dot(pts[i] - c, R), glm::dot(pts[i] - c, U), glm::dot(pts[i] - c, F));
    EXPECT_TRUE(Near(local, Vector3(sign[i][0], sign[i][1], sign[i][2]) * size * 0.5f)) << "corner " << i;
  }
  // Both faces use the same order as seen from outside them, so the winding
  // normal cross(p1 - p0, p3 - p0) points out of the box on each.
  for (int face = 0; face < 2; ++face) {
    // Corners 0 to 3 form the front face and 4 to 7 the back face, so a face starts at face * 4.
    const Vector3* q = &pts[face * 4];
    Vector3 outward = face == 0 ? -F : F;
    // On the front face p1 - p0 points along +R and p3 - p0 along -U; cross(R, -U) is -F, which
    // leads out of the box.
    Vector3 n = glm::cross(q[1] - q[0], q[3] - q[0]);
    EXPECT_GT(glm::dot(n, outward), 0.0f) << "face " << face;
    EXPECT_GT(glm::dot(q[0] - q[3], U), 0.0f);  // top before bottom
  }
  auto aabbPts = AABB(c, size).GetCenterAndCornerPoints();
  // The eight corners keep their indices and the centre comes last, at index 8, although the
  // method's name puts it first.
  ASSERT_EQ(aabbPts.size(), 9u);
  EXPECT_TRUE(Near(aabbPts[0], c + Vector3(-1, 2, -3)));
  EXPECT_TRUE(Near(aabbPts[4], c + Vector3(1, 2, 3)));
  EXPECT_TRUE(Near(aabbPts[8], c));
}

TEST(AABB, InvalidBoxAndEncapsulation) {
  AABB inv = AABB::GetInvalid();
  EXPECT_FALSE(inv.IsValid());
  // An invalid box reports a zero size, and the setters below must not make it valid by the back
  // door.
  EXPECT_EQ(inv.Size(), Vector3(0.0f));
  inv.SetMin({-5, -5, -5});
  inv.SetMax({5, 5, 5});
  EXPECT_EQ(inv.Size(), Vector3(0.0f));  // ignored while invalid

  AABB grown = AABB::GetInvalid();
  // The invalid box still holds a zero-size box at the origin, so growing it by (3, 0, 0) gives 0
  // to 3 on X instead of a single point at 3.
  grown.Encapsulate(Vector3(3, 0, 0));  // grows from the origin
  EXPECT_TRUE(grown.IsValid());
  EXPECT_TRUE(Near(grown.Min(), {0, 0, 0}));
  EXPECT_TRUE(Near(grown.Max(), {3, 0, 0}));

  AABB fromInvalid = AABB::GetInvalid();
  // The added box spans 9 to 11; the origin joins it, so the result runs from 0 to 11.
  fromInvalid.Encapsulate(AABB({10, 10, 10}, {2, 2, 2}));
  EXPECT_TRUE(fromInvalid.IsValid());
  EXPECT_TRUE(Near(fromInvalid.Min(), {0, 0, 0}));
  EXPECT_TRUE(Near(fromInvalid.Max(), {11, 11, 11}));

  // Seeding with the first valid box is the calling pattern.
  AABB seeded({10, 10, 10}, {2, 2, 2});
  seeded.Encapsulate(AABB::GetInvalid());  // the other's flag is not read: origin joins
  EXPECT_TRUE(Near(seeded.Min(), {0, 0, 0}));

  EXPECT_FALSE(AABB(std::vector<Vector3>{}).IsValid());
  // 2D points lie at z = 0, which gives a valid box of zero depth.
  AABB flat(std::vector<Vector2>{{1, 2}, {3, -2}});
  EXPECT_TRUE(flat.IsValid());
  EXPECT_TRUE(Near(flat.Center(), {2, 0, 0}));
  EXPECT_TRUE(Near(flat.Size(), {2, 4, 0}));
}

TEST(AABB, CornerSettersInflateTransformContain) {
  AABB box({0, 0, 0}, {2, 2, 2});
  // The setter moves one corner and keeps the other. X = 5 would pass the maximum of 1, so it is
  // clamped to 1 and the width becomes 0, not negative.
  box.SetMin({5, -3, 0});
  EXPECT_TRUE(Near(box.Min(), {1, -3, 0}));
  EXPECT_TRUE(Near(box.Max(), {1, 1, 1}));
  EXPECT_TRUE(Near(box.Center(), {1, -1, 0.5f}));
  EXPECT_TRUE(Near(box.Size(), {0, 4, 1}));

  AABB b2({1, 1, 1}, {2, 2, 2});
  // The amount is added to the whole size, not to both sides: 2 becomes 3, and the centre stays.
  b2.Inflate(1.0f);
  EXPECT_TRUE(Near(b2.Size(), {3, 3, 3}));
  EXPECT_TRUE(Near(b2.Center(), {1, 1, 1}));

  AABB t({1, 0, 0}, {2, 4, 6});
  // Scale comes first, then rotation, then translation: the centre (1, 0, 0) is mirrored to (-1,
  // 0, 0), turned to (0, 0, 1) and lifted to (0, 10, 1). The quarter turn swaps the X and Z sizes,
  // and the mirror leaves them positive.
  t.Transform(Mat4::TRS({0, 10, 0}, Quat::AngleAxis(90, {0, 1, 0}), {-1, 1, 1}));  // mirrored too
  EXPECT_TRUE(Near(t.Center(), {0, 10, 1}));
  EXPECT_TRUE(Near(t.Size(), {6, 4, 2}));

  AABB unit({0, 0, 0}, {1, 1, 1});
  // The border belongs to the box: a half size of 0.5 includes 0.5 but not 0.5001.
  EXPECT_TRUE(unit.ContainsPoint({0.5f, 0, -0.5f}));
  EXPECT_FALSE(unit.ContainsPoint({0.5001f, 0, 0}));
  EXPECT_TRUE(Near(Vector3(unit.GetUnitBoxTransform()[0]), {1, 0, 0}));
  EXPECT_TRUE(Near(unit.ToBounds().extents, {0.5f, 0.5f, 0.5f}));
}

TEST(OBB, ConstructorsValidityAndUnitTransform) {
  // Validity is not carried over: an invalid AABB becomes a valid OBB of zero size, so callers
  // have to test the AABB before converting it.
  OBB fromInvalid(AABB::GetInvalid());
  EXPECT_TRUE(fromInvalid.IsValid());
  EXPECT_EQ(fromInvalid.Size(), Vector3(0.0f));
  EXPECT_TRUE(test::SameRotation(fromInvalid.Rotation(), Quat::Identity()));

  OBB inv = OBB::GetInvalid();
  EXPECT_FALSE(inv.IsValid());
  EXPECT_EQ(inv.GetUnitBoxTransform(), Mat4::Identity());

  // A mirrored world scale never gives a negative size.
  Matrix4x4 world = Mat4::TRS({5, 0, 0}, Quat::Identity(), {-2, 1, 3});
  // The centre is 1 * -2 + 5 = 3. The size is scaled by the absolute values: 1 * 2, 2 * 1 and 3 *
  // 3.
  OBB placed(AABB({1, 0, 0}, {1, 2, 3}), world, Quat::Identity(), Vector3(-2, 1, 3));
  EXPECT_TRUE(Near(placed.Center(), {3, 0, 0}));
  EXPECT_TRUE(Near(placed.Size(), {2, 2, 9}));
}

TEST(OBB, FaceNormalEncapsulateClosestPointOverlap) {
  OBB unit(Vector3(0.0f), Vector3(1.0f), Quat::Identity());
  EXPECT_TRUE(Near(unit.GetPointFaceNormal({0, 0.5f, 0}), {0, 1, 0}));
  EXPECT_TRUE(Near(unit.GetPointFaceNormal({0, -0.5f, 0}), {0, -1, 0}));

  OBB turned({0, 0, 0}, {2, 2, 2}, Quat::AngleAxis(45, {0, 1, 0}));
  // Growing keeps the box's own rotation and extends it along its own axes until the other box's
  // corners fit. The 1e-4 in the check below absorbs rounding.
  turned.Encapsulate(OBB({5, 0, 0}, {1, 1, 1}, Quat::Identity()));
  for (const auto& p : OBB({5, 0, 0}, {1, 1, 1}, Quat::Identity()).GetCornerPoints())
    EXPECT_TRUE(BoxMath::ContainsPoint(p, turned.Center(), turned.Size() + Vector3(1e-4f), turned.Rotation()));
  EXPECT_TRUE(test::SameRotation(turned.Rotation(), Quat::AngleAxis(45, {0, 1, 0})));

  // The point is clamped per axis to the half size of 0.5; Y is already inside and stays.
  EXPECT_TRUE(Near(unit.GetClosestPoint({3, 0.2f, -4}), {0.5f, 0.2f, -0.5f}));
  EXPECT_TRUE(unit.IntersectsSphere(Sphere({1.0f, 0, 0}, 0.5f)));   // touches
  EXPECT_FALSE(unit.IntersectsSphere(Sphere({1.01f, 0, 0}, 0.5f)));
  // Touching faces count as overlap, while a gap of 0.0002 already separates the boxes.
  EXPECT_TRUE(unit.IntersectsOBB(OBB({1.0f, 0, 0}, Vector3(1.0f), Quat::Identity())));
  EXPECT_FALSE(unit.IntersectsOBB(OBB({1.0002f, 0, 0}, Vector3(1.0f), Quat::Identity())));
}

TEST(Sphere, RadiusContainmentAndEncapsulation) {
  // A negative radius is raised to 0.
  EXPECT_EQ(Sphere({0, 0, 0}, -2).Radius(), 0.0f);
  Sphere s({0, 0, 0}, 1);
  EXPECT_TRUE(s.ContainsPoint({0, 1, 0}));
  EXPECT_FALSE(s.ContainsPoint({0, 1.001f, 0}));
  // The sphere passes through the box's corners, so its radius is half the diagonal: sqrt(1 + 1 +
  // 1).
  EXPECT_NEAR(Sphere(AABB({0, 0, 0}, {2, 2, 2})).Radius(), std::sqrt(3.0f), 1e-6f);
  Sphere cloud(std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}});
  EXPECT_TRUE(Near(cloud.Center(), {1, 0, 0}));
  EXPECT_NEAR(cloud.Radius(), 1.0f, 1e-6f);

  // The order is left, top, right, bottom, relative to the two axes passed in.
  auto ext = s.GetRightUpExtents({1, 0, 0}, {0, 1, 0});
  ASSERT_EQ(ext.size(), 4u);
  EXPECT_TRUE(Near(ext[0], {-1, 0, 0}));
  EXPECT_TRUE(Near(ext[1], {0, 1, 0}));
  EXPECT_TRUE(Near(ext[2], {1, 0, 0}));
  EXPECT_TRUE(Near(ext[3], {0, -1, 0}));

  struct Case { Sphere a, b; Vector3 center; float radius; };
  const Case cases[] = {
      {Sphere({0, 0, 0}, 1), Sphere({3, 0, 0}, 1), {1.5f, 0, 0}, 2.5f},      // apart
      {Sphere({0, 0, 0}, 5), Sphere({1, 0, 0}, 1), {0, 0, 0}, 5},            // this holds other
      {Sphere({0, 0, 0}, 1), Sphere({0.5f, 0, 0}, 5), {0.5f, 0, 0}, 5},      // other holds this
      {Sphere({0, 0, 0}, 1), Sphere({0, 0, 0}, 3), {0, 0, 0}, 3},            // concentric
  };
  for (const auto& c : cases) {
    // Encapsulate changes the sphere it is called on, hence the copy. For the spheres apart, the
    // span on X runs from -1 to 4: length 5, radius 2.5, centre 1.5. The concentric row has no
    // direction between the centres to normalise.
    Sphere m = c.a;
    m.Encapsulate(c.b);
    EXPECT_TRUE(Near(m.Center(), c.center));
    EXPECT_NEAR(m.Radius(), c.radius, 1e-5f);
  }
}

TEST(BoxMath, RaycastHitsFlatBoxesAndReportsExitFromInside) {
  float t = -1;
  // One zero dimension leaves a rectangle that can be hit. The cast below has two, which leaves a
  // line, and that is a miss with t reset to 0.
  EXPECT_TRUE(BoxMath::Raycast(Ray({0, 5, 0}, {0, -1, 0}), t, {0, 0, 0}, {2, 0, 2}, Quat::Identity()));
  EXPECT_NEAR(t, 5.0f, 1e-5f);
  EXPECT_FALSE(BoxMath::Raycast(Ray({0, 5, 0}, {0, -1, 0}), t, {0, 0, 0}, {0, 0, 2}, Quat::Identity()));
  EXPECT_EQ(t, 0.0f);

  // From outside: the entry; from inside: the exit ahead; behind: no hit.
  EXPECT_TRUE(BoxMath::Raycast(Ray({0, 0, -5}, {0, 0, 1}), t, {0, 0, 0}, {2, 2, 2}, Quat::Identity()));
  EXPECT_NEAR(t, 4.0f, 1e-5f);
  EXPECT_TRUE(BoxMath::Raycast(Ray({0, 0, 0.5f}, {0, 0, 1}), t, {0, 0, 0}, {2, 2, 2}, Quat::Identity()));
  EXPECT_NEAR(t, 0.5f, 1e-5f);
  EXPECT_FALSE(BoxMath::Raycast(Ray({0, 0, 5}, {0, 0, 1}), t, {0, 0, 0}, {2, 2, 2}, Quat::Identity()));

  // Turned box, tolerance grows it.
  Quaternion r = Quat::AngleAxis(45, {0, 1, 0});
  EXPECT_TRUE(BoxMath::Raycast(Ray({0, 0, -5}, {0, 0, 1}), t, {0, 0, 0}, {2, 2, 2}, r));
  // Turned by 45 degrees, the box shows a vertical edge to the ray, half a diagonal, sqrt(2), in
  // front of the centre.
  EXPECT_NEAR(t, 5.0f - std::sqrt(2.0f), 1e-4f);
  BoxEpsilon eps;
  eps.SetHeightEps(1.0f);
  EXPECT_FALSE(BoxMath::Raycast(Ray({0, 1.3f, -5}, {0, 0, 1}), {0, 0, 0}, {2, 2, 2}, Quat::Identity()));
  EXPECT_TRUE(BoxMath::Raycast(Ray({0, 1.3f, -5}, {0, 0, 1}), {0, 0, 0}, {2, 2, 2}, Quat::Identity(), eps));
}

TEST(BoxMath, FacesAndContainment) {
  // The six faces are equally far from the centre, at 0.5, so this fixes which one wins the tie.
  EXPECT_EQ(BoxMath::GetFaceClosestToPoint({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, Quat::Identity()).Face, BoxFace::Front);
  auto towardViewer = BoxMath::GetFaceClosestToPoint({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, Quat::Identity(), {0, 0, 1});
  EXPECT_EQ(towardViewer.Face, BoxFace::Front);
  // With a zero direction no face is chosen; the result is recognisable by its zero plane normal.
  auto none = BoxMath::GetFaceClosestToPoint({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, Quat::Identity(), {0, 0, 0});
  EXPECT_EQ(none.Plane.normal, Vector3(0.0f));
  // Distance to the faces' infinite planes.
  EXPECT_EQ(BoxMath::GetFaceClosestToPoint({0, 2, 0}, {0, 0, 0}, {1, 1, 1}, Quat::Identity()).Face, BoxFace::Front);
  // Top is 0.1 away, the back 0.4 and the front 0.6. The row above shows the effect of infinite
  // planes: (0, 2, 0) is 1.5 from the top's plane but 0.5 from the front's.
  EXPECT_EQ(BoxMath::GetFaceClosestToPoint({0, 0.6f, 0.1f}, {0, 0, 0}, {1, 1, 1}, Quat::Identity()).Face, BoxFace::Top);

  // With zero depth the left face shrinks to its height, so Area holds the length 3 instead of a
  // product.
  auto line = BoxMath::GetBoxFaceAreaDesc({2, 3, 0}, BoxFace::Left);
  EXPECT_EQ(line.AreaType, BoxFaceAreaType::Line);
  EXPECT_EQ(line.Area, 3.0f);
  auto quad = BoxMath::GetBoxFaceAreaDesc({2, 3, 0}, BoxFace::Front);
  EXPECT_EQ(quad.AreaType, BoxFaceAreaType::Quad);
  EXPECT_EQ(quad.Area, 6.0f);
  // A value outside the enum gives -1, which must not be used as an index.
  EXPECT_EQ(BoxMath::GetFaceAxisIndex(static_cast<BoxFace>(9)), -1);
  EXPECT_TRUE(Near(BoxMath::CalcBoxFaceCenter({0, 0, 0}, {2, 4, 6}, Quat::Identity(), BoxFace::Front), {0, 0, -3}));
  EXPECT_EQ(BoxMath::GetMostAlignedFace({0, 0, 0}, {1, 1, 1}, Quat::Identity(), {0.1f, -1, 0}), BoxFace::Bottom);

  BoxEpsilon eps;
  eps.SetSizeEps({0.2f, 0, 0});
  EXPECT_TRUE(BoxMath::ContainsPoint({1.05f, 0, 0}, {0, 0, 0}, {2, 2, 2}, Quat::Identity(), eps));
  EXPECT_FALSE(BoxMath::ContainsPoint({1.05f, 0, 0}, {0, 0, 0}, {2, 2, 2}, Quat::Identity()));
}

// Against a separating-axis test of its own that projects the corners on
// all 15 axes: random turned boxes, the near-touching ones left out.
TEST(BoxMath, BoxOverlapMatchesCornerProjections) {
  // A fixed seed makes a failing case repeatable with the same standard library and build.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1, 1), sz(0.2f, 2.0f);
  // Returns the largest gap between the two boxes' projections over the tested axes. Convex boxes
  // are apart as soon as one axis shows a gap, so the maximum decides; for overlapping boxes it is
  // negative.
  auto margin = [](const OBB& a, const OBB& b) {
    std::vector<Vector3> axes;
    Vector3 A[3] = {a.Rotation() * Vector3(1, 0, 0), a.Rotation() * Vector3(0, 1, 0), a.Rotation() * Vector3(0, 0, 1)};
    Vector3 B[3] = {b.Rotation() * Vector3(1, 0, 0), b.Rotation() * Vector3(0, 1, 0), b.Rotation() * Vector3(0, 0, 1)};
    for (int i = 0; i < 3; ++i) axes.push_back(A[i]), axes.push_back(B[i]);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        Vector3 c = glm::cross(A[i], B[j]);
        // Nearly parallel edges give a cross product close to zero whose direction is mere
        // rounding noise. It can be skipped because the face axes cover that case.
        if (glm::length(c) > 1e-3f) axes.push_back(glm::normalize(c));
      }
    float best = -1e9f;  // largest gap between the projections
    for (const Vector3& ax : axes) {
      float amin = 1e9f, amax = -1e9f, bmin = 1e9f, bmax = -1e9f;
      for (const Vector3& p : a.GetCornerPoints()) amin = std::min(amin, glm::dot(p, ax)), amax = std::max(amax, glm::dot(p, ax));
      for (const Vector3& p : b.GetCornerPoints()) bmin = std::min(bmin, glm::dot(p, ax)), bmax = std::max(bmax, glm::dot(p, ax));
      // One of the two differences is the gap, depending on which box comes first along the axis:
      // [-1, 1] and [1.5, 3] give 1.5 - 1 = 0.5.
      best = std::max(best, std::max(bmin - amax, amin - bmax));
    }
    return best;  // > 0: separated
  };
  int overlaps = 0, separated = 0;
  for (int i = 0; i < 2000; ++i) {
    OBB a(Vector3(0.0f), {sz(rng), sz(rng), sz(rng)}, glm::normalize(Quaternion(u(rng), u(rng), u(rng), u(rng))));
    OBB b(Vector3(u(rng), u(rng), u(rng)) * 2.5f, {sz(rng), sz(rng), sz(rng)},
          glm::normalize(Quaternion(u(rng), u(rng), u(rng), u(rng))));
    float m = margin(a, b);
    // Within 0.01 of touching, rounding or a small tolerance could decide the answer, so such
    // pairs are not compared.
    if (std::fabs(m) < 0.01f) continue;
    bool want = m < 0;
    (want ? overlaps : separated)++;
    EXPECT_EQ(BoxMath::BoxIntersectsBox(a.Center(), a.Size(), a.Rotation(), b.Center(), b.Size(), b.Rotation()), want)
        << "case " << i << " margin " << m;
  }
  // Guards the sample itself: without enough pairs of both kinds, a function that returned one
  // fixed answer could pass.
  EXPECT_GT(overlaps, 100);
  EXPECT_GT(separated, 100);
}
