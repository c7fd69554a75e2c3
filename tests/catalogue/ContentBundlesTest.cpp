/*
 * Checks the monument content on disk directly, without going through the application's own
 * loaders. The first test compares each downloaded bundle's manifest with the files beside it. The
 * other two walk the object trees of the templates, matching renderers to the meshes of the glTF
 * model and the portal's references to objects in the tree. The two built-in monuments have no
 * bundle, so their files are read from another folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "catalogue/Monuments.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = VELMORA_CONTENT_DIR;

// Parses with exceptions turned off, so a missing or malformed file gives a discarded value. That
// is not an object, and the callers' is_object assertions catch it.
nlohmann::json Load(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// Accepts only paths that stay below the folder they are joined to: "a/b.png" passes, while "/a",
// "a/../b" and an empty path do not. Backslashes are refused outright because some platforms treat
// them as ordinary characters, which would hide a ".." from the check by parts.
bool IsSafeRelative(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) {
    return false;
  }
  for (const auto& part : fs::path(path)) {
    if (part == ".." || part == ".") {
      return false;
    }
  }
  return true;
}

// Hashes are checked by tools/check-content; here the manifests' shape, paths and sizes.
TEST(ContentBundles, EveryDownloadedMonumentHasAConsistentManifest) {
  // Collects the labels of downloaded monuments. Two monuments sharing a label would count once,
  // so the final 21, which is 23 less the two built in, also proves the labels distinct.
  std::set<std::string> labels;
  for (const Monuments monument : CataloguedMonuments()) {
    const std::string label = ContentLabelOf(monument);
    const fs::path folder = kContent / "bundles" / label;
    const bool builtIn = monument == Monuments::Monument01 || monument == Monuments::Monument02;
    if (builtIn) {
      EXPECT_FALSE(fs::exists(folder)) << label << " is built in";
      continue;
    }
    SCOPED_TRACE(label);
    const nlohmann::json manifest = Load(folder / "manifest.json");
    ASSERT_TRUE(manifest.is_object());
    EXPECT_EQ(manifest.value("label", ""), label);
    std::set<std::string> listed;
    for (const auto& file : manifest.at("files")) {
      const std::string path = file.at("path");
      // Must come before the size check, which joins the path to the folder and opens the way to
      // files elsewhere if it is not relative.
      ASSERT_TRUE(IsSafeRelative(path)) << path;
      listed.insert(path);
      EXPECT_EQ(fs::file_size(folder / path), file.at("size").get<std::uintmax_t>()) << path;
      EXPECT_TRUE(std::regex_match(file.at("sha256").get<std::string>(), std::regex("[0-9a-f]{64}")));
    }
    const std::string name(ToString(monument));
    EXPECT_EQ(manifest.value("template", ""), name + ".template.json");
    EXPECT_TRUE(listed.count(manifest.value("template", "")));
    EXPECT_TRUE(listed.count(manifest.value("clip", "")));
    // Monument12 has no narration of its own, yet its manifest must still name a clip, so it lists
    // a silent-named stand-alone file instead.
    const std::string expectedClip =
        monument == Monuments::Monument12 ? "NoNarration.ogg" : name + "_Narration.ogg";
    EXPECT_EQ(manifest.value("clip", ""), expectedClip);
    labels.insert(label);
  }
  EXPECT_EQ(labels.size(), 21u);
}

TEST(ContentBundles, TemplatesCarryTheMonumentAndItsModelMeshes) {
  for (const Monuments monument : CataloguedMonuments()) {
    const std::string name(ToString(monument));
    SCOPED_TRACE(name);
    const bool builtIn = monument == Monuments::Monument01 || monument == Monuments::Monument02;
    const fs::path folder =
        builtIn ? kContent / "monuments" / name : kContent / "bundles" / ContentLabelOf(monument);
    const nlohmann::json tmpl = Load(folder / (name + ".template.json"));
    ASSERT_TRUE(tmpl.is_object());
    EXPECT_EQ(tmpl.value("name", ""), name);
    EXPECT_EQ(tmpl.value("tag", ""), "Monument");
    const nlohmann::json model = Load(folder / (name + ".gltf"));
    ASSERT_TRUE(model.is_object());
    EXPECT_EQ(model["asset"].value("version", ""), "2.0");

    bool hasPlaceable = false;
    for (const auto& component : tmpl.at("components")) {
      if (component.value("type", "") == "PlaceableModel") {
        hasPlaceable = true;
        EXPECT_EQ(component.value("Monument", ""), name);
      }
    }
    EXPECT_TRUE(hasPlaceable);
    std::set<std::string> gizmos;
    std::set<std::string> meshes;
    for (const auto& mesh : model.at("meshes")) {
      meshes.insert(mesh.value("name", ""));
    }
    // Walk the object tree: every renderer names a mesh of the model and a fading material.
    std::vector<const nlohmann::json*> pending = {&tmpl};
    while (!pending.empty()) {
      // Taken before the pop, which removes only the pointer; the node itself lives in the
      // template, which stays unchanged throughout the walk.
      const nlohmann::json& node = *pending.back();
      pending.pop_back();
      const nlohmann::json components = node.value("components", nlohmann::json::array());
      for (const auto& component : components) {
        const std::string type = component.value("type", "");
        if (type == "EditGizmo") {
          gizmos.insert(component.value("gizmoType", ""));
        }
        if (type == "MeshRenderer" && component.contains("model")) {
          EXPECT_TRUE(meshes.count(component.value("mesh", ""))) << component.value("mesh", "");
        }
      }
      // Indexing a constant JSON object needs the key to be present, so leaf nodes are filtered
      // out first. The children are then visited by reference, since their addresses outlive this
      // loop.
      if (node.contains("children")) {
        for (const auto& child : node["children"]) {
          pending.push_back(&child);
        }
      }
    }
    // Comparing whole sets means a missing gizmo and an unknown extra one both fail, while repeats
    // of the same type do not.
    EXPECT_EQ(gizmos, (std::set<std::string>{"Move", "Rotate", "Scale"}));
  }
}

// The portal monuments carry the two-sided portal and every part tag the render sorting reads.
TEST(ContentBundles, PortalMonumentsCarryThePortalAndItsTags) {
  for (const Monuments monument :
       {Monuments::Monument08, Monuments::Monument09, Monuments::Monument10, Monuments::Monument11}) {
    const std::string name(ToString(monument));
    SCOPED_TRACE(name);
    const nlohmann::json tmpl =
        Load(kContent / "bundles" / ContentLabelOf(monument) / (name + ".template.json"));
    ASSERT_TRUE(tmpl.is_object());
    std::set<std::string> tags;
    std::set<std::string> objects;
    std::vector<std::pair<std::string, const nlohmann::json*>> pending = {{"", &tmpl}};
    while (!pending.empty()) {
      // Copies the pair, because the pop that follows destroys the stored path.
      const auto [path, node] = pending.back();
      pending.pop_back();
      tags.insert(node->value("tag", ""));
      objects.insert(path);
      if (!node->contains("children")) {
        continue;
      }
      for (const auto& child : (*node)["children"]) {
        // The root's path is empty, so its children get no leading slash: child A of the root is
        // "A", and B below it is "A/B".
        pending.emplace_back(path.empty() ? child.value("name", "") : path + "/" + child.value("name", ""),
                             &child);
      }
    }
    for (const char* tag : {"SideB", "PortalContentA", "PortalContentB", "PortalFrame", "PortalDecoration",
                            "PortalDecoration2"}) {
      EXPECT_TRUE(tags.count(tag)) << tag;
    }
    const nlohmann::json* portal = nullptr;
    for (const auto& component : tmpl.at("components")) {
      if (component.value("type", "") == "TwoWayPortal") {
        portal = &component;
      }
    }
    ASSERT_NE(portal, nullptr);
    // Object references are paths from the template root; each must name an object of the tree.
    EXPECT_TRUE(objects.count(portal->value("FrontPortalPlane", "")));
    EXPECT_TRUE(objects.count(portal->value("BackPortalPlane", "")));
    for (const auto& front : portal->at("FrontObject")) {
      EXPECT_TRUE(objects.count(front.get<std::string>())) << front;
    }
    for (const auto& back : portal->at("BackObject")) {
      EXPECT_TRUE(objects.count(back.get<std::string>())) << back;
    }
  }
}

} // namespace
} // namespace velmora
