#pragma once
// The shared, read-only description of a skeleton: bones (parents before children), slots (what
// each bone shows, in draw order), skins and animations. Loaded from JSON; many
// SkeletonAnimations share one. The file format:
//
//   { "bones": [ { "name": "root" },
//                { "name": "arm", "parent": "root", "x": 0.2, "y": 0.5, "rotation": 30,
//                  "scaleX": 1, "scaleY": 1, "length": 0.4 } ],
//     "slots": [ { "name": "arm", "bone": "arm", "attachment": "Hero/Arm", "color": "#ffffffff",
//                  "drawOrder": 1, "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1 } ],
//     "skins": [ { "name": "gold", "attachments": { "Hero/Arm": "Hero/ArmGold" } } ],
//     "animations": [ { "name": "Wave", "duration": 1,
//        "bones": { "arm": { "rotate":    [ { "time": 0, "value": 0, "curve": "easeInOut" },
//                                             { "time": 0.5, "value": 45 } ],
//                            "translate": [ { "time": 0, "x": 0, "y": 0, "curve": "stepped" } ],
//                            "scale":     [ { "time": 0, "x": 1, "y": 1 } ] } },
//        "slots": { "arm": { "color":      [ { "time": 0, "color": "#ff0000ff" } ],
//                            "attachment": [ { "time": 0.5, "name": null } ] } },
//        "events": [ { "time": 0.25, "name": "hit", "int": 1, "float": 0.5, "string": "x" } ] } ] }
//
// Only "name" of a bone, "name" and "bone" of a slot and "name" of an animation are required.
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1. Curves: linear (default), stepped,
// easeIn, easeOut, easeInOut; a key's curve shapes the way to the next key. A slot's drawOrder
// defaults to its place in the list. Attachments are SpriteRegistry names; a skin maps
// attachment names to the sprites shown instead. A missing duration is the last key's time.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animation.h"

namespace eng {

struct BoneData {
    std::string name;
    int parent = -1; ///< index into SkeletonData::bones, always smaller than the bone's own
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f; ///< degrees, counter-clockwise
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float length = 0.0f; ///< for tools and attach points; drawing does not use it
};

struct SlotData {
    std::string name;
    int bone = 0;
    /// The sprite shown in the setup pose; empty for none.
    std::string attachment;
    glm::vec4 color{1.0f};
    /// Lower draws first; equal values keep the list order.
    int drawOrder = 0;
    /// Where the attachment sits on its bone.
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

struct SkinData {
    std::string name;
    /// Attachment name -> sprite shown instead (an empty sprite name hides it).
    std::unordered_map<std::string, std::string> attachments;
};

class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;
    std::vector<Animation> animations;

    /// Parses skeleton JSON. Errors that leave no usable skeleton (bad JSON, no bones, a bone
    /// whose parent is not defined before it, a slot on an unknown bone, duplicate names) are
    /// logged and give null; smaller faults (an attachment the SpriteRegistry does not know, a
    /// timeline for an unknown bone or slot, a bad colour or curve) are logged as warnings and
    /// loaded with safe defaults. Never throws.
    static std::shared_ptr<SkeletonData> FromJson(std::string_view text, std::string_view name = "");
    /// Reads and parses a file (named after the file's stem unless a name is given); null with a
    /// log line when it cannot be read or parsed.
    static std::shared_ptr<SkeletonData> FromFile(const std::string& path, std::string_view name = "");

    /// Index of a bone, -1 when unknown.
    int FindBoneIndex(std::string_view boneName) const;
    /// Index of a slot, -1 when unknown.
    int FindSlotIndex(std::string_view slotName) const;
    /// The animation of that name, or null.
    const Animation* FindAnimation(std::string_view animationName) const;
    /// The skin of that name, or null.
    const SkinData* FindSkin(std::string_view skinName) const;
    /// Slot indices sorted by draw order (stable in list order).
    std::vector<int> SetupDrawOrder() const;
};

} // namespace eng
