#pragma once
// One named skeletal animation: key frames per bone (rotate, translate, scale) and per slot
// (colour, attachment), plus named events at times. Bone keys are relative to the setup pose:
// rotation and translation add to it, scale multiplies it. Slot colour keys replace the slot's
// colour while they apply; attachment keys hold until the next key.

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class SkeletonData;

/// How a key moves to the next one.
enum class CurveType { Linear, Stepped, EaseIn, EaseOut, EaseInOut };

/// The eased fraction for a linear fraction t in [0, 1] through a curve. Inline: it runs for
/// every keyed channel of every skeleton, every frame.
inline float ApplyCurve(CurveType curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
    case CurveType::Linear: return t;
    case CurveType::Stepped: return t >= 1.0f ? 1.0f : 0.0f;
    case CurveType::EaseIn: return t * t;
    case CurveType::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
    case CurveType::EaseInOut: return t * t * (3.0f - 2.0f * t);
    }
    return t;
}
/// The curve's name as written in skeleton files ("linear", "stepped", "easeIn", ...).
const char* CurveTypeName(CurveType curve);

struct FloatKey {
    float time = 0.0f;
    float value = 0.0f;
    CurveType curve = CurveType::Linear;
};

struct Vec2Key {
    float time = 0.0f;
    glm::vec2 value{0.0f};
    CurveType curve = CurveType::Linear;
};

struct ColorKey {
    float time = 0.0f;
    glm::vec4 value{1.0f};
    CurveType curve = CurveType::Linear;
};

/// Shows a sprite in the slot from its time on; an empty name hides the slot.
struct AttachmentKey {
    float time = 0.0f;
    std::string name;
};

/// A named moment of an animation that listeners hear about (footsteps, the hit frame).
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct BoneTimeline {
    int bone = -1;
    std::vector<FloatKey> rotate;
    std::vector<Vec2Key> translate;
    std::vector<Vec2Key> scale;
};

struct SlotTimeline {
    int slot = -1;
    std::vector<ColorKey> color;
    std::vector<AttachmentKey> attachment;
};

/// A bone's local pose: where it sits in its parent.
struct BonePose {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f; ///< degrees, counter-clockwise
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

/// What animations say about a slot this frame; unkeyed parts fall back to the slot's own state.
struct SlotPose {
    glm::vec4 color{1.0f};
    bool colorKeyed = false;
    /// The keyed attachment name (points into the animation data), or null when not keyed.
    const std::string* attachment = nullptr;
};

/// The local pose of a whole skeleton, in the order of its data's bones and slots.
struct SkeletonPose {
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;

    /// Crossfade: out = from where a is 0, to where a is 1 (colours blend, attachments switch to
    /// `to`'s when it keys one). All three must have the same shape; out may alias either input.
    static void Blend(const SkeletonPose& from, const SkeletonPose& to, float a, SkeletonPose& out);
};

class Animation {
public:
    std::string name;
    /// Length in seconds; a loop starts over at this time.
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    /// Sorted by time.
    std::vector<AnimationEvent> events;

    /// Writes the channels this animation keys at `time` into the pose (bones relative to the
    /// data's setup pose). Channels it does not key are left as they are.
    void Apply(const SkeletonData& data, float time, SkeletonPose& pose) const;
    /// The last key time over every timeline and event (0 without keys).
    float LastKeyTime() const;
};

} // namespace eng
