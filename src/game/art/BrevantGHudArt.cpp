#include "game/art/BrevantGHudArt.h"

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
using Art = BrevantGHudArt;
using Style = BrevantGArtStyle;

const Rgba8 kBlueLight = Rgba8::Hex(0x7cc8ff);
const Rgba8 kBlueDark = Rgba8::Hex(0x2f7fe0);

void Pause(VectorPainter& p) {
    const float c = Art::PAUSE_SIZE * 0.5f;
    Style::Body(p, Path::Circle(c, c - 1.0f, c - 6.0f), kBlueLight, kBlueDark);
    Style::Highlight(p, c - 12.0f, c - 18.0f, 9.0f, 4.0f);
    for (const float x : {c - 11.0f, c + 3.0f}) {
        const Path bar = Path::RoundedRect(x, c - 15.0f, 8.0f, 28.0f, 3.0f);
        p.Fill(bar, Paint::Solid(Style::WHITE));
        p.Stroke(bar, 2.0f, Paint::Solid(Style::OUTLINE));
    }
}

// Dark inside so a darkened, cooling-down icon and its light countdown text both read.
void SkillFrame(VectorPainter& p) {
    const float s = static_cast<float>(Art::SKILL_FRAME_SIZE);
    const Path outer = Path::RoundedRect(4, 3, s - 8, s - 9, 20);
    p.Shadow(outer, 3.0f, {0.0f, 3.0f}, Style::SHADOW);
    p.Fill(outer, Paint::Linear({0, 3}, {0, s - 6}, Style::GOLD, Style::GOLD_DARK));
    p.Stroke(outer, 3.0f, Paint::Solid(Style::OUTLINE));
    const Path inner = Path::RoundedRect(11, 10, s - 22, s - 23, 14);
    p.Fill(inner, Paint::Linear({0, 10}, {0, s - 13}, Rgba8::Hex(0x3b3566), Rgba8::Hex(0x1f1b3a)));
    p.Stroke(inner, 2.0f, Paint::Solid(Style::OUTLINE));
    p.Fill(Path::RoundedRect(14, 6, s - 28, 3, 1.5f), Paint::Solid(Style::HIGHLIGHT));
}

void Lock(VectorPainter& p) {
    const float w = static_cast<float>(Art::LOCK_WIDTH);
    Path shackle = Path::RoundedRect(w * 0.5f - 11.0f, 4, 22, 30, 11);
    p.Stroke(shackle, 9.0f, Paint::Solid(Style::OUTLINE));
    p.Stroke(shackle, 5.0f, Paint::Solid(Rgba8::Hex(0xc9d1e6)));
    Style::Body(p, Path::RoundedRect(4, 20, w - 8, 28, 6), Style::GOLD, Style::GOLD_DARK);
    p.Fill(Path::Circle(w * 0.5f, 31, 4), Paint::Solid(Style::OUTLINE));
    p.Fill(Path::Rect(w * 0.5f - 1.5f, 32, 3, 8), Paint::Solid(Style::OUTLINE));
    Style::Highlight(p, 13, 25, 5, 2);
}

void Video(VectorPainter& p) {
    Style::Body(p, Path::RoundedRect(3, 5, 30, 24, 6), Rgba8::Hex(0xff8a7a), Rgba8::Hex(0xd9402e), 2.5f);
    Style::Body(p, Path::Polygon({{33, 14}, {45, 7}, {45, 27}, {33, 20}}), Rgba8::Hex(0xff8a7a),
                Rgba8::Hex(0xd9402e), 2.5f);
    p.Fill(Path::Polygon({{14, 11}, {24, 17}, {14, 23}}), Paint::Solid(Style::WHITE));
}

void Speed(VectorPainter& p) {
    for (const float x : {4.0f, 26.0f}) {
        const Path arrow = Path::Polygon({{x, 5}, {x + 25, 18}, {x, 31}});
        Style::Body(p, arrow, Rgba8::Hex(0xfff27a), Rgba8::Hex(0xffb300), 2.5f);
    }
    Style::Highlight(p, 11, 13, 3, 2);
}

void FoodFrame(VectorPainter& p) {
    const float w = static_cast<float>(Art::FOOD_WIDTH);
    const float h = static_cast<float>(Art::FOOD_HEIGHT);
    const Path body = Path::RoundedRect(3, 3, w - 6, h - 7, (h - 7) * 0.5f);
    p.Shadow(body, 3.0f, {0.0f, 2.5f}, Style::SHADOW);
    p.Fill(body, Paint::Linear({0, 3}, {0, h - 4}, Rgba8::Hex(0x2c2650), Rgba8::Hex(0x1a1633)));
    p.Stroke(body, 3.0f, Paint::Solid(Style::OUTLINE));
}

// Same capsule as the frame, inset, so a full meter sits exactly inside it.
void FoodFill(VectorPainter& p) {
    const float w = static_cast<float>(Art::FOOD_WIDTH);
    const float h = static_cast<float>(Art::FOOD_HEIGHT);
    const Path body = Path::RoundedRect(7, 7, w - 14, h - 15, (h - 15) * 0.5f);
    p.Fill(body, Paint::Linear({0, 7}, {0, h - 8}, Rgba8::Hex(0xffd36b), Rgba8::Hex(0xf08a1c)));
    p.Fill(Path::RoundedRect(14, 10, w - 28, 4, 2), Paint::Solid(Style::HIGHLIGHT));
}

} // namespace

void BrevantGHudArt::RegisterAll() {
    if (eng::SpriteRegistry::Has(PAUSE)) return;
    eng::SpriteFactory::Draw(PAUSE, PAUSE_SIZE, PAUSE_SIZE, Pause);
    eng::SpriteFactory::Draw(SKILL_FRAME, SKILL_FRAME_SIZE, SKILL_FRAME_SIZE, SkillFrame);
    eng::SpriteFactory::Draw(LOCK, LOCK_WIDTH, LOCK_HEIGHT, Lock);
    eng::SpriteFactory::Draw(VIDEO, VIDEO_WIDTH, VIDEO_HEIGHT, Video);
    eng::SpriteFactory::Draw(SPEED, SPEED_WIDTH, SPEED_HEIGHT, Speed);
    eng::SpriteOptions sliced;
    sliced.border = {22, 18, 22, 18};
    eng::SpriteFactory::Draw(FOOD_FRAME, FOOD_WIDTH, FOOD_HEIGHT, FoodFrame, sliced);
    eng::SpriteFactory::Draw(FOOD_FILL, FOOD_WIDTH, FOOD_HEIGHT, FoodFill);
}

} // namespace Brevant
