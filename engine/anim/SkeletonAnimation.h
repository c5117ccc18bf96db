#pragma once
// An animated skeleton in the world. Its animation state moves on by frame time × timeScale in
// Update (the game sets timeScale to run animations at game speed); the pose is applied and the
// bones' transforms computed in LateUpdate (or at once by Advance), so animations set during a
// frame show in that frame. Each slot with an attachment is drawn as a sprite quad at its bone,
// in draw order, among the world sprites by sortingOrder.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/render/WorldDrawable.h"

namespace eng {

class SkeletonAnimation : public Component, public WorldDrawable {
public:
    /// Animation speed of the whole skeleton (0 pauses it).
    float timeScale = 1.0f;
    /// Tint of the whole skeleton: multiplies every slot's colour.
    glm::vec4 color{1.0f};
    /// Light added over every part (hit flashes): its white outline tinted by rgb, as strong as
    /// alpha; alpha 0 adds nothing.
    glm::vec4 flashColor{0.0f};
    /// Draw order among world sprites (lower first; equal ones keep scene order).
    int sortingOrder = 0;
    /// Draw desaturated.
    bool grey = false;
    /// Drawn among the world sprites. A SkeletonGraphic on the entity clears it and draws the
    /// skeleton inside its canvas layer instead.
    bool drawInWorld = true;

    /// Uses the registry's skeleton of that name (unknown: logged there, the skeleton is
    /// removed). Tracks are cleared; the setup pose shows at once.
    bool SetSkeleton(std::string_view name);
    /// Uses this data (null removes the skeleton).
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    bool HasSkeleton() const { return m_skeleton.has_value(); }
    /// Name of the data in use, empty without one.
    const std::string& SkeletonName() const;

    /// The animation state (tracks, queue, listeners); usable without a skeleton (then every
    /// animation name is unknown).
    AnimationState& State() { return m_state; }
    const AnimationState& State() const { return m_state; }
    /// Plays an animation by name on a track now; unknown names are logged once and ignored (null).
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    /// Queues an animation after the track's last one (see AnimationState::AddAnimation).
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
    /// Empties a track (its entry ends; its bones go back to the setup pose).
    void ClearTrack(int track);
    /// Empties every track.
    void ClearTracks();
    std::shared_ptr<TrackEntry> GetCurrent(int track = 0) const { return m_state.GetCurrent(track); }
    /// The current entry without sharing it, for reads in a frame (null for none).
    const TrackEntry* CurrentEntry(int track = 0) const { return m_state.CurrentEntry(track); }
    /// Name of the track's current animation, empty when none.
    const std::string& CurrentAnimationName(int track = 0) const {
        return m_state.CurrentAnimationName(track);
    }
    /// True when the track's current animation has played to its end (or the track is empty).
    bool IsComplete(int track = 0) const { return m_state.IsComplete(track); }
    /// True when the skeleton has an animation of that name.
    bool HasAnimation(std::string_view name) const;
    /// Duration of an animation in seconds, 0 when unknown.
    float AnimationDuration(std::string_view name) const;

    /// Moves the animation on by `seconds` of animation time at once (events and completions
    /// fire) and poses the skeleton, e.g. to show a new animation's first frame now or to put
    /// units out of step. The component's timeScale does not apply; entries' own ones do.
    void Advance(float seconds);
    /// Applies the current animation state to the skeleton now.
    void UpdatePose();

    /// The posed skeleton, or null without data.
    Skeleton* GetSkeleton() {
        PoseOwed();
        return m_skeleton ? &*m_skeleton : nullptr;
    }
    const Skeleton* GetSkeleton() const {
        PoseOwed();
        return m_skeleton ? &*m_skeleton : nullptr;
    }
    /// A slot by name (null when unknown or without a skeleton): its colour, its attachment.
    SkeletonSlot* FindSlot(std::string_view name);
    /// A bone by name, or null.
    SkeletonBone* FindBone(std::string_view name);
    /// Switches the skin (empty: none); unknown skins are logged and change nothing.
    bool SetSkin(std::string_view name);
    /// The active skin's name, empty for none.
    const std::string& SkinName() const;
    /// Sets a slot's own attachment (empty hides it); false for an unknown slot.
    bool SetAttachment(std::string_view slot, std::string attachment);
    /// Mirrors the skeleton about its origin.
    void SetFlip(bool flipX, bool flipY);

    /// World position of a bone's origin (the entity's position for an unknown bone).
    glm::vec3 BoneWorldPosition(std::string_view bone) const;
    /// World-space box around the drawn attachments (around the bones when none is drawn);
    /// false without a skeleton.
    bool WorldBounds(glm::vec2& min, glm::vec2& max) const;

    int WorldSortingOrder() const override { return sortingOrder; }
    void DrawWorld(const glm::mat4& worldToScreen, QuadSink& sink) const override;
    /// Hands one quad per drawn slot to the sink, in draw order, mapped from the entity's local
    /// space by `localToScreen`, coloured slot colour × color × `tint`.
    void DrawQuads(const glm::mat4& localToScreen, QuadSink& sink,
                   const glm::vec4& tint = glm::vec4(1.0f)) const;

    /// When on, the end of the frame only notes what the pose would be and the skeleton is
    /// posed so when something first looks at it (bones, slots, bounds, drawing): for runs that
    /// never show a picture. Every look gives what it would have given otherwise. Off by default.
    static void SetPosesOnDemand(bool onDemand);

protected:
    void Update() override;
    void LateUpdate() override;

private:
    /// Poses the skeleton as noted at the last frame's end, if that is still to do.
    void PoseOwed() const {
        if (m_poseOwed) PoseNow();
    }
    void PoseNow() const;

    // Calls fn(slot, sprite, corners) for every drawn slot in draw order, corners mapped from
    // the entity's local space by `toTarget` (to the world or to the screen).
    template <class Fn>
    void ForEachQuad(const Affine2& toTarget, Fn&& fn) const;

    // Mutable: a pose owed is settled on the first look, through const accessors too.
    mutable std::optional<Skeleton> m_skeleton;
    mutable AnimationState m_state;
    bool m_poseDirty = false;
    mutable bool m_poseOwed = false;
    AnimationState::Snapshot m_owedPose;
};

} // namespace eng
