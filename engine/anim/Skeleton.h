#pragma once
// One posed instance of a SkeletonData: the local pose of every bone, world transforms in
// skeleton space (the owning entity's local space), and the slots with their colours,
// attachments and the sprites they resolve to through the active skin.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonData.h"

namespace eng {

struct Sprite;

/// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine2 {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    /// Translate × rotate (degrees) × scale.
    static Affine2 FromPose(float x, float y, float rotationDegrees, float scaleX, float scaleY);
    /// The x, y part of a 3D affine matrix acting on points with z = 0 (exact for those).
    static Affine2 FromMatrixXY(const glm::mat4& m) {
        return {m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]};
    }
    /// The transformed point.
    glm::vec2 Apply(glm::vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// this ∘ other (other applied first).
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
};

class SkeletonBone {
public:
    const BoneData& Data() const { return *m_data; }
    const std::string& Name() const { return m_data->name; }
    int Index() const { return m_index; }
    /// Index of the parent bone, -1 for a root.
    int ParentIndex() const { return m_data->parent; }
    /// Skeleton-space transform, as of the last UpdateWorldTransform.
    const Affine2& World() const { return m_world; }
    glm::vec2 WorldPosition() const { return {m_world.tx, m_world.ty}; }
    /// Rotation of the bone's x axis in skeleton space, degrees.
    float WorldRotation() const;
    /// Lengths of the bone's axes in skeleton space (y negative when mirrored).
    glm::vec2 WorldScale() const;

private:
    friend class Skeleton;
    const BoneData* m_data = nullptr;
    int m_index = 0;
    int m_parent = -1;
    Affine2 m_world;
    // The local pose m_world was last made from, with the cosine and sine of its rotation: a bone
    // whose pose and parent stand still keeps its transform, one that only moves skips the turn.
    BonePose m_posedFrom;
    float m_cos = 1.0f;
    float m_sin = 0.0f;
    bool m_posed = false;
    // m_world was made again in the last update, so the children's must be too.
    bool m_moved = true;
};

class SkeletonSlot {
public:
    const SlotData& Data() const { return *m_data; }
    const std::string& Name() const { return m_data->name; }
    int Index() const { return m_index; }
    int BoneIndex() const { return m_data->bone; }

    /// The slot's own colour (setup colour at first). An animation that keys this slot's colour
    /// overrides it while it applies; elsewhere it shows as set.
    glm::vec4 color{1.0f};

    /// The attachment shown when no animation keys one (setup attachment at first; empty hides).
    const std::string& AttachmentName() const { return m_attachment; }
    /// Replaces the slot's own attachment (a SpriteRegistry name; empty hides).
    void SetAttachmentName(std::string name) {
        m_attachment = std::move(name);
        m_attachmentChanged = true;
    }

    /// Colour drawn this frame before the skeleton's tint: the keyed colour or `color`.
    glm::vec4 DrawColor() const { return m_keyedColor ? m_poseColor : color; }
    /// Attachment name in effect this frame (keyed or own), before the skin.
    const std::string& CurrentAttachmentName() const { return m_currentAttachment; }
    /// Sprite drawn this frame (after the skin), or null.
    const Sprite* CurrentSprite() const { return m_sprite; }

private:
    friend class Skeleton;
    // What every frame reads comes first, close to `color`; the names only when they change.
    const SlotData* m_data = nullptr;
    int m_index = 0;
    // Results of the last UpdateWorldTransform.
    glm::vec4 m_poseColor{1.0f};
    bool m_keyedColor = false;
    bool m_attachmentChanged = true;
    // The skin maps the attachment to nothing: hidden, with no sprite to look up again.
    bool m_resolvedHidden = false;
    const Sprite* m_sprite = nullptr;
    // What m_sprite was resolved from, so an unchanged slot skips the string work each frame.
    const std::string* m_resolvedFrom = nullptr;
    const SkinData* m_resolvedSkin = nullptr;
    std::string m_attachment;
    std::string m_currentAttachment;
};

class Skeleton {
public:
    /// A skeleton in its setup pose; null data gives an empty skeleton.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    // Slots remember addresses inside the skeleton; it stays where it was made.
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *m_data; }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return m_data; }

    std::vector<SkeletonBone>& Bones() { return m_bones; }
    const std::vector<SkeletonBone>& Bones() const { return m_bones; }
    std::vector<SkeletonSlot>& Slots() { return m_slots; }
    const std::vector<SkeletonSlot>& Slots() const { return m_slots; }
    /// The bone of that name, or null.
    SkeletonBone* FindBone(std::string_view name);
    const SkeletonBone* FindBone(std::string_view name) const;
    /// The slot of that name, or null.
    SkeletonSlot* FindSlot(std::string_view name);
    const SkeletonSlot* FindSlot(std::string_view name) const;
    /// Slot indices in draw order.
    const std::vector<int>& DrawOrder() const { return m_drawOrder; }

    /// Switches the skin (empty: none). Unknown names are logged and change nothing.
    bool SetSkin(std::string_view name);
    /// The active skin's name, empty for none.
    const std::string& SkinName() const;

    /// The local pose animations write into; reset by ResetPose.
    SkeletonPose& Pose() { return m_pose; }
    const SkeletonPose& Pose() const { return m_pose; }
    /// Bones back to their setup pose; slots unkeyed (showing their own colour and attachment).
    void ResetPose();
    /// Slots' own colours and attachments back to the setup values too.
    void SetSlotsToSetup();

    /// Mirrors the whole skeleton about its origin.
    bool flipX = false;
    bool flipY = false;

    /// Computes every bone's skeleton-space transform from the pose and resolves the slots'
    /// colours, attachments and sprites for drawing.
    void UpdateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> m_data;
    std::vector<SkeletonBone> m_bones;
    std::vector<SkeletonSlot> m_slots;
    std::vector<int> m_drawOrder;
    SkeletonPose m_pose;
    // The data's setup pose side by side, so a reset is one copy.
    std::vector<BonePose> m_setupBones;
    const SkinData* m_skin = nullptr;
    // The mirror the bones were last posed under, and its transform.
    Affine2 m_root;
    bool m_rootFlipX = false;
    bool m_rootFlipY = false;
    bool m_rootPosed = false;
};

} // namespace eng
