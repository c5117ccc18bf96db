/*
 * Plays animation tracks on a skeleton and turns the resulting pose into quads. Update advances
 * the tracks and marks the pose dirty; LateUpdate then either poses the skeleton at once or, when
 * poses are made on demand, only captures the state into m_owedPose. Code here that reads bones or
 * slots, or changes the skin or flip, calls PoseOwed first. UpdatePose poses straight away and
 * drops an owed capture. Drawing and bounds share ForEachQuad, which places each visible slot's
 * sprite.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/render/Silhouette.h"
#include "engine/render/Sprite.h"

namespace eng {
namespace {

const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

bool s_posesOnDemand = false;
const StaticReset s_reset("SkeletonAnimation", [] { s_posesOnDemand = false; });

} // namespace

void SkeletonAnimation::SetPosesOnDemand(bool onDemand) { s_posesOnDemand = onDemand; }

// Applies the captured state, not the tracks as they stand now, so a late reader gets the pose
// LateUpdate noted. It is const because readers such as WorldBounds and DrawQuads are.
void SkeletonAnimation::PoseNow() const {
    m_poseOwed = false;
    if (!m_skeleton) return;
    m_state.Apply(*m_skeleton, m_owedPose);
    m_skeleton->UpdateWorldTransform();
}

bool SkeletonAnimation::SetSkeleton(std::string_view name) {
    std::shared_ptr<const SkeletonData> data = SkeletonDataRegistry::Find(name);
    // Passed as a copy, so the pointer can still be tested below. When the lookup gives null, the
    // current skeleton is removed as well.
    SetSkeletonData(data);
    return data != nullptr;
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    m_poseOwed = false; // the pose noted belongs to the skeleton going away
    // The state gets its copy before the pointer is moved into the skeleton. The pose is then made
    // at once, so the new skeleton is usable without waiting for LateUpdate.
    m_state.SetData(data);
    if (data)
        m_skeleton.emplace(std::move(data));
    else
        m_skeleton.reset();
    UpdatePose();
}

const std::string& SkeletonAnimation::SkeletonName() const {
    return m_skeleton ? m_skeleton->Data().name : EmptyString();
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    auto entry = m_state.SetAnimation(track, name, loop);
    // A null entry leaves the pose flag as it was, so a failed request causes no extra posing.
    if (entry) m_poseDirty = true;
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop,
                                                            float delay) {
    auto entry = m_state.AddAnimation(track, name, loop, delay);
    if (entry) m_poseDirty = true;
    return entry;
}

void SkeletonAnimation::ClearTrack(int track) {
    m_state.ClearTrack(track);
    m_poseDirty = true;
}

void SkeletonAnimation::ClearTracks() {
    m_state.ClearTracks();
    m_poseDirty = true;
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const {
    return m_skeleton && m_skeleton->Data().FindAnimation(name) != nullptr;
}

float SkeletonAnimation::AnimationDuration(std::string_view name) const {
    const Animation* a = m_skeleton ? m_skeleton->Data().FindAnimation(name) : nullptr;
    return a ? a->duration : 0.0f;
}

// Steps by exactly the seconds given, without timeScale, and poses immediately instead of leaving
// it to LateUpdate.
void SkeletonAnimation::Advance(float seconds) {
    m_state.Update(seconds);
    UpdatePose();
}

void SkeletonAnimation::UpdatePose() {
    m_poseDirty = false;
    m_poseOwed = false; // superseded
    if (!m_skeleton) return;
    m_state.Apply(*m_skeleton);
    m_skeleton->UpdateWorldTransform();
}

void SkeletonAnimation::Update() {
    const float dt = Time::DeltaTime() * timeScale;
    // With a zero or negative step the tracks stand still, but a pose already marked dirty by
    // another call is still made in LateUpdate.
    if (dt > 0.0f) {
        m_state.Update(dt);
        m_poseDirty = true;
    }
}

// Runs once after the frame's changes, so several calls that mark the pose dirty cost one pose. In
// on-demand mode a newer capture overwrites one nobody asked for, and that older pose is never
// computed.
void SkeletonAnimation::LateUpdate() {
    if (!m_poseDirty) return;
    if (!s_posesOnDemand || !m_skeleton) return UpdatePose();
    m_poseDirty = false;
    m_state.Capture(*m_skeleton, m_owedPose);
    m_poseOwed = true;
}

SkeletonSlot* SkeletonAnimation::FindSlot(std::string_view name) {
    PoseOwed();
    return m_skeleton ? m_skeleton->FindSlot(name) : nullptr;
}

SkeletonBone* SkeletonAnimation::FindBone(std::string_view name) {
    PoseOwed();
    return m_skeleton ? m_skeleton->FindBone(name) : nullptr;
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    if (!m_skeleton) {
        Log::Warning("SkeletonAnimation '" + Name() + "': no skeleton to put skin '" + std::string(name) +
                     "' on");
        return false;
    }
    PoseOwed(); // the pose noted was for the skin in use then
    const bool ok = m_skeleton->SetSkin(name);
    // The slots still hold sprites from the previous skin, so a new pose is needed to resolve them
    // again.
    if (ok) m_poseDirty = true;
    return ok;
}

const std::string& SkeletonAnimation::SkinName() const {
    return m_skeleton ? m_skeleton->SkinName() : EmptyString();
}

bool SkeletonAnimation::SetAttachment(std::string_view slot, std::string attachment) {
    // FindSlot settles an owed pose before the name changes; the new attachment is then resolved
    // with the next pose.
    SkeletonSlot* s = FindSlot(slot);
    if (!s) return false;
    s->SetAttachmentName(std::move(attachment));
    m_poseDirty = true;
    return true;
}

void SkeletonAnimation::SetFlip(bool flipX, bool flipY) {
    if (!m_skeleton) return;
    // Settled before the flip changes, because posing reads flipX and flipY at that moment and
    // would otherwise mirror the older pose.
    PoseOwed();
    m_skeleton->flipX = flipX;
    m_skeleton->flipY = flipY;
    m_poseDirty = true;
}

glm::vec3 SkeletonAnimation::BoneWorldPosition(std::string_view bone) const {
    PoseOwed();
    const SkeletonBone* b = m_skeleton ? m_skeleton->FindBone(bone) : nullptr;
    // Without a skeleton or a bone of that name the local origin is used, so the result is the
    // entity's own position.
    const glm::vec2 p = b ? b->WorldPosition() : glm::vec2(0.0f);
    return GetTransform().TransformPoint(glm::vec3(p, 0.0f));
}

// Calls fn for each slot with a valid sprite, in draw order, with its corners mapped through
// toTarget. The caller picks the space: world for bounds, screen for drawing.
template <class Fn>
void SkeletonAnimation::ForEachQuad(const Affine2& toTarget, Fn&& fn) const {
    PoseOwed();
    if (!m_skeleton) return;
    const std::vector<SkeletonSlot>& slots = m_skeleton->Slots();
    const std::vector<SkeletonBone>& bones = m_skeleton->Bones();
    for (int index : m_skeleton->DrawOrder()) {
        const SkeletonSlot& slot = slots[static_cast<std::size_t>(index)];
        const Sprite* sprite = slot.CurrentSprite();
        if (!sprite || !sprite->Valid()) continue;
        const SlotData& sd = slot.Data();
        // Read from right to left: the slot's own offset, if there is one, then its bone, then the
        // target space. The test below spares slots without an offset a sine, a cosine and a
        // product.
        Affine2 place = toTarget * bones[static_cast<std::size_t>(sd.bone)].World();
        if (sd.x != 0.0f || sd.y != 0.0f || sd.rotation != 0.0f || sd.scaleX != 1.0f || sd.scaleY != 1.0f)
            place = place * Affine2::FromPose(sd.x, sd.y, sd.rotation, sd.scaleX, sd.scaleY);
        const glm::vec2 size = sprite->SizeInUnits();
        // The pivot is a fraction of the size and lands on the slot's origin. A 2 by 1 sprite with
        // pivot (0.5, 0.5) spans (-1, -0.5) to (1, 0.5).
        const glm::vec2 lo = -sprite->pivot * size;
        const glm::vec2 hi = lo + size;
        // The corners go round the quad from lowest x and y; drawing pairs them by index with the
        // sprite's uvs.
        const glm::vec2 corners[4] = {place.Apply({lo.x, lo.y}), place.Apply({hi.x, lo.y}),
                                      place.Apply({hi.x, hi.y}), place.Apply({lo.x, hi.y})};
        fn(slot, *sprite, corners);
    }
}

bool SkeletonAnimation::WorldBounds(glm::vec2& min, glm::vec2& max) const {
    // False leaves min and max untouched.
    if (!m_skeleton) return false;
    const Affine2 toWorld = Affine2::FromMatrixXY(GetTransform().LocalToWorldMatrix());
    // Starts as an inside-out box, so the first point sets both ends.
    min = glm::vec2(std::numeric_limits<float>::infinity());
    max = glm::vec2(-std::numeric_limits<float>::infinity());
    bool any = false;
    ForEachQuad(toWorld, [&](const SkeletonSlot&, const Sprite&, const glm::vec2(&corners)[4]) {
        for (const glm::vec2& p : corners) {
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
        any = true;
    });
    // With no sprite to measure, the box is taken around the bone origins; a single bone gives a
    // box of zero size.
    if (!any) {
        for (const SkeletonBone& b : m_skeleton->Bones()) {
            const glm::vec2 p = toWorld.Apply(b.WorldPosition());
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
        // The loop had nothing to visit, so the infinities are replaced by the entity's position.
        if (m_skeleton->Bones().empty()) min = max = glm::vec2(GetTransform().Position());
    }
    return true;
}

void SkeletonAnimation::DrawWorld(const glm::mat4& worldToScreen, QuadSink& sink) const {
    if (drawInWorld) DrawQuads(worldToScreen * GetTransform().LocalToWorldMatrix(), sink);
}

void SkeletonAnimation::DrawQuads(const glm::mat4& localToScreen, QuadSink& sink,
                                  const glm::vec4& tint) const {
    const glm::vec4 whole = color * tint;
    // Written as a negated comparison so that a NaN alpha is skipped along with zero and negative
    // ones.
    if (!m_skeleton || !(whole.a > 0.0f)) return;
    ForEachQuad(Affine2::FromMatrixXY(localToScreen),
                [&](const SkeletonSlot& slot, const Sprite& sprite, const glm::vec2(&corners)[4]) {
                    const glm::vec4 colour = slot.DrawColor() * whole;
                    if (!(colour.a > 0.0f)) return;
                    glm::vec2 uvs[4];
                    sprite.CornerUvs(uvs);
                    sink.AddQuad(sprite.image, grey, corners, uvs, colour);
                    // The flash is a second quad over the same corners, added after the sprite.
                    // Its alpha follows the slot's: a flash of 0.5 on a slot at 0.8 is drawn at
                    // 0.4, so it fades with the sprite.
                    if (flashColor.a > 0.0f)
                        sink.AddQuad(Silhouette::Of(sprite.image), false, corners, uvs,
                                     glm::vec4(glm::vec3(flashColor), flashColor.a * colour.a));
                });
}

} // namespace eng
