#include "game/art/BrevantGHomeArt.h"
#include "engine/core/Mathf.h"

#include <cmath>
#include <vector>

#include "engine/render/Paint.h"
#include "engine/render/Path.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/VectorPainter.h"
#include "game/art/BrevantGArt.h"
#include "game/art/BrevantGArtStyle.h"

namespace Brevant {
namespace {

using eng::Paint;
using eng::Path;
using eng::Rgba8;
using eng::VectorPainter;
using Art = BrevantGHomeArt;
using Style = BrevantGArtStyle;

using eng::kPi;

// ---- Bar and tiles ----------------------------------------------------------------------------

void BottomBar(VectorPainter& p) {
    p.Fill(Path::Rect(0, 6, 64, 58),
           Paint::Linear({0, 6}, {0, 64}, Rgba8::Hex(0x34407a), Rgba8::Hex(0x1b2042)));
    p.Fill(Path::Rect(0, 0, 64, 8), Paint::Solid(Style::OUTLINE));
    p.Fill(Path::Rect(0, 8, 64, 4), Paint::Solid(Rgba8::Hex(0x6a7cc4)));
}

// Light greys only: the tab button's colour gives the tile its hue.
void TabFrame(VectorPainter& p, bool selected) {
    const float w = static_cast<float>(Art::TAB_FRAME_WIDTH);
    const float h = static_cast<float>(Art::TAB_FRAME_HEIGHT);
    const Path tile = Path::RoundedRect(4, 3, w - 8, h - 9, 18);
    p.Shadow(tile, 3.0f, {0.0f, 3.0f}, Style::SHADOW);
    p.Fill(tile, Paint::Linear({0, 3}, {0, h - 6}, Style::WHITE, Rgba8::Hex(selected ? 0xd6dbe6 : 0xb4bdd2)));
    p.Stroke(tile, 3.0f, Paint::Solid(Style::OUTLINE));
    const Path inner = Path::RoundedRect(10, 9, w - 20, h - 22, 13);
    if (selected) {
        p.Fill(inner, Paint::Linear({0, 9}, {0, h - 13}, Style::WHITE, Rgba8::Hex(0xc8cfdf)));
        p.Fill(inner, Paint::Radial({w * 0.5f, 24}, 44, Rgba8::Hex(0xffffff, 200), Rgba8::Hex(0xffffff, 0)));
        p.Stroke(inner, 3.0f, Paint::Solid(Rgba8::Hex(0xffffff, 230)));
    } else {
        p.Fill(inner, Paint::Linear({0, 9}, {0, h - 13}, Rgba8::Hex(0xdfe4ef), Rgba8::Hex(0x96a2bd)));
    }
    p.Fill(Path::RoundedRect(16, 6, w - 32, 3, 1.5f), Paint::Solid(Style::HIGHLIGHT));
}

// ---- Tab icons (96 × 96) ------------------------------------------------------------------------

void Sword(VectorPainter& p, float degrees) {
    const glm::vec2 c{48, 50};
    auto turned = [&](Path path) { return path.Rotate(degrees, c); };
    Style::Body(p, turned(Path::Polygon({{48, 4}, {55, 13}, {55, 62}, {41, 62}, {41, 13}})),
                Rgba8::Hex(0xf6f9fc), Rgba8::Hex(0xa3b0c6));
    p.Stroke(turned(Path::Line({48, 14}, {48, 58})), 2.0f, Paint::Solid(Rgba8::Hex(0x8b97ad)));
    Style::Body(p, turned(Path::RoundedRect(30, 61, 36, 9, 4.5f)), Style::GOLD, Style::GOLD_DARK);
    Style::Body(p, turned(Path::RoundedRect(44, 70, 8, 15, 3)), Rgba8::Hex(0x9a5a36), Rgba8::Hex(0x5f3420));
    Style::Body(p, turned(Path::Circle(48, 89, 5.5f)), Style::GOLD, Style::GOLD_DARK, 2.5f);
}

void Battle(VectorPainter& p) {
    Sword(p, -38.0f);
    Sword(p, 38.0f);
    Style::Highlight(p, 36, 26, 4, 2);
}

void Upgrade(VectorPainter& p) {
    // The hero's helmet with its plume, and the green arrow of getting stronger.
    Style::Body(p, Path::Polygon({{40, 22}, {50, 6}, {60, 10}, {52, 26}}), Rgba8::Hex(0xff7a6a),
                Rgba8::Hex(0xc8322a));
    Path dome;
    dome.MoveTo({14, 84}).LineTo({14, 54}).Arc({44, 54}, 30, 180, 180).LineTo({74, 84}).Close();
    Style::Body(p, dome, Rgba8::Hex(0x8ed0ff), Rgba8::Hex(0x2f7fe0));
    p.Fill(Path::RoundedRect(22, 52, 44, 10, 5), Paint::Solid(Style::OUTLINE));
    p.Fill(Path::Rect(40, 62, 8, 20), Paint::Solid(Rgba8::Hex(0x1f4f9c)));
    Style::Highlight(p, 30, 38, 7, 3.5f);
    const Path arrow = Path::Polygon({{74, 18}, {93, 42}, {82, 42}, {82, 70}, {66, 70}, {66, 42}, {55, 42}});
    Style::Body(p, arrow, Rgba8::Hex(0x9cf574), Rgba8::Hex(0x2fa83a));
    Style::Highlight(p, 72, 30, 3, 2);
}

void Card(VectorPainter& p) {
    const glm::vec2 c{48, 50};
    Style::Body(p, Path::RoundedRect(22, 14, 46, 66, 8).Rotate(-14.0f, c), Rgba8::Hex(0x6a58b8),
                Rgba8::Hex(0x3b2c7a));
    const Path front = Path::RoundedRect(30, 14, 46, 66, 8).Rotate(10.0f, c);
    Style::Body(p, front, Rgba8::Hex(0xb49bff), Rgba8::Hex(0x6440d8));
    p.Stroke(Path::RoundedRect(36, 20, 34, 54, 5).Rotate(10.0f, c), 2.5f, Paint::Solid(Style::GOLD));
    Style::Body(p, Path::Star(53, 48, 15, 7, 5, 10.0f), Rgba8::Hex(0xfff27a), Rgba8::Hex(0xffb300), 2.5f);
    Style::Highlight(p, 44, 24, 5, 2.5f);
}

void Shop(VectorPainter& p) {
    Path handle;
    handle.Arc({48, 38}, 15, 180, 180);
    p.Stroke(handle, 10.0f, Paint::Solid(Style::OUTLINE));
    p.Stroke(handle, 5.0f, Paint::Solid(Rgba8::Hex(0xffd9a0)));
    Path bag = Path::Polygon({{20, 36}, {76, 36}, {84, 86}, {12, 86}});
    Style::Body(p, bag, Rgba8::Hex(0xffa060), Rgba8::Hex(0xd04a2a));
    p.Fill(Path::Rect(20, 38, 56, 6), Paint::Solid(Rgba8::Hex(0xffffff, 70)));
    Style::Body(p, Path::Circle(48, 63, 14), Style::GOLD, Style::GOLD_DARK, 2.5f);
    p.Stroke(Path::Circle(48, 63, 8), 2.5f, Paint::Solid(Style::GOLD_DARK));
    Style::Highlight(p, 30, 46, 5, 2.5f);
}

void Dungeon(VectorPainter& p) {
    // A stone gate with its portcullis down and a purple glow behind the bars.
    Path arch;
    arch.MoveTo({14, 88}).LineTo({14, 46}).Arc({48, 46}, 34, 180, 180).LineTo({82, 88}).Close();
    Style::Body(p, arch, Rgba8::Hex(0xc4c0d4), Rgba8::Hex(0x6c6784));
    for (const float x : {22.0f, 74.0f})
        p.Stroke(Path::Line({x - 4, 62}, {x + 4, 62}), 2.5f, Paint::Solid(Rgba8::Hex(0x57526e)));
    p.Stroke(Path::Line({44, 14}, {52, 14}), 2.5f, Paint::Solid(Rgba8::Hex(0x57526e)));
    constexpr float kDoorR = 20.0f;
    Path door;
    door.MoveTo({28, 88}).LineTo({28, 50}).Arc({48, 50}, kDoorR, 180, 180).LineTo({68, 88}).Close();
    p.Fill(door, Paint::Solid(Rgba8::Hex(0x1c1830)));
    p.Fill(door, Paint::Radial({48, 74}, 30, Rgba8::Hex(0xa060ff, 170), Rgba8::Hex(0xa060ff, 0)));
    for (const float x : {35.0f, 41.5f, 48.0f, 54.5f, 61.0f}) {
        const float dx = x - 48.0f;
        const float top = 50.0f - std::sqrt(kDoorR * kDoorR - dx * dx) + 2.0f;
        p.Stroke(Path::Line({x, top}, {x, 86}), 2.5f, Paint::Solid(Rgba8::Hex(0x9a95ab)));
    }
    p.Stroke(Path::Line({30, 66}, {66, 66}), 2.5f, Paint::Solid(Rgba8::Hex(0x9a95ab)));
    Style::Highlight(p, 30, 26, 6, 3);
}

void Lock(VectorPainter& p) {
    const Path shackle = Path::RoundedRect(30, 12, 36, 46, 18);
    p.Stroke(shackle, 13.0f, Paint::Solid(Style::OUTLINE));
    p.Stroke(shackle, 7.0f, Paint::Solid(Rgba8::Hex(0xc9d1e6)));
    Style::Body(p, Path::RoundedRect(18, 42, 60, 44, 10), Style::GOLD, Style::GOLD_DARK);
    p.Fill(Path::Circle(48, 60, 6), Paint::Solid(Style::OUTLINE));
    p.Fill(Path::RoundedRect(45, 60, 6, 14, 2), Paint::Solid(Style::OUTLINE));
    Style::Highlight(p, 30, 49, 7, 3);
}

// ---- Dot and settings ---------------------------------------------------------------------------

void Dot(VectorPainter& p) {
    const float c = Art::DOT_SIZE * 0.5f;
    Style::Body(p, Path::Circle(c, c, c - 3.0f), Rgba8::Hex(0xff7a66), Rgba8::Hex(0xd82c24), 2.5f);
    p.Fill(Path::RoundedRect(c - 2.5f, 8, 5, 13, 2.5f), Paint::Solid(Style::WHITE));
    p.Fill(Path::Circle(c, 26, 2.8f), Paint::Solid(Style::WHITE));
}

Path Gear(glm::vec2 c, float outer, float inner, int teeth) {
    std::vector<glm::vec2> points;
    const float step = 2.0f * kPi / static_cast<float>(teeth);
    const float flank = step * 0.16f, tip = step * 0.22f;
    for (int i = 0; i < teeth; ++i) {
        const float a = step * static_cast<float>(i);
        for (const auto& [angle, r] : {std::pair{a - tip - flank, inner}, std::pair{a - tip, outer},
                                       std::pair{a + tip, outer}, std::pair{a + tip + flank, inner}})
            points.push_back({c.x + std::cos(angle) * r, c.y + std::sin(angle) * r});
    }
    return Path::Polygon(points);
}

void Settings(VectorPainter& p) {
    const float c = Art::SETTINGS_SIZE * 0.5f;
    Style::Body(p, Path::Circle(c, c - 1.0f, c - 6.0f), Rgba8::Hex(0x7cc8ff), Rgba8::Hex(0x2f7fe0));
    Style::Highlight(p, c - 12.0f, c - 19.0f, 9.0f, 4.0f);
    const glm::vec2 centre{c, c};
    const Path gear = Gear(centre, 21.0f, 15.5f, 8);
    p.Fill(gear, Paint::Solid(Style::WHITE));
    p.Stroke(gear, 2.5f, Paint::Solid(Style::OUTLINE));
    const Path hole = Path::Circle(centre.x, centre.y, 6.5f);
    p.Fill(hole, Paint::Solid(Rgba8::Hex(0x2f7fe0)));
    p.Stroke(hole, 2.5f, Paint::Solid(Style::OUTLINE));
}

} // namespace

const char* BrevantGHomeArt::TabIcon(int tab) {
    constexpr const char* kIcons[] = {ICON_DUNGEON, ICON_UPGRADE, ICON_BATTLE, ICON_CARD, ICON_SHOP};
    return tab >= 0 && tab < 5 ? kIcons[tab] : ICON_LOCK;
}

void BrevantGHomeArt::RegisterAll() {
    BrevantGArt::RegisterAll();
    if (eng::SpriteRegistry::Has(BOTTOM_BAR)) return;
    eng::SpriteOptions bar;
    bar.border = {20, 20, 20, 20};
    eng::SpriteFactory::Draw(BOTTOM_BAR, 64, 64, BottomBar, bar);
    eng::SpriteFactory::Draw(TAB_FRAME, TAB_FRAME_WIDTH, TAB_FRAME_HEIGHT,
                             [](VectorPainter& p) { TabFrame(p, false); });
    eng::SpriteFactory::Draw(TAB_FRAME_SELECTED, TAB_FRAME_WIDTH, TAB_FRAME_HEIGHT,
                             [](VectorPainter& p) { TabFrame(p, true); });
    eng::SpriteFactory::Draw(ICON_DUNGEON, ICON_SIZE, ICON_SIZE, Dungeon);
    eng::SpriteFactory::Draw(ICON_UPGRADE, ICON_SIZE, ICON_SIZE, Upgrade);
    eng::SpriteFactory::Draw(ICON_BATTLE, ICON_SIZE, ICON_SIZE, Battle);
    eng::SpriteFactory::Draw(ICON_CARD, ICON_SIZE, ICON_SIZE, Card);
    eng::SpriteFactory::Draw(ICON_SHOP, ICON_SIZE, ICON_SIZE, Shop);
    eng::SpriteFactory::Draw(ICON_LOCK, ICON_SIZE, ICON_SIZE, Lock);
    eng::SpriteFactory::Draw(DOT, DOT_SIZE, DOT_SIZE, Dot);
    eng::SpriteFactory::Draw(SETTINGS, SETTINGS_SIZE, SETTINGS_SIZE, Settings);
}

} // namespace Brevant
