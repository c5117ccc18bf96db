#include "game/art/BrevantGUpgradeArt.h"

#include "engine/render/Paint.h"
#include "engine/render/Path.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/VectorPainter.h"
#include "game/art/BrevantGArtStyle.h"

namespace Brevant {
namespace {

using eng::Paint;
using eng::Path;
using eng::Rgba8;
using eng::VectorPainter;
using Style = BrevantGArtStyle;

eng::SpriteOptions Sliced(float border) {
    eng::SpriteOptions options;
    options.border = {border, border, border, border};
    return options;
}

void Plate(VectorPainter& p) {
    const Path outer = Path::RoundedRect(3, 2, 58, 58, 16);
    p.Shadow(outer, 3.0f, {0.0f, 2.0f}, Style::SHADOW);
    p.Fill(outer, Paint::Linear({0, 2}, {0, 60}, Rgba8::Hex(0xfff1d2), Rgba8::Hex(0xf1d3a1)));
    p.Stroke(outer, 3.0f, Paint::Solid(Rgba8::Hex(0x8a5a3a)));
    p.Fill(Path::RoundedRect(14, 6, 36, 3, 1.5f), Paint::Solid(Style::HIGHLIGHT));
}

// A wicker basket holding a loaf, an apple and a drumstick.
void Food(VectorPainter& p) {
    const Path loaf = Path::Ellipse(38, 40, 22, 13);
    Style::Body(p, loaf, Rgba8::Hex(0xf7c46c), Rgba8::Hex(0xc9822e), 2.5f);
    Path cuts;
    for (float x : {28.0f, 37.0f, 46.0f}) cuts.MoveTo({x, 32}).LineTo({x + 5, 44});
    p.Stroke(cuts, 2.0f, Paint::Solid(Rgba8::Hex(0x9a5a1e)));
    Style::Body(p, Path::Circle(66, 42, 12), Rgba8::Hex(0xff6a5a), Rgba8::Hex(0xc22a2a), 2.5f);
    p.Stroke(Path::Line({66, 31}, {69, 24}), 3.0f, Paint::Solid(Rgba8::Hex(0x6b4a36)));
    Style::Highlight(p, 62, 37, 4, 2.5f);
    Path basket;
    basket.MoveTo({10, 48}).LineTo({86, 48}).LineTo({76, 84}).LineTo({20, 84}).Close();
    Style::Body(p, basket, Rgba8::Hex(0xd8a064), Rgba8::Hex(0x9a6434), 3.0f);
    Path weave;
    for (float y : {58.0f, 68.0f, 77.0f})
        weave.MoveTo({16 + (y - 48) * 0.13f, y}).LineTo({80 - (y - 48) * 0.13f, y});
    p.Stroke(weave, 2.0f, Paint::Solid(Rgba8::Hex(0x7a4a26)));
    Style::Body(p, Path::RoundedRect(6, 44, 84, 9, 4.5f), Rgba8::Hex(0xe8b478), Rgba8::Hex(0xb07a48), 2.5f);
}

// A stone tower with battlements and a red heart on its wall.
void CastleHealth(VectorPainter& p) {
    Path tower = Path::Rect(22, 26, 52, 62);
    for (float x : {22.0f, 39.0f, 56.0f}) tower.Add(Path::Rect(x, 14, 12, 14));
    Style::Body(p, tower, Rgba8::Hex(0xeee8dc), Rgba8::Hex(0xa89e8e), 3.0f);
    p.Fill(Path::RoundedRect(40, 68, 16, 20, 7), Paint::Solid(Rgba8::Hex(0x6b4a36)));
    Path heart;
    heart.MoveTo({48, 62})
        .CubicTo({30, 50}, {32, 34}, {42, 34})
        .CubicTo({46, 34}, {48, 38}, {48, 40})
        .CubicTo({48, 38}, {50, 34}, {54, 34})
        .CubicTo({64, 34}, {66, 50}, {48, 62})
        .Close();
    Style::Body(p, heart, Rgba8::Hex(0xff6b8a), Rgba8::Hex(0xd8274f), 2.5f);
    Style::Highlight(p, 41, 40, 3.5f, 2.0f);
}

void MeterBack(VectorPainter& p) {
    const Path bar = Path::RoundedRect(2, 2, 44, 20, 10);
    p.Fill(bar, Paint::Solid(Rgba8::Hex(0x3a2a4d)));
    p.Stroke(bar, 2.5f, Paint::Solid(Style::OUTLINE));
}

void MeterFill(VectorPainter& p) {
    const Path bar = Path::RoundedRect(2, 2, 44, 20, 10);
    p.Fill(bar, Paint::Linear({0, 2}, {0, 22}, Rgba8::Hex(0xffe27a), Rgba8::Hex(0xf0a020)));
    p.Fill(Path::RoundedRect(8, 5, 32, 4, 2), Paint::Solid(Style::HIGHLIGHT));
}

// A tile: a body in two tones with a dark rim; the selected one is gold.
void Tile(VectorPainter& p, Rgba8 top, Rgba8 bottom, Rgba8 inner) {
    const Path outer = Path::RoundedRect(3, 2, 58, 58, 16);
    p.Shadow(outer, 3.0f, {0.0f, 3.0f}, Style::SHADOW);
    p.Fill(outer, Paint::Linear({0, 2}, {0, 60}, top, bottom));
    p.Stroke(outer, 3.0f, Paint::Solid(Style::OUTLINE));
    const Path well = Path::RoundedRect(9, 8, 46, 46, 11);
    p.Fill(well, Paint::Solid(inner));
    p.Fill(Path::RoundedRect(14, 4, 36, 3, 1.5f), Paint::Solid(Style::HIGHLIGHT));
}

void LevelPlate(VectorPainter& p) {
    Style::Body(p, Path::Circle(48, 46, 42), Rgba8::Hex(0x9fd4ff), Rgba8::Hex(0x3a7fd0));
    p.Fill(Path::Circle(48, 46, 33), Paint::Solid(Rgba8::Hex(0xe9f4ff)));
    p.Stroke(Path::Circle(48, 46, 33), 2.0f, Paint::Solid(Style::OUTLINE));
    Style::Highlight(p, 32, 16, 10, 4);
}

void CurrentRing(VectorPainter& p) {
    Path ring = Path::Circle(56, 56, 52);
    ring.Add(Path::Circle(56, 56, 42)).SetFillRule(eng::FillRule::EvenOdd);
    p.Fill(ring, Paint::Linear({0, 4}, {0, 108}, Rgba8::Hex(0xfff27a), Style::GOLD_DARK));
    p.Stroke(Path::Circle(56, 56, 52), 3.0f, Paint::Solid(Style::OUTLINE));
    p.Stroke(Path::Circle(56, 56, 42), 2.0f, Paint::Solid(Style::OUTLINE));
    p.Fill(Path::Star(56, 8, 9, 4, 5), Paint::Solid(Style::WHITE));
    p.Stroke(Path::Star(56, 8, 9, 4, 5), 2.0f, Paint::Solid(Style::OUTLINE));
}

void Switch(VectorPainter& p, Rgba8 top, Rgba8 bottom) {
    const Path body = Path::RoundedRect(3, 2, 58, 52, 18);
    p.Shadow(body, 3.0f, {0.0f, 3.0f}, Style::SHADOW);
    p.Fill(body, Paint::Linear({0, 2}, {0, 54}, top, bottom));
    p.Stroke(body, 3.0f, Paint::Solid(Style::OUTLINE));
    p.Fill(Path::RoundedRect(14, 6, 36, 4, 2), Paint::Solid(Style::HIGHLIGHT));
}

} // namespace

void BrevantGUpgradeArt::RegisterAll() {
    if (eng::SpriteRegistry::Has(PLATE)) return;
    eng::SpriteFactory::Draw(PLATE, 64, 64, Plate, Sliced(22));
    eng::SpriteFactory::Draw(FOOD, 96, 96, Food);
    eng::SpriteFactory::Draw(CASTLE_HEALTH, 96, 96, CastleHealth);
    eng::SpriteFactory::Draw(METER_BACK, 48, 24, MeterBack, Sliced(11));
    eng::SpriteFactory::Draw(METER_FILL, 48, 24, MeterFill, Sliced(11));
    eng::SpriteFactory::Draw(
        UNIT_TAB, 64, 64,
        [](VectorPainter& p) { Tile(p, Rgba8::Hex(0x9fd4ff), Rgba8::Hex(0x3a7fd0), Rgba8::Hex(0xe9f4ff)); },
        Sliced(22));
    eng::SpriteFactory::Draw(
        UNIT_TAB_SELECTED, 64, 64,
        [](VectorPainter& p) { Tile(p, Rgba8::Hex(0xfff27a), Style::GOLD_DARK, Rgba8::Hex(0xfff8e6)); },
        Sliced(22));
    eng::SpriteFactory::Draw(
        CARD_FRAME, 64, 64,
        [](VectorPainter& p) { Tile(p, Rgba8::Hex(0xc8b6e8), Rgba8::Hex(0x7a5ab0), Rgba8::Hex(0xf4efff)); },
        Sliced(22));
    eng::SpriteFactory::Draw(
        CARD_FRAME_SELECTED, 64, 64,
        [](VectorPainter& p) { Tile(p, Rgba8::Hex(0xfff27a), Style::GOLD_DARK, Rgba8::Hex(0xfff8e6)); },
        Sliced(22));
    eng::SpriteFactory::Draw(LEVEL_PLATE, 96, 96, LevelPlate);
    eng::SpriteFactory::Draw(CURRENT_RING, 112, 112, CurrentRing);
    eng::SpriteFactory::Draw(
        SWITCH, 64, 56, [](VectorPainter& p) { Switch(p, Rgba8::Hex(0xb8c4dc), Rgba8::Hex(0x6a7aa0)); },
        Sliced(20));
    eng::SpriteFactory::Draw(
        SWITCH_ON, 64, 56, [](VectorPainter& p) { Switch(p, Rgba8::Hex(0x8be36a), Rgba8::Hex(0x2f9a3a)); },
        Sliced(20));
}

} // namespace Brevant
