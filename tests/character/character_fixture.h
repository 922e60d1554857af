/*
 * Gives each character test a fresh engine, loaded tables and a RoleBody under a 1080 x 1920
 * canvas. SetUp builds the scene; a test then dresses the model through body_ and calls Settle,
 * which steps frames until no picture is pending, before it looks at layers, masks or worn items.
 * The picture loader is a global hook, which DeferredPictures replaces for its own lifetime, and
 * the tables are reached through Global rather than through the fixture.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/game_data_tool.h"
#include "data/table_loader.h"
#include "data/wardrobe_tables.h"
#include "dressup/role_body.h"
#include "dressup/role_body_data.h"
#include "dressup/role_body_pictures.h"
#include "platform/core/capture.h"
#include "platform/backends/offscreen.h"
#include "platform/backends/sprite_store.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/widgets.h"
#include "shell/global.h"

namespace rr::test {

// Holds every picture the character view asks for until Release(), so a test decides when
// pictures arrive (shipped ones otherwise arrive at once).
class DeferredPictures {
 public:
  DeferredPictures() : saved_(RoleBodyPictureLoader()) {
    // The lambda keeps `this` and the hook is global, so the object has to stay in place until its
    // destructor puts the saved loader back.
    RoleBodyPictureLoader() = [this](Image*, const std::string& name, bool local,
                                     std::function<void(std::optional<std::string>)> done) {
      // The Image is not kept: at release the real loader gets null in its place, with the stored
      // name, flag and callback.
      queued_.push_back([name, local, done] { TextureToolPictureLoader(nullptr, name, local, done); });
    };
  }
  ~DeferredPictures() { RoleBodyPictureLoader() = saved_; }
  size_t Queued() const { return queued_.size(); }
  void Release() {
    // The queue is emptied before the calls, since a `done` that asks for another picture appends
    // to queued_ and would upset a loop over it. Such a request waits for the next Release.
    auto queued = std::move(queued_);
    queued_.clear();
    for (auto& f : queued) f();
  }

 private:
  RolePictureLoader saved_;
  std::vector<std::function<void()>> queued_;
};

// The shipped tables and the drawn model girl on a screen canvas, in a fresh engine.
class CharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>();
    Random::ClearScript();
    ASSERT_EQ(LoadAllTables(ShippedDataDir()), 20);
    canvas_ = engine_->SceneRoot()->CreateChild("Canvas");
    canvas_->SetHasRect(true);
    canvas_->SetSizeDelta({1080, 1920});
    canvas_->AddComponent<Canvas>();
    backdrop_ = canvas_->CreateChild("Backdrop");
    backdrop_->SetHasRect(true);
    backdrop_->SetAnchors({0, 0}, {1, 1});
    backdrop_->SetSizeDelta({0, 0});
    backdrop_->AddComponent<Image>()->color = {1, 0.93f, 0.96f, 1};
    PrefabPtr prefab = engine_->Get<Resources>().LoadPrefab("Prefabs/RoleBody");
    ASSERT_TRUE(prefab) << "the girl's prefab is drawn by the build (tools/girl)";
    model_ = prefab->Instantiate(canvas_);
    body_ = model_->GetComponent<RoleBody>();
    ASSERT_TRUE(body_);
  }
  void TearDown() override {
    // Ends the scene that the raw node pointers lead into, so they must not be used after this.
    engine_.reset();
    Random::ClearScript();
  }

  // A fresh default outfit, shown as a screen shows it.
  RoleBodyDataPtr ShowDefault(float scale = 0.9f) {
    RoleBodyDataPtr data = GameDataTool::GetDefaultRoleBodyData(scale);
    body_->ReView(std::make_shared<RoleBodyViewData>(data));
    Settle();
    return data;
  }
  // Runs frames until every asked-for picture has arrived.
  void Settle(int maxFrames = 600) {
    // Gives up without a failure after maxFrames; 600 frames are 10 seconds of engine time.
    for (int i = 0; i < maxFrames; ++i) {
      engine_->SettleBackgroundWork();
      engine_->Step(1.0 / 60);
      if (body_->PendingPictures() == 0) break;
    }
    engine_->SettleBackgroundWork();
    engine_->Step(1.0 / 60);
  }
  void RunFor(double seconds) {
    // The frame count is truncated: 0.5 seconds give 30 frames, 0.01 seconds give none.
    for (int i = 0; i < int(seconds * 60); ++i) {
      engine_->SettleBackgroundWork();
      engine_->Step(1.0 / 60);
    }
  }
  int Worn(GoodsType slot) { return body_->Data->dicBodyID().Get(slot); }
  // The first item of a slot whose fields satisfy `pick`.
  template <class F>
  static const DressData* FindItem(GoodsType slot, F pick) {
    // With several matches, table order decides. The pointer leads into the table's own cache, and
    // null means no match.
    for (const DressData& d : Global::GetData<DressConfig>()->data_cache)
      if (d.GoodsTy == slot && pick(d)) return &d;
    return nullptr;
  }
  Image* LayerImage(GoodsType slot, size_t i) {
    auto& layers = body_->Layers(slot);
    return i < layers.size() ? layers[i].GetImage() : nullptr;
  }
  Node* MaskNode(GoodsType slot, size_t i) {
    auto& masks = body_->MaskLayers(slot);
    return i < masks.size() ? masks[i].GetNode() : nullptr;
  }
  // Also false when the layer or its Mask component does not exist, so false alone does not show
  // that a mask was switched off.
  bool MaskOn(GoodsType slot, size_t i) {
    Node* n = MaskNode(slot, i);
    Mask* m = n ? n->GetComponent<Mask>() : nullptr;
    return m && m->Enabled();
  }
  std::string MaskPicture(GoodsType slot, size_t i) {
    Node* n = MaskNode(slot, i);
    Image* img = n ? n->GetComponent<Image>() : nullptr;
    return img ? img->sprite : "<none>";
  }

  std::unique_ptr<Engine> engine_;
  Node* canvas_ = nullptr;
  Node* backdrop_ = nullptr;
  Node* model_ = nullptr;
  RoleBody* body_ = nullptr;
};

}  // namespace rr::test
