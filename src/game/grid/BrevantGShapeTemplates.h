#pragma once
// The shape templates: cell patterns by template id, read from content/shapes.json, and the
// builders of a shape entity tree and of the board's cell template.
#include <string>
#include <vector>
#include "engine/core/Prefab.h"
#include "engine/json/JsonRecordDecl.h"
#include "helpers/BrevantGTypes.h"

namespace eng {
class Entity;
}

namespace Brevant {

class BrevantGirdShape;

/// One cell of a template: row (0 on top) and column offsets.
struct ShapeCellDesc {
    int row = 0;
    int col = 0;
};
ENG_JSON_RECORD_DECLARE(ShapeCellDesc)

/// One template: its id and cells; the first cell is the anchor.
struct ShapeTemplateDesc {
    int id = 0;
    std::vector<ShapeCellDesc> cells;
};
ENG_JSON_RECORD_DECLARE(ShapeTemplateDesc)

struct ShapeTemplateFile {
    std::vector<ShapeTemplateDesc> shapes;
};
ENG_JSON_RECORD_DECLARE(ShapeTemplateFile)

class BrevantGShapeTemplates {
public:
    /// Templates read from a file. Unreadable files give the built-in set; templates without
    /// cells, with a duplicate id or with a repeated cell are dropped (each logged).
    static std::vector<ShapeTemplateDesc> LoadFromFile(const std::string& path);
    /// The shipped templates (content/shapes.json, read once).
    static const std::vector<ShapeTemplateDesc>& All();
    /// A shipped template by id, or null.
    static const ShapeTemplateDesc* Find(int id);
    /// The built-in set: ids 0 (one cell), 1 (two across) and 2 (two down).
    static std::vector<ShapeTemplateDesc> Defaults();

    /// Builds a shape (root, holder, scale holder, effect player, cells, card) under parent, its
    /// cells drawn with the kind's level-1 sprite, laid out and validated.
    static BrevantGirdShape* Build(const ShapeTemplateDesc& desc, ShapeInfoType kind, eng::Entity* parent);
    /// The same tree built on an existing root (a template's builder fills the root it is given).
    static BrevantGirdShape& BuildInto(const ShapeTemplateDesc& desc, ShapeInfoType kind, eng::Entity& root);
    /// The board cell template: a CELL_PIXELS square rect, the tile image and a BrevantGird.
    static const eng::Prefab& GirdPrefab();

    /// Forgets the cached templates.
    static void ResetCacheForTests();

private:
    static inline std::vector<ShapeTemplateDesc> s_all;
    static inline bool s_loaded = false;
};

} // namespace Brevant
