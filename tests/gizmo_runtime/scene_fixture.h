#pragma once
// The kit's fixture with the scene index, and makers of drawn cubes and
// sprites (their renderers count as seen by a camera).
#include <memory>
#include <string>

#include "gizmo/geometry/meshes/box_mesh.h"
#include "gizmo/runtime/scene/gx_scene.h"
#include "kit_fixture.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace tv::test {

struct SceneFixture : KitFixture {
  GxScene* index = nullptr;

  void SetUp() override {
    KitFixture::SetUp();
    index = scene.CreateObject("GxScene", kit->Owner()->GetTransform())->AddComponent<GxScene>();
  }

  // A drawn box mesh of the size at the position.
  SceneObject* Cube(const std::string& name, const Vector3& position, const Vector3& size = Vector3(1.0f),
                    Transform* parent = nullptr) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<MeshFilter>()->SetSharedMesh(BoxMesh::CreateBox(size.x, size.y, size.z, Color::White()));
    o->AddComponent<MeshRenderer>()->SetVisibleFlag(true);
    o->GetTransform()->SetPosition(position);
    return o;
  }
  // A drawn sprite of width x height units facing -Z.
  SceneObject* SpriteObject(const std::string& name, const Vector3& position, float width, float height) {
    SceneObject* o = scene.CreateObject(name);
    auto tex = std::make_shared<Texture2D>(static_cast<int>(width * 100), static_cast<int>(height * 100));
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::Create(tex, Rect(0, 0, width * 100, height * 100)));
    r->SetVisibleFlag(true);
    o->GetTransform()->SetPosition(position);
    return o;
  }
};

}  // namespace tv::test
