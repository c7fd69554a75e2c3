/*
 * Casts rays at boxes, spheres and plane polygons in a small world and checks what is hit, how far
 * away, in which order and with which normal. The tests place objects, query the world through
 * Physics::Raycast or RaycastAll, and compare the hits directly or through helpers that reduce
 * them to names and distances. Changes to poses, shapes, parents and enabled flags count in the
 * very next query, while a destroyed object stays hittable until the world is stepped. One test
 * also casts against a single collider without going through the world.
 */
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlanePolygonCollider.h"
#include "engine/physics/SphereCollider.h"
#include "support/VectorAssertions.h"
#include "support/WorldFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora::engine {
namespace {

using testing::Near;

// Starts at the origin and runs along +Z, so an unrotated unit box centred at z = 5 is expected at
// distance 4.5.
const Ray kForward{{0, 0, 0}, {0, 0, 1}};

// Gives the tests a way to place colliders in the fixture's world and to reduce ray cast results
// to values that are easy to compare.
class RaycastTest : public testing::WorldFixture {
protected:
  // An object at a position with one collider.
  template <class T, class... Args> T& Place(const char* name, glm::vec3 position, Args&&... args) {
    SceneObject& object = world->CreateObject(name);
    object.GetTransform().SetLocalPosition(position);
    // What follows the position goes to the collider's constructor: centre and size for a box,
    // centre and radius for a sphere, the outline for a polygon. A box placed without them is a
    // unit cube around its object.
    return object.AddComponent<T>(std::forward<Args>(args)...);
  }
  // "none" stands for a miss, so no object in these tests may carry that name.
  std::string Nearest(const Ray& ray, float maxDistance = kUnlimitedDistance) {
    const auto hit = Physics::Raycast(*world, ray, maxDistance);
    return hit ? hit->object->Name() : "none";
  }
  // Distance to the nearest hit, or -1 when nothing is hit.
  float Distance(const Ray& ray) {
    const auto hit = Physics::Raycast(*world, ray);
    return hit ? hit->distance : -1.0f;
  }
  // Keeps the order of RaycastAll, so comparing the lists checks the sorting as well as the set of
  // hits.
  std::vector<std::string> All(const Ray& ray, float maxDistance = kUnlimitedDistance) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : Physics::RaycastAll(*world, ray, maxDistance))
      names.push_back(hit.object->Name());
    return names;
  }
};

TEST_F(RaycastTest, NearestHitIsTheCloserColliderWhateverTheOrderTheyWereMade) {
  // The farther box is made first, so returning the first collider found would give the wrong
  // answer.
  Place<BoxCollider>("far", {0, 0, 10}, glm::vec3(0), glm::vec3(1));
  BoxCollider& near = Place<BoxCollider>("near", {0, 0, 5}, glm::vec3(0), glm::vec3(1));

  const auto hit = Physics::Raycast(*world, kForward);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &near);
  EXPECT_EQ(hit->object, &near.Object());
  // The box is 1 deep around z = 5, which puts its front face at 4.5 with the normal pointing back
  // at the ray.
  EXPECT_FLOAT_EQ(hit->distance, 4.5f);
  EXPECT_TRUE(Near(hit->point, glm::vec3(0, 0, 4.5f)));
  EXPECT_TRUE(Near(hit->normal, glm::vec3(0, 0, -1)));

  // A backdrop whose bounding sphere starts before the box's but whose surface lies behind it.
  Place<PlanePolygonCollider>("backdrop", {0, 0, 20},
                              std::vector<glm::vec2>{{-15, -15}, {15, -15}, {15, 15}, {-15, 15}})
      .GetTransform()
      .SetLocalEulerAngles({-90, 0, 0});
  // The backdrop's corners are 15 × √2 ≈ 21.2 from its centre at z = 20, so its bounding sphere
  // begins near z = -1.2, ahead of both boxes. Bounding spheres may therefore rule colliders out,
  // but their order must not decide which hit is nearest.
  EXPECT_EQ(Nearest(kForward), "near");
  EXPECT_EQ(All(kForward), (std::vector<std::string>{"near", "far", "backdrop"}));
}

TEST_F(RaycastTest, RaycastAllReturnsOneHitPerColliderNearestFirst) {
  Place<SphereCollider>("sphere", {0, 0, 9}, glm::vec3(0), 0.5f);
  Place<PlanePolygonCollider>("polygon", {0, 0, 3},
                              std::vector<glm::vec2>{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
      .GetTransform()
      .SetLocalEulerAngles({-90, 0, 0}); // stands up facing the ray
  Place<BoxCollider>("box", {0, 0, 6}, glm::vec3(0), glm::vec3(2));
  Place<BoxCollider>("aside", {5, 0, 6}, glm::vec3(0), glm::vec3(1));

  // The ray enters and leaves the box and the sphere, yet each collider may appear only once.
  // "aside" spans x 4.5..5.5 and is missed, which leaves three hits.
  const auto hits = Physics::RaycastAll(*world, kForward);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(All(kForward), (std::vector<std::string>{"polygon", "box", "sphere"}));
  EXPECT_NEAR(hits[0].distance, 3.0f, 1e-4f);
  // The box is 2 deep, so its front face is at 6 - 1 = 5. The sphere begins at 9 - 0.5 = 8.5.
  EXPECT_NEAR(hits[1].distance, 5.0f, 1e-4f);
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-4f);
}

TEST_F(RaycastTest, MaxDistanceLimitsNearestAndAllHits) {
  Place<BoxCollider>("box", {0, 0, 5}, glm::vec3(0), glm::vec3(1)); // face at 4.5
  Place<SphereCollider>("sphere", {0, 0, 10}, glm::vec3(0), 0.5f);  // surface at 9.5
  struct Case {
    float maxDistance;
    std::string nearest;
    std::size_t all;
  };
  // The limit is inclusive: 4.5 still reaches the box and 9.5 the sphere as well. A limit of zero
  // or less yields nothing.
  const Case cases[] = {{4.0f, "none", 0},   {4.5f, "box", 1},  {9.0f, "box", 1},  {9.5f, "box", 2},
                        {1000.0f, "box", 2}, {0.0f, "none", 0}, {-1.0f, "none", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxDistance);
    EXPECT_EQ(Nearest(kForward, c.maxDistance), c.nearest);
    EXPECT_EQ(All(kForward, c.maxDistance).size(), c.all);
  }
}

TEST_F(RaycastTest, OnlyEnabledCollidersOnObjectsActiveInTheHierarchyAreHit) {
  SceneObject& parent = world->CreateObject("parent");
  SceneObject& nearObject = world->CreateObject("near", &parent);
  nearObject.GetTransform().SetLocalPosition({0, 0, 5});
  BoxCollider& near = nearObject.AddComponent<BoxCollider>();
  Place<BoxCollider>("far", {0, 0, 10});
  // Baseline for the steps below: "near" hides "far" until something switches it off.
  ASSERT_EQ(Nearest(kForward), "near");

  near.SetEnabled(false);
  EXPECT_EQ(Nearest(kForward), "far");
  EXPECT_EQ(All(kForward), std::vector<std::string>{"far"});
  near.SetEnabled(true);
  EXPECT_EQ(Nearest(kForward), "near");

  // Only the parent is switched off. The near object's own flag is untouched, so the query has to
  // take the ancestors into account.
  parent.SetActive(false);
  EXPECT_EQ(Nearest(kForward), "far");
  parent.SetActive(true);
  EXPECT_EQ(Nearest(kForward), "near");

  // A destroyed object is still there until the end of the frame, like every other lookup.
  world->Destroy(parent);
  EXPECT_EQ(Nearest(kForward), "near");
  // Stepping completes the destruction, and the child goes together with its parent.
  world->Step();
  EXPECT_EQ(Nearest(kForward), "far");
}

TEST_F(RaycastTest, HitsFollowObjectsAndShapesThatChangeBetweenQueries) {
  SceneObject& parent = world->CreateObject("parent");
  SceneObject& child = world->CreateObject("child", &parent);
  child.GetTransform().SetLocalPosition({0, 0, 5});
  BoxCollider& box = child.AddComponent<BoxCollider>();
  ASSERT_FLOAT_EQ(Distance(kForward), 4.5f);

  child.GetTransform().SetLocalPosition({3, 0, 5});
  // The box now spans x 2.5..3.5, so the ray along x = 0 misses it while one along x = 3 hits.
  EXPECT_FALSE(Physics::Raycast(*world, kForward));
  EXPECT_TRUE(Physics::Raycast(*world, Ray{{3, 0, 0}, {0, 0, 1}}));

  parent.GetTransform().SetLocalPosition({-3, 0, 2}); // the child's world position is now (0, 0, 7)
  EXPECT_FLOAT_EQ(Distance(kForward), 6.5f);

  // The box's world centre stays at z = 7. With a depth of 3 its front face is at 7 - 1.5 = 5.5,
  // and moving its centre by 1 below pushes that face to 6.5.
  box.SetSize({1, 1, 3});
  EXPECT_FLOAT_EQ(Distance(kForward), 5.5f);
  box.SetCenter({0, 0, 1});
  EXPECT_FLOAT_EQ(Distance(kForward), 6.5f);

  SceneObject& other = world->CreateObject("other");
  other.GetTransform().SetLocalPosition({0, 0, 3});
  other.AddComponent<SphereCollider>().SetRadius(0.25f);
  // The sphere's surface at 3 - 0.25 = 2.75 is now in front of the box.
  EXPECT_FLOAT_EQ(Distance(kForward), 2.75f);
  // Re-parented without keeping its pose: local (3, 0, 5) under (0, 0, 3), so the box spans z 7.5..10.5 at
  // x 3.
  child.SetParent(&other, false);
  // With the sphere off, a miss along x = 0 proves that the box has left the axis. Disabling the
  // collider does not switch off its object, so the child below it can still be hit.
  other.GetComponent<SphereCollider>()->SetEnabled(false);
  EXPECT_EQ(Distance(kForward), -1.0f);
  EXPECT_FLOAT_EQ(Distance(Ray{{3, 0, 0}, {0, 0, 1}}), 7.5f);
}

TEST_F(RaycastTest, ScaledAndRotatedBoxIsHitWhereItsWorldShapeIs) {
  // A unit box stretched to 4 along its local X, then turned 90° so that X runs along world -Z:
  // it spans z 8..12 and x -0.5..0.5.
  BoxCollider& box = Place<BoxCollider>("box", {0, 0, 10});
  box.GetTransform().SetLocalScale({4, 1, 1});
  box.GetTransform().SetLocalEulerAngles({0, 90, 0});
  // An empty distance means the ray must miss, and the normal of such a row is not looked at.
  struct Case {
    Ray ray;
    std::optional<float> distance;
    glm::vec3 normal;
  };
  // The rows probe just inside and just outside the turned box. At x = 0.45 the ray hits and at
  // 0.55 it misses; from the side, z = 11.5 hits and 12.5 passes the end. The ray with direction
  // (0, -2, 0) falls from y = 5 to the top at 0.5, a distance of 4.5 whatever the length of its
  // direction.
  const Case cases[] = {
      {kForward, 8.0f, {0, 0, -1}},
      {{{0.45f, 0, 0}, {0, 0, 1}}, 8.0f, {0, 0, -1}},
      {{{0.55f, 0, 0}, {0, 0, 1}}, std::nullopt, {}},
      {{{-5, 0, 11.5f}, {1, 0, 0}}, 4.5f, {-1, 0, 0}},
      {{{-5, 0, 12.5f}, {1, 0, 0}}, std::nullopt, {}},
      {{{0, 5, 9}, {0, -2, 0}}, 4.5f, {0, 1, 0}}, // a long direction still measures world distance
      {{{0, 0, 20}, {0, 0, -1}}, 8.0f, {0, 0, 1}},
      {{{0, 0, 20}, {0, 0, 1}}, std::nullopt, {}}, // pointing away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.ray.origin.x) + "," + ::testing::PrintToString(c.ray.origin.z));
    const auto hit = Physics::Raycast(*world, c.ray);
    // Must be an ASSERT, because the lines below dereference both optionals once a hit is present.
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (!hit)
      continue;
    EXPECT_NEAR(hit->distance, *c.distance, 1e-4f);
    EXPECT_TRUE(Near(hit->normal, c.normal));
    // The direction is normalized because distances are in world units. For the direction of
    // length 2 the point would otherwise be 9 units away instead of 4.5.
    EXPECT_TRUE(Near(hit->point, c.ray.origin + glm::normalize(c.ray.direction) * *c.distance));
  }
}

TEST_F(RaycastTest, SphereRadiusScalesWithTheLargestLossyScaleAndStaysASphere) {
  SceneObject& parent = world->CreateObject("parent");
  parent.GetTransform().SetLocalScale({1, 3, 1});
  SceneObject& ball = world->CreateObject("ball", &parent);
  ball.GetTransform().SetLocalPosition({0, 0, 10});
  ball.GetTransform().SetLocalScale({1, 1, 0.5f}); // lossy (1, 3, 0.5): radius 0.5 × 3 = 1.5
  ball.AddComponent<SphereCollider>(glm::vec3(0), 0.5f);

  // The surface lies at 10 - 1.5 = 8.5. If the ball's own z scale of 0.5 counted separately, it
  // would lie at 9.75.
  EXPECT_NEAR(Physics::Raycast(*world, kForward)->distance, 8.5f, 1e-4f);
  // 1.4 to the side is outside a 0.5-wide ellipsoid but inside the 1.5 sphere.
  EXPECT_TRUE(Physics::Raycast(*world, Ray{{1.4f, 0, 0}, {0, 0, 1}}));
  // The side ray at 1.6 passes just outside the radius of 1.5.
  EXPECT_FALSE(Physics::Raycast(*world, Ray{{1.6f, 0, 0}, {0, 0, 1}}));
}

TEST_F(RaycastTest, RayStartingInsideASolidDoesNotHitItButHitsWhatLiesBeyond) {
  Place<BoxCollider>("box", {0, 0, 0}, glm::vec3(0), glm::vec3(2));
  Place<SphereCollider>("ball", {0, 0, 0}, glm::vec3(0), 3.0f);
  Place<BoxCollider>("wall", {0, 0, 10}, glm::vec3(0), glm::vec3(1));
  // The ray starts at the centre of both the box and the ball. Leaving a solid does not count as a
  // hit, so only the wall remains.
  EXPECT_EQ(All(kForward), std::vector<std::string>{"wall"});
  // From z = -5 both solids are entered from outside: the ball at distance 2, the box at 4 and the
  // wall at 14.5.
  EXPECT_EQ(All(Ray{{0, 0, -5}, {0, 0, 1}}), (std::vector<std::string>{"ball", "box", "wall"}));
}

TEST_F(RaycastTest, PolygonIsHitOnlyInsideItsOutlineIncludingConcaveNotches) {
  // An L in the ground plane: the square (1..4) × (1..4) is its notch.
  Place<PlanePolygonCollider>("floor", {0, 0, 0},
                              std::vector<glm::vec2>{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
  // The outline's two coordinates are local x and z, so a point of the table stands directly above
  // or below the same point of the floor.
  struct Case {
    glm::vec2 xz;
    bool inside;
  };
  // The two notch points catch different shortcuts: (3, 3) lies inside the bounding rectangle, and
  // (1.5, 1.5) even inside the convex hull of the L, but neither is on the floor.
  const Case cases[] = {{{0.5f, 0.5f}, true},   {{3.5f, 0.5f}, true},  {{0.5f, 3.5f}, true},
                        {{3.0f, 3.0f}, false},  {{1.5f, 1.5f}, false}, {{4.5f, 0.5f}, false},
                        {{-0.5f, 0.5f}, false}, {{0.5f, 4.5f}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.xz.x) + "," + ::testing::PrintToString(c.xz.y));
    const auto down = Physics::Raycast(*world, Ray{{c.xz.x, 5, c.xz.y}, {0, -1, 0}});
    ASSERT_EQ(down.has_value(), c.inside);
    if (!down)
      continue;
    EXPECT_NEAR(down->distance, 5.0f, 1e-5f);
    EXPECT_TRUE(Near(down->normal, glm::vec3(0, 1, 0)));
    // From below it is hit too, the normal facing the ray.
    const auto up = Physics::Raycast(*world, Ray{{c.xz.x, -2, c.xz.y}, {0, 1, 0}});
    // Reached only for points inside the outline, where the polygon must be hit from both sides.
    ASSERT_TRUE(up);
    EXPECT_TRUE(Near(up->normal, glm::vec3(0, -1, 0)));
  }
  EXPECT_FALSE(Physics::Raycast(*world, Ray{{0.5f, 0, -3}, {0, 0, 1}})); // in the plane, parallel to it
}

TEST_F(RaycastTest, PolygonOfAPlaneObjectFollowsItsPose) {
  // A wall plane: its local up turned to face -Z, standing 3 m ahead; outline ±1 around its centre.
  PlanePolygonCollider& wall = Place<PlanePolygonCollider>(
      "wall", {0, 1, 3}, std::vector<glm::vec2>{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
  // The turn of -90° about X makes the outline's second coordinate run along world y. With the
  // centre at (0, 1, 3) the wall covers x -1..1 and y 0..2.
  wall.GetTransform().SetLocalEulerAngles({-90, 0, 0});
  const auto hit = Physics::Raycast(*world, Ray{{0.5f, 1.5f, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3.0f, 1e-5f);
  EXPECT_TRUE(Near(hit->normal, glm::vec3(0, 0, -1)));
  // y = 2.5 is above the wall's top edge at 2.
  EXPECT_FALSE(Physics::Raycast(*world, Ray{{0, 2.5f, 0}, {0, 0, 1}}));
  // The triangle reverses both answers. World (0.9, 1.9) is outline point (0.9, 0.9), where the
  // triangle is only about 0.37 wide to each side, so it is now outside. World (0, 2.5) is (0,
  // 1.5), below the new tip at 2.
  wall.SetPoints({{-1, -1}, {1, -1}, {0, 2}}); // a triangle now
  EXPECT_FALSE(Physics::Raycast(*world, Ray{{0.9f, 1.9f, 0}, {0, 0, 1}}));
  EXPECT_TRUE(Physics::Raycast(*world, Ray{{0, 2.5f, 0}, {0, 0, 1}}));
  wall.SetPoints({{0, 0}, {1, 1}}); // not an outline: never hit
  // The ray aims at outline point (0.2, 0.2), right on the segment between the two points, and
  // must still miss.
  EXPECT_FALSE(Physics::Raycast(*world, Ray{{0.2f, 1.2f, 0}, {0, 0, 1}}));
}

TEST_F(RaycastTest, FilterDegenerateRaysAndSingleColliderCasts) {
  BoxCollider& near = Place<BoxCollider>("near", {0, 0, 5});
  BoxCollider& far = Place<BoxCollider>("far", {0, 0, 10});
  // The filter returns true for the colliders that may be hit, so the nearer box is passed over as
  // if it were absent.
  const ColliderFilter notNear = [&](const Collider& c) { return &c != &near; };
  EXPECT_EQ(Physics::Raycast(*world, kForward, kUnlimitedDistance, notNear)->collider, &far);
  EXPECT_EQ(Physics::RaycastAll(*world, kForward, kUnlimitedDistance, notNear).size(), 1u);

  // A direction of zero length points nowhere and cannot be normalized, so the expected answer is
  // no hit.
  EXPECT_FALSE(Physics::Raycast(*world, Ray{{0, 0, 0}, {0, 0, 0}}));
  EXPECT_TRUE(Physics::RaycastAll(*world, Ray{{0, 0, 0}, {0, 0, 0}}).empty());

  // One collider on its own, enabled or not.
  far.SetEnabled(false);
  // A world query would skip the disabled box. Asking the collider itself still finds its face at
  // 10 - 0.5 = 9.5, though the distance limit applies here too, as the limit of 9 shows.
  const auto own = far.Raycast(kForward);
  ASSERT_TRUE(own);
  EXPECT_FLOAT_EQ(own->distance, 9.5f);
  EXPECT_EQ(own->collider, &far);
  EXPECT_FALSE(far.Raycast(kForward, 9.0f));

  // A zero scale flattens a box into nothing to hit.
  near.GetTransform().SetLocalScale({0, 0, 0});
  // "far" is still disabled, so "near" is the only collider that could have answered the world
  // query.
  EXPECT_FALSE(Physics::Raycast(*world, kForward));
  EXPECT_FALSE(near.Raycast(kForward));
}

} // namespace
} // namespace velmora::engine
