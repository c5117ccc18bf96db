#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/SpriteRegistry.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// Parsing state: the skeleton's name for log lines, and whether a fatal error was met.
class Loader {
public:
    explicit Loader(std::string name) : m_name(std::move(name)) {}

    std::shared_ptr<SkeletonData> Load(std::string_view text);

private:
    void Warn(const std::string& what) const { Log::Warning("Skeleton '" + m_name + "': " + what); }
    std::shared_ptr<SkeletonData> Fail(const std::string& what) const {
        Log::Error("Skeleton '" + m_name + "': " + what + "; not loaded");
        return nullptr;
    }

    float Number(const Json& obj, const char* key, float fallback, const std::string& where) const;
    std::string Text(const Json& obj, const char* key, const std::string& where) const;
    glm::vec4 Color(const Json& value, const std::string& where) const;
    CurveType Curve(const Json& key, const std::string& where) const;
    void CheckSprite(const std::string& spriteName, const std::string& where) const;

    bool LoadBones(const Json& root, SkeletonData& data, std::string& error) const;
    bool LoadSlots(const Json& root, SkeletonData& data, std::string& error) const;
    void LoadSkins(const Json& root, SkeletonData& data) const;
    bool LoadAnimations(const Json& root, SkeletonData& data, std::string& error) const;
    void LoadBoneTimelines(const Json& bonesJson, const SkeletonData& data, Animation& anim) const;
    void LoadSlotTimelines(const Json& slotsJson, const SkeletonData& data, Animation& anim) const;
    /// Walks one animation's timelines of a kind: each key names a bone or slot (`find` gives its
    /// index; unknown ones are warned and skipped) and holds channels that `load` reads into the
    /// timeline (false: an unknown channel, warned).
    template <class Timeline, class Find, class ReadChannel>
    void LoadTimelines(const Json& json, const Animation& anim, const char* section, const char* kind,
                       Find find, int Timeline::*target, ReadChannel load, std::vector<Timeline>& out) const;
    template <class Key, class Fill>
    std::vector<Key> Keys(const Json& list, const std::string& where, Fill fill) const;

    std::string m_name;
};

float Loader::Number(const Json& obj, const char* key, float fallback, const std::string& where) const {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    if (!it->is_number()) {
        Warn(where + ": '" + key + "' is not a number; using " + std::to_string(fallback));
        return fallback;
    }
    const double v = it->get<double>();
    if (!std::isfinite(v)) {
        Warn(where + ": '" + key + "' is not finite; using " + std::to_string(fallback));
        return fallback;
    }
    return static_cast<float>(v);
}

std::string Loader::Text(const Json& obj, const char* key, const std::string& where) const {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return {};
    if (!it->is_string()) {
        Warn(where + ": '" + key + "' is not a string; ignored");
        return {};
    }
    return it->get<std::string>();
}

glm::vec4 Loader::Color(const Json& value, const std::string& where) const {
    if (value.is_string()) {
        std::string s = value.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        const bool hex = std::all_of(
            s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
        if (hex && (s.size() == 6 || s.size() == 8)) {
            if (s.size() == 6) s += "ff";
            const auto v = static_cast<std::uint32_t>(std::stoul(s, nullptr, 16));
            return glm::vec4(static_cast<float>((v >> 24) & 0xFFu), static_cast<float>((v >> 16) & 0xFFu),
                             static_cast<float>((v >> 8) & 0xFFu), static_cast<float>(v & 0xFFu)) /
                   255.0f;
        }
    } else if (value.is_array() && (value.size() == 3 || value.size() == 4) &&
               std::all_of(value.begin(), value.end(), [](const Json& c) { return c.is_number(); })) {
        glm::vec4 c(1.0f);
        for (std::size_t i = 0; i < value.size(); ++i)
            c[static_cast<int>(i)] = std::clamp(value[i].get<float>(), 0.0f, 1.0f);
        return c;
    }
    Warn(where + ": colour " + value.dump() + " is not #RRGGBB, #RRGGBBAA or [r, g, b, a]; using white");
    return glm::vec4(1.0f);
}

CurveType Loader::Curve(const Json& key, const std::string& where) const {
    auto it = key.find("curve");
    if (it == key.end() || it->is_null()) return CurveType::Linear;
    const std::string name = it->is_string() ? it->get<std::string>() : it->dump();
    for (CurveType c :
         {CurveType::Linear, CurveType::Stepped, CurveType::EaseIn, CurveType::EaseOut, CurveType::EaseInOut})
        if (name == CurveTypeName(c)) return c;
    Warn(where + ": unknown curve '" + name + "'; using linear");
    return CurveType::Linear;
}

void Loader::CheckSprite(const std::string& spriteName, const std::string& where) const {
    if (!spriteName.empty() && !SpriteRegistry::Has(spriteName))
        Warn(where + ": attachment '" + spriteName + "' is not a registered sprite");
}

bool Loader::LoadBones(const Json& root, SkeletonData& data, std::string& error) const {
    auto it = root.find("bones");
    if (it == root.end() || !it->is_array() || it->empty()) {
        error = "'bones' must be a non-empty list";
        return false;
    }
    for (const Json& b : *it) {
        const std::string where = "bone " + std::to_string(data.bones.size());
        if (!b.is_object()) {
            error = where + " is not an object";
            return false;
        }
        BoneData bone;
        bone.name = Text(b, "name", where);
        if (bone.name.empty()) {
            error = where + " has no name";
            return false;
        }
        if (data.FindBoneIndex(bone.name) >= 0) {
            error = "bone '" + bone.name + "' is defined twice";
            return false;
        }
        const std::string boneWhere = "bone '" + bone.name + "'";
        const std::string parent = Text(b, "parent", boneWhere);
        if (!parent.empty()) {
            bone.parent = data.FindBoneIndex(parent);
            if (bone.parent < 0) {
                error = "parent '" + parent + "' of bone '" + bone.name + "' is not defined before it";
                return false;
            }
        }
        bone.x = Number(b, "x", 0.0f, boneWhere);
        bone.y = Number(b, "y", 0.0f, boneWhere);
        bone.rotation = Number(b, "rotation", 0.0f, boneWhere);
        bone.scaleX = Number(b, "scaleX", 1.0f, boneWhere);
        bone.scaleY = Number(b, "scaleY", 1.0f, boneWhere);
        bone.length = Number(b, "length", 0.0f, boneWhere);
        data.bones.push_back(std::move(bone));
    }
    return true;
}

bool Loader::LoadSlots(const Json& root, SkeletonData& data, std::string& error) const {
    auto it = root.find("slots");
    if (it == root.end() || it->is_null()) return true;
    if (!it->is_array()) {
        error = "'slots' must be a list";
        return false;
    }
    for (const Json& s : *it) {
        const std::string where = "slot " + std::to_string(data.slots.size());
        if (!s.is_object()) {
            error = where + " is not an object";
            return false;
        }
        SlotData slot;
        slot.name = Text(s, "name", where);
        if (slot.name.empty()) {
            error = where + " has no name";
            return false;
        }
        if (data.FindSlotIndex(slot.name) >= 0) {
            error = "slot '" + slot.name + "' is defined twice";
            return false;
        }
        const std::string slotWhere = "slot '" + slot.name + "'";
        const std::string bone = Text(s, "bone", slotWhere);
        slot.bone = data.FindBoneIndex(bone);
        if (slot.bone < 0) {
            error = slotWhere + " is on unknown bone '" + bone + "'";
            return false;
        }
        slot.attachment = Text(s, "attachment", slotWhere);
        CheckSprite(slot.attachment, slotWhere);
        if (auto c = s.find("color"); c != s.end() && !c->is_null()) slot.color = Color(*c, slotWhere);
        slot.drawOrder =
            static_cast<int>(Number(s, "drawOrder", static_cast<float>(data.slots.size()), slotWhere));
        slot.x = Number(s, "x", 0.0f, slotWhere);
        slot.y = Number(s, "y", 0.0f, slotWhere);
        slot.rotation = Number(s, "rotation", 0.0f, slotWhere);
        slot.scaleX = Number(s, "scaleX", 1.0f, slotWhere);
        slot.scaleY = Number(s, "scaleY", 1.0f, slotWhere);
        data.slots.push_back(std::move(slot));
    }
    return true;
}

void Loader::LoadSkins(const Json& root, SkeletonData& data) const {
    auto it = root.find("skins");
    if (it == root.end() || it->is_null()) return;
    if (!it->is_array()) {
        Warn("'skins' is not a list; ignored");
        return;
    }
    for (const Json& s : *it) {
        const std::string where = "skin " + std::to_string(data.skins.size());
        if (!s.is_object()) {
            Warn(where + " is not an object; ignored");
            continue;
        }
        SkinData skin;
        skin.name = Text(s, "name", where);
        if (skin.name.empty() || data.FindSkin(skin.name)) {
            Warn(where + (skin.name.empty() ? " has no name" : " repeats the name '" + skin.name + "'") +
                 "; ignored");
            continue;
        }
        const std::string skinWhere = "skin '" + skin.name + "'";
        if (auto a = s.find("attachments"); a != s.end() && a->is_object()) {
            for (auto kv = a->begin(); kv != a->end(); ++kv) {
                if (kv.value().is_null()) {
                    skin.attachments[kv.key()] = std::string();
                } else if (kv.value().is_string()) {
                    skin.attachments[kv.key()] = kv.value().get<std::string>();
                    CheckSprite(kv.value().get<std::string>(), skinWhere);
                } else {
                    Warn(skinWhere + ": the sprite for '" + kv.key() + "' is not a string; ignored");
                }
            }
        } else if (a != s.end()) {
            Warn(skinWhere + ": 'attachments' is not an object; ignored");
        }
        data.skins.push_back(std::move(skin));
    }
}

template <class Key, class Fill>
std::vector<Key> Loader::Keys(const Json& list, const std::string& where, Fill fill) const {
    std::vector<Key> keys;
    if (!list.is_array()) {
        Warn(where + " is not a list of keys; ignored");
        return keys;
    }
    for (const Json& k : list) {
        if (!k.is_object()) {
            Warn(where + ": a key is not an object; ignored");
            continue;
        }
        Key key;
        key.time = Number(k, "time", 0.0f, where);
        if (key.time < 0.0f) {
            Warn(where + ": negative key time; using 0");
            key.time = 0.0f;
        }
        fill(k, key);
        keys.push_back(std::move(key));
    }
    // Authors sometimes list keys out of order; sampling needs them sorted.
    if (!std::is_sorted(keys.begin(), keys.end(),
                        [](const Key& a, const Key& b) { return a.time < b.time; })) {
        Warn(where + ": keys are not in time order; sorted");
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
    }
    return keys;
}

template <class Timeline, class Find, class ReadChannel>
void Loader::LoadTimelines(const Json& json, const Animation& anim, const char* section, const char* kind,
                           Find find, int Timeline::*target, ReadChannel load,
                           std::vector<Timeline>& out) const {
    const std::string animWhere = "animation '" + anim.name + "'";
    if (!json.is_object()) {
        Warn(animWhere + ": '" + section + "' is not an object; ignored");
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string where = animWhere + " " + kind + " '" + it.key() + "'";
        const int index = find(it.key());
        if (index < 0) {
            Warn(where + ": no such " + kind + "; timeline ignored");
            continue;
        }
        if (!it.value().is_object()) {
            Warn(where + ": not an object; ignored");
            continue;
        }
        Timeline tl;
        const Json& channels = it.value();
        for (auto ch = channels.begin(); ch != channels.end(); ++ch)
            if (!load(tl, ch.key(), ch.value(), where + " " + ch.key()))
                Warn(where + ": unknown channel '" + ch.key() + "' ignored");
        tl.*target = index;
        out.push_back(std::move(tl));
    }
}

void Loader::LoadBoneTimelines(const Json& bonesJson, const SkeletonData& data, Animation& anim) const {
    const auto load = [this](BoneTimeline& tl, const std::string& channel, const Json& keys,
                             const std::string& chWhere) {
        if (channel == "rotate") {
            tl.rotate = Keys<FloatKey>(keys, chWhere, [&](const Json& k, FloatKey& key) {
                key.value = Number(k, "value", 0.0f, chWhere);
                key.curve = Curve(k, chWhere);
            });
            return true;
        }
        if (channel == "translate" || channel == "scale") {
            const float def = channel == "scale" ? 1.0f : 0.0f;
            auto read = Keys<Vec2Key>(keys, chWhere, [&](const Json& k, Vec2Key& key) {
                key.value = {Number(k, "x", def, chWhere), Number(k, "y", def, chWhere)};
                key.curve = Curve(k, chWhere);
            });
            (channel == "scale" ? tl.scale : tl.translate) = std::move(read);
            return true;
        }
        return false;
    };
    LoadTimelines(
        bonesJson, anim, "bones", "bone", [&data](const std::string& n) { return data.FindBoneIndex(n); },
        &BoneTimeline::bone, load, anim.bones);
}

void Loader::LoadSlotTimelines(const Json& slotsJson, const SkeletonData& data, Animation& anim) const {
    const auto load = [this](SlotTimeline& tl, const std::string& channel, const Json& keys,
                             const std::string& chWhere) {
        if (channel == "color") {
            tl.color = Keys<ColorKey>(keys, chWhere, [&](const Json& k, ColorKey& key) {
                auto c = k.find("color");
                key.value = c == k.end() ? glm::vec4(1.0f) : Color(*c, chWhere);
                key.curve = Curve(k, chWhere);
            });
            return true;
        }
        if (channel == "attachment") {
            tl.attachment = Keys<AttachmentKey>(keys, chWhere, [&](const Json& k, AttachmentKey& key) {
                key.name = Text(k, "name", chWhere);
                CheckSprite(key.name, chWhere);
            });
            return true;
        }
        return false;
    };
    LoadTimelines(
        slotsJson, anim, "slots", "slot", [&data](const std::string& n) { return data.FindSlotIndex(n); },
        &SlotTimeline::slot, load, anim.slots);
}

bool Loader::LoadAnimations(const Json& root, SkeletonData& data, std::string& error) const {
    auto it = root.find("animations");
    if (it == root.end() || it->is_null()) return true;
    if (!it->is_array()) {
        error = "'animations' must be a list";
        return false;
    }
    for (const Json& a : *it) {
        const std::string where = "animation " + std::to_string(data.animations.size());
        if (!a.is_object()) {
            error = where + " is not an object";
            return false;
        }
        Animation anim;
        anim.name = Text(a, "name", where);
        if (anim.name.empty()) {
            error = where + " has no name";
            return false;
        }
        if (data.FindAnimation(anim.name)) {
            error = "animation '" + anim.name + "' is defined twice";
            return false;
        }
        const std::string animWhere = "animation '" + anim.name + "'";
        if (auto b = a.find("bones"); b != a.end() && !b->is_null()) LoadBoneTimelines(*b, data, anim);
        if (auto s = a.find("slots"); s != a.end() && !s->is_null()) LoadSlotTimelines(*s, data, anim);
        if (auto e = a.find("events"); e != a.end() && !e->is_null()) {
            anim.events =
                Keys<AnimationEvent>(*e, animWhere + " events", [&](const Json& k, AnimationEvent& ev) {
                    ev.name = Text(k, "name", animWhere + " event");
                    ev.intValue = static_cast<int>(Number(k, "int", 0.0f, animWhere + " event"));
                    ev.floatValue = Number(k, "float", 0.0f, animWhere + " event");
                    ev.stringValue = Text(k, "string", animWhere + " event");
                });
        }
        const float last = anim.LastKeyTime();
        anim.duration = Number(a, "duration", last, animWhere);
        if (anim.duration < 0.0f) {
            Warn(animWhere + ": negative duration; using the last key time");
            anim.duration = last;
        }
        data.animations.push_back(std::move(anim));
    }
    return true;
}

std::shared_ptr<SkeletonData> Loader::Load(std::string_view text) {
    const Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return Fail("the text is not valid JSON");
    if (!root.is_object()) return Fail("the top level is not an object");

    auto data = std::make_shared<SkeletonData>();
    data->name = m_name;
    std::string error;
    if (!LoadBones(root, *data, error) || !LoadSlots(root, *data, error) ||
        !LoadAnimations(root, *data, error))
        return Fail(error);
    LoadSkins(root, *data);
    return data;
}

} // namespace

std::shared_ptr<SkeletonData> SkeletonData::FromJson(std::string_view text, std::string_view name) {
    Loader loader(name.empty() ? std::string("(unnamed)") : std::string(name));
    try {
        auto data = loader.Load(text);
        if (data && name.empty()) data->name.clear();
        return data;
    } catch (const std::exception& e) {
        // The loader checks types before reading them; this only guards against the unforeseen.
        Log::Error("Skeleton '" + std::string(name) + "': " + e.what() + "; not loaded");
        return nullptr;
    }
}

std::shared_ptr<SkeletonData> SkeletonData::FromFile(const std::string& path, std::string_view name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Skeleton file '" + path + "' cannot be read; not loaded");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string stem;
    try {
        stem = std::filesystem::path(path).stem().string();
    } catch (const std::exception&) {
        stem = path;
    }
    return FromJson(text.str(), name.empty() ? std::string_view(stem) : name);
}

int SkeletonData::FindBoneIndex(std::string_view boneName) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlotIndex(std::string_view slotName) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

const SkinData* SkeletonData::FindSkin(std::string_view skinName) const {
    for (const SkinData& s : skins)
        if (s.name == skinName) return &s;
    return nullptr;
}

std::vector<int> SkeletonData::SetupDrawOrder() const {
    std::vector<int> order(slots.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return slots[static_cast<std::size_t>(a)].drawOrder < slots[static_cast<std::size_t>(b)].drawOrder;
    });
    return order;
}

} // namespace eng
