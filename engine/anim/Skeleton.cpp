/*
 * Turns a local pose into the transforms and sprites that get drawn. The constructor builds bones
 * and slots from the shared data; after that each frame writes into the pose, and
 * UpdateWorldTransform walks the bones parent first, then resolves the slots. Both passes keep
 * what they last worked from, so bones and slots whose inputs stand still are skipped. Bones and
 * slots hold raw pointers into the data, which the skeleton's shared pointer keeps alive.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/SpriteRegistry.h"

namespace eng {
namespace {

const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

// An empty data set, so a skeleton made from null data still has something to point at.
std::shared_ptr<const SkeletonData> EmptyData() {
    static const auto empty = std::make_shared<const SkeletonData>();
    return empty;
}

} // namespace

// Scales first, then rotates, then translates; (a, b) and (c, d) are where the x and y axes land.
// With 90 degrees and scale (2, 1) the axes become (0, 2) and (-1, 0), so the point (1, 0) goes to
// (0, 2).
Affine2 Affine2::FromPose(float x, float y, float rotationDegrees, float scaleX, float scaleY) {
    const float r = rotationDegrees * (3.14159265358979f / 180.0f);
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

float SkeletonBone::WorldRotation() const {
    // Only the x axis is measured, so a mirror in x reads as a half turn: a = -1, b = 0 gives 180.
    return std::atan2(m_world.b, m_world.a) * (180.0f / 3.14159265358979f);
}

glm::vec2 SkeletonBone::WorldScale() const {
    const float sx = std::sqrt(m_world.a * m_world.a + m_world.b * m_world.b);
    float sy = std::sqrt(m_world.c * m_world.c + m_world.d * m_world.d);
    // A negative determinant means the axes are mirrored, and the sign is put on y by convention.
    // A plain x mirror (a = -1, d = 1) therefore reads as scale (1, -1), which fits the 180
    // degrees WorldRotation reports for it.
    if (m_world.a * m_world.d - m_world.b * m_world.c < 0.0f) sy = -sy;
    return {sx, sy};
}

// Null data is swapped for the shared empty set here, so the rest of the class can use m_data
// without a check.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(data ? std::move(data) : EmptyData()) {
    m_bones.resize(m_data->bones.size());
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        m_bones[i].m_data = &m_data->bones[i];
        m_bones[i].m_index = static_cast<int>(i);
        m_bones[i].m_parent = m_data->bones[i].parent;
    }
    m_setupBones.reserve(m_bones.size());
    for (const BoneData& d : m_data->bones)
        m_setupBones.push_back({d.x, d.y, d.rotation, d.scaleX, d.scaleY});
    m_slots.resize(m_data->slots.size());
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i].m_data = &m_data->slots[i];
        m_slots[i].m_index = static_cast<int>(i);
    }
    m_drawOrder = m_data->SetupDrawOrder();
    m_pose.bones.resize(m_bones.size());
    m_pose.slots.resize(m_slots.size());
    // Slots come first because ResetPose copies each slot's own colour into the pose; the update
    // then needs the finished pose.
    SetSlotsToSetup();
    ResetPose();
    UpdateWorldTransform();
}

SkeletonBone* Skeleton::FindBone(std::string_view name) {
    const int i = m_data->FindBoneIndex(name);
    return i < 0 ? nullptr : &m_bones[static_cast<std::size_t>(i)];
}

const SkeletonBone* Skeleton::FindBone(std::string_view name) const {
    const int i = m_data->FindBoneIndex(name);
    return i < 0 ? nullptr : &m_bones[static_cast<std::size_t>(i)];
}

SkeletonSlot* Skeleton::FindSlot(std::string_view name) {
    const int i = m_data->FindSlotIndex(name);
    return i < 0 ? nullptr : &m_slots[static_cast<std::size_t>(i)];
}

const SkeletonSlot* Skeleton::FindSlot(std::string_view name) const {
    const int i = m_data->FindSlotIndex(name);
    return i < 0 ? nullptr : &m_slots[static_cast<std::size_t>(i)];
}

bool Skeleton::SetSkin(std::string_view name) {
    if (name.empty()) {
        m_skin = nullptr;
        return true;
    }
    const SkinData* skin = m_data->FindSkin(name);
    if (!skin) {
        Log::Warning("Skeleton '" + m_data->name + "': no skin named '" + std::string(name) + "'");
        return false;
    }
    // Only the pointer changes here. The slots notice at the next UpdateWorldTransform, when
    // m_skin differs from the skin they were resolved with.
    m_skin = skin;
    return true;
}

const std::string& Skeleton::SkinName() const { return m_skin ? m_skin->name : EmptyString(); }

void Skeleton::ResetPose() {
    std::copy(m_setupBones.begin(), m_setupBones.end(), m_pose.bones.begin());
    // A null attachment means no animation keys one. That differs from a pointer to an empty name,
    // which is keyed and hides the slot.
    for (std::size_t i = 0; i < m_slots.size(); ++i) m_pose.slots[i] = {m_slots[i].color, false, nullptr};
}

void Skeleton::SetSlotsToSetup() {
    for (SkeletonSlot& s : m_slots) {
        s.color = s.m_data->color;
        s.m_attachment = s.m_data->attachment;
    }
}

void Skeleton::UpdateWorldTransform() {
    // True on the first update and whenever a flip differs from the last one used. It counts as a
    // moved parent for the root bones, and from them m_moved carries the change down to every
    // descendant.
    const bool rootMoved = !m_rootPosed || flipX != m_rootFlipX || flipY != m_rootFlipY;
    if (rootMoved) {
        m_root = Affine2::FromPose(0.0f, 0.0f, 0.0f, flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
        m_rootFlipX = flipX;
        m_rootFlipY = flipY;
        m_rootPosed = true;
    }
    SkeletonBone* bones = m_bones.data();
    const BonePose* poses = m_pose.bones.data();
    const std::size_t count = m_bones.size();
    for (std::size_t i = 0; i < count; ++i) {
        SkeletonBone& bone = bones[i];
        const BonePose& p = poses[i];
        const int parent = bone.m_parent;
        // Parents come before their children in the data, so theirs is already up to date.
        const SkeletonBone* up = parent >= 0 ? &bones[static_cast<std::size_t>(parent)] : nullptr;
        const bool parentMoved = up ? up->m_moved : rootMoved;
        // Bit for bit: the same inputs would give the same transform again.
        const bool turned =
            !bone.m_posed || std::memcmp(&p.rotation, &bone.m_posedFrom.rotation, sizeof p.rotation) != 0;
        if (!parentMoved && !turned && std::memcmp(&p, &bone.m_posedFrom, sizeof p) == 0) {
            // Must be cleared even though nothing is computed, or the children would take last
            // update's flag for a fresh move.
            bone.m_moved = false;
            continue;
        }
        // As FromPose would turn it (a zero of the other sign gets its own sine).
        if (turned) {
            // Sine and cosine are redone only when the rotation itself changed; a bone that
            // slides, scales or follows its parent reuses the stored pair.
            const float r = p.rotation * (3.14159265358979f / 180.0f);
            bone.m_cos = std::cos(r);
            bone.m_sin = std::sin(r);
        }
        bone.m_posedFrom = p;
        bone.m_posed = true;
        bone.m_moved = true;
        const float cs = bone.m_cos;
        const float sn = bone.m_sin;
        const Affine2 local{cs * p.scaleX, sn * p.scaleX, -sn * p.scaleY, cs * p.scaleY, p.x, p.y};
        // The parent goes on the left because the local transform applies first. Under a parent at
        // (10, 0) turned 90 degrees, a child at (5, 0) lands at (10, 5).
        bone.m_world = (up ? up->m_world : m_root) * local;
    }
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        SkeletonSlot& s = m_slots[i];
        const SlotPose& p = m_pose.slots[i];
        // Colours are copied before the early exit below, since they can change while the sprite
        // stays the same.
        s.m_keyedColor = p.colorKeyed;
        s.m_poseColor = p.color;
        const std::string& name = p.attachment ? *p.attachment : s.m_attachment;
        // Keyed names live in the animation data and the own name in the slot, so the same
        // address with no edit and the same skin means the same sprite as last frame.
        const bool same = &name == s.m_resolvedFrom && m_skin == s.m_resolvedSkin && !s.m_attachmentChanged;
        if (same && (s.m_sprite || s.m_resolvedHidden)) continue;
        s.m_resolvedFrom = &name;
        s.m_resolvedSkin = m_skin;
        s.m_attachmentChanged = false;
        s.m_currentAttachment = name;
        const std::string* shown = &name;
        if (m_skin && !name.empty()) {
            // A name the skin does not list is shown as it is; one mapped to an empty string hides
            // the slot.
            auto it = m_skin->attachments.find(name);
            if (it != m_skin->attachments.end()) shown = &it->second;
        }
        // A name the registry does not know is looked up again each frame (it warns once), so a
        // sprite registered later still appears.
        s.m_resolvedHidden = shown->empty();
        s.m_sprite = shown->empty() ? nullptr : SpriteRegistry::Find(*shown);
    }
}

} // namespace eng
