#pragma once
// The backgrounds of the battles: one object per battle index, only the current battle's shown.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Brevant {

class BrevantGLevelManager;

class BrevantGBGBattleMapHandler : public eng::Component {
public:
    /// Background objects indexed by battle (empty entries are left alone).
    std::vector<eng::Ref<eng::Entity>> m_bgs;

    /// Shows exactly the background of the progress store's CurrBattleIndex (none for an index
    /// beyond the array).
    void UpdateBGMap(BrevantGLevelManager* levelManager = nullptr);
    /// The index of the background shown, or -1.
    int ActiveIndex() const;

    /// Builds the five worlds' backgrounds (meadow, desert, snowfield, volcano, night castle),
    /// each of parallax layers, under `parent`; all hidden until UpdateBGMap. Their pictures are
    /// drawn when a world is first shown.
    static BrevantGBGBattleMapHandler* Create(eng::Entity* parent);

private:
    // Layers of the built backgrounds waiting for their pictures: (renderer, sprite name).
    std::vector<std::vector<std::pair<eng::Ref<eng::SpriteRenderer>, std::string>>> m_pending;
    void ShowArt(int index);
};

} // namespace Brevant
