/*
 * Registers the fixture's enum, struct and components under the field names that content documents
 * use, and adds a loader that turns a ".note" file into a Note, so that a test linking this file
 * can read them all by name.
 */
#include "content_fixture.h"

using namespace engine;
using namespace contenttest;

ENGINE_DEFINE_ENUM(contenttest::Gear, "Gear",
                   {{"Park", Gear::Park}, {"Drive", Gear::Drive}, {"Reverse", Gear::Reverse}});
ENGINE_DEFINE_STRUCT(contenttest::Stop, "Stop") {
  t.Field("wait", &Stop::wait);
  t.Field("at", &Stop::at);
}

// The members that Awake fills and runtimeOnly are left out, so a document cannot set them.
ENGINE_COMPONENT(contenttest::Gadget, "ContentTest.Gadget") {
  t.Field("count", &Gadget::count);
  t.Field("speed", &Gadget::speed);
  t.Field("on", &Gadget::on);
  t.Field("label", &Gadget::label);
  t.Field("gear", &Gadget::gear);
  t.Field("v2", &Gadget::v2);
  t.Field("v3", &Gadget::v3);
  t.Field("v4", &Gadget::v4);
  t.Field("turn", &Gadget::turn);
  t.Field("tint", &Gadget::tint);
  t.Field("area", &Gadget::area);
  t.Field("curve", &Gadget::curve);
  t.Field("target", &Gadget::target);
  t.Field("anchor", &Gadget::anchor);
  t.Field("peer", &Gadget::peer);
  t.Field("prefab", &Gadget::prefab);
  t.Field("note", &Gadget::note);
  t.Field("stop", &Gadget::stop);
  t.Field("stops", &Gadget::stops);
  t.Field("numbers", &Gadget::numbers);
  t.Field("peers", &Gadget::peers);
}

ENGINE_COMPONENT(contenttest::Marker, "ContentTest.Marker") { t.Field("id", &Marker::id); }

namespace {

// A file that cannot be read gives null, which the store passes on as a missing asset.
std::shared_ptr<Asset> LoadNote(AssetStore& store, const std::string& contentPath) {
  std::optional<std::string> text = store.ReadFile(contentPath, ".note");
  if (!text) return nullptr;
  auto note = std::make_shared<Note>();
  note->text = *text;
  return note;
}

// The comma expression registers the loader while statics are initialised, before a test runs, and
// the value true only gives the constant something to hold.
[[maybe_unused]] const bool kNoteLoader = (AssetStore::RegisterLoader(Note::kAssetType, &LoadNote), true);

}  // namespace
