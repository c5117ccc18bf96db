#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/SkeletonData.h"

namespace eng {
namespace {

// Index of the last key at or before t (0 when t is before the first key). Keys are sorted at
// load and a timeline holds a handful: a walk beats a binary search.
template <class Key>
std::size_t KeyBefore(const std::vector<Key>& keys, float t) {
    std::size_t i = 0;
    while (i + 1 < keys.size() && !(t < keys[i + 1].time)) ++i;
    return i;
}

// Where t falls between key i and key i+1, eased by key i's curve; -1 when t is at or past the
// last key or before the first (the caller then holds an end value).
template <class Key>
float SegmentFraction(const std::vector<Key>& keys, float t, std::size_t& i) {
    if (t <= keys.front().time) {
        i = 0;
        return -1.0f;
    }
    if (t >= keys.back().time) {
        i = keys.size() - 1;
        return -1.0f;
    }
    i = KeyBefore(keys, t); // before the last key, since t lies before its time
    const float span = keys[i + 1].time - keys[i].time;
    const float f = span > 0.0f ? (t - keys[i].time) / span : 1.0f;
    return ApplyCurve(keys[i].curve, f);
}

template <class Key>
auto Sample(const std::vector<Key>& keys, float t) {
    std::size_t i = 0;
    const float f = SegmentFraction(keys, t, i);
    if (f < 0.0f) return keys[i].value;
    return keys[i].value + (keys[i + 1].value - keys[i].value) * f;
}

} // namespace

const char* CurveTypeName(CurveType curve) {
    switch (curve) {
    case CurveType::Linear: return "linear";
    case CurveType::Stepped: return "stepped";
    case CurveType::EaseIn: return "easeIn";
    case CurveType::EaseOut: return "easeOut";
    case CurveType::EaseInOut: return "easeInOut";
    }
    return "linear";
}

void SkeletonPose::Blend(const SkeletonPose& from, const SkeletonPose& to, float a, SkeletonPose& out) {
    a = std::clamp(a, 0.0f, 1.0f);
    const std::size_t nb = std::min({from.bones.size(), to.bones.size(), out.bones.size()});
    for (std::size_t i = 0; i < nb; ++i) {
        const BonePose& f = from.bones[i];
        const BonePose& t = to.bones[i];
        BonePose& o = out.bones[i];
        o.x = f.x + (t.x - f.x) * a;
        o.y = f.y + (t.y - f.y) * a;
        o.rotation = f.rotation + (t.rotation - f.rotation) * a;
        o.scaleX = f.scaleX + (t.scaleX - f.scaleX) * a;
        o.scaleY = f.scaleY + (t.scaleY - f.scaleY) * a;
    }
    const std::size_t ns = std::min({from.slots.size(), to.slots.size(), out.slots.size()});
    for (std::size_t i = 0; i < ns; ++i) {
        const SlotPose& f = from.slots[i];
        const SlotPose& t = to.slots[i];
        SlotPose& o = out.slots[i];
        // An unkeyed side holds the slot's own colour, so fading a key in or out lands on it.
        o.color = f.color + (t.color - f.color) * a;
        o.colorKeyed = f.colorKeyed || t.colorKeyed;
        o.attachment = t.attachment ? t.attachment : f.attachment;
    }
}

void Animation::Apply(const SkeletonData& data, float time, SkeletonPose& pose) const {
    // A negative index turns into a huge one and fails the same test.
    const std::size_t boneCount = std::min(pose.bones.size(), data.bones.size());
    BonePose* posed = pose.bones.data();
    const BoneData* setups = data.bones.data();
    for (const BoneTimeline& tl : bones) {
        const auto bone = static_cast<std::size_t>(tl.bone);
        if (bone >= boneCount) continue;
        const BoneData& setup = setups[bone];
        BonePose& p = posed[bone];
        if (!tl.rotate.empty()) p.rotation = setup.rotation + Sample(tl.rotate, time);
        if (!tl.translate.empty()) {
            const glm::vec2 v = Sample(tl.translate, time);
            p.x = setup.x + v.x;
            p.y = setup.y + v.y;
        }
        if (!tl.scale.empty()) {
            const glm::vec2 v = Sample(tl.scale, time);
            p.scaleX = setup.scaleX * v.x;
            p.scaleY = setup.scaleY * v.y;
        }
    }
    const std::size_t slotCount = pose.slots.size();
    SlotPose* slotted = pose.slots.data();
    for (const SlotTimeline& tl : slots) {
        const auto slot = static_cast<std::size_t>(tl.slot);
        if (slot >= slotCount) continue;
        SlotPose& s = slotted[slot];
        if (!tl.color.empty()) {
            s.color = Sample(tl.color, time);
            s.colorKeyed = true;
        }
        // Before its first key an attachment timeline leaves the slot as it is.
        if (!tl.attachment.empty() && time >= tl.attachment.front().time)
            s.attachment = &tl.attachment[KeyBefore(tl.attachment, time)].name;
    }
}

float Animation::LastKeyTime() const {
    float last = 0.0f;
    for (const BoneTimeline& tl : bones) {
        if (!tl.rotate.empty()) last = std::max(last, tl.rotate.back().time);
        if (!tl.translate.empty()) last = std::max(last, tl.translate.back().time);
        if (!tl.scale.empty()) last = std::max(last, tl.scale.back().time);
    }
    for (const SlotTimeline& tl : slots) {
        if (!tl.color.empty()) last = std::max(last, tl.color.back().time);
        if (!tl.attachment.empty()) last = std::max(last, tl.attachment.back().time);
    }
    if (!events.empty()) last = std::max(last, events.back().time);
    return last;
}

} // namespace eng
