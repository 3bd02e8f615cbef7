// What each kind of element does in the walk: react to the pointer and the
// keyboard, then draw itself. Also the outlined-text helpers other screens
// use.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/engine.h"
#include "engine/helpers/font.h"
#include "engine/helpers/sprite.h"
#include "game/interface/gui.h"
#include "game/interface/gui_skin.h"
#include "game/interface/options_files.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/shell/sound.h"
#include "game/studio/state.h"

// Every Step function draws with this skin. Its sprite pointers stay null until Gui_LoadSkin runs,
// and each use checks them first.
GuiSkin guiSkin;

namespace {

constexpr std::uint32_t kOutlineBrown = 0xFF422A18;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kGlowBlue = 0x0000AAFF;  // light-blue glow, no alpha
constexpr int kBlendAddAlpha = BLEND_COLOR_ADD | BLEND_ALPHA_BLEND;  // 3
constexpr int kBlendAdd = 0;  // colours multiplied, alpha added
constexpr int kListRows = 5;
constexpr float kListRowHeight = 30;

// Maps 0..1 onto 0..255 by truncation, so 0.5 gives 127. Zero, negatives and NaN give 0.
std::uint32_t AlphaByte(float a) {
    if (!(a > 0)) return 0;  // also catches NaN
    if (a >= 1) return 255;
    return static_cast<std::uint32_t>(a * 255.0f);
}

// A glow value 0..255 in the top byte.
std::uint32_t GlowColour(float glow, std::uint32_t rgb) {
    // The glow is truncated and clamped into the top byte, and only the low three bytes of rgb are
    // kept. For example, glow 191.25 gives a top byte of 0xBF.
    int g = static_cast<int>(glow);
    if (g < 0) g = 0;
    if (g > 255) g = 255;
    return (static_cast<std::uint32_t>(g) << 24) | (rgb & 0xFFFFFF);
}

// Four outline renders one pixel around the point, then the fill on it.
void OutlinedText(Font* font, float cx, float cy, const char* text,
                  std::uint32_t fill, std::uint32_t outline = kOutlineBrown,
                  int fillBlend = -1) {
    // A null font or text draws nothing. fillBlend -1 keeps the font's current blend, and any
    // other value applies only to the fill before default is restored. The font is left in the
    // fill colour, so callers reset it to white.
    if (!font || !text) return;
    font->SetColor(outline);
    font->Render(cx + 1, cy, ALIGN_CENTER, text);
    font->Render(cx - 1, cy, ALIGN_CENTER, text);
    font->Render(cx, cy + 1, ALIGN_CENTER, text);
    font->Render(cx, cy - 1, ALIGN_CENTER, text);
    font->SetColor(fill);
    if (fillBlend >= 0) font->SetBlendMode(fillBlend);
    font->Render(cx, cy, ALIGN_CENTER, text);
    if (fillBlend >= 0) font->SetBlendMode(BLEND_DEFAULT);
}

void SetCorners(Quad& q, const float (&xy)[8], const float (&uv)[8],
                std::uint32_t colour) {
    // The eight values go corner by corner in the order top-left, top-right, bottom-right,
    // bottom-left, as the callers pass them. The blend is reset on every call.
    for (int i = 0; i < 4; ++i) {
        q.v[i].x = xy[2 * i];
        q.v[i].y = xy[2 * i + 1];
        q.v[i].z = 0.5f;
        q.v[i].col = colour;
        q.v[i].tx = uv[2 * i];
        q.v[i].ty = uv[2 * i + 1];
    }
    q.blend = BLEND_DEFAULT;
}

bool TextureSize(TextureHandle tex, float* w, float* h) {
    if (!tex) return false;
    *w = static_cast<float>(engine->Texture_GetWidth(tex, true));
    *h = static_cast<float>(engine->Texture_GetHeight(tex, true));
    // Returns false for a null texture or a zero size, so callers skip the draw instead of
    // dividing by zero.
    return *w > 0 && *h > 0;
}

// A vertical strip of the texture's height in width, centred on line cx
// from y0 to y0 + length; the texture runs along it. mirror draws the
// texture's top row on the right instead of the left.
void DrawSideStrip(Quad& q, float cx, float y0, float length, bool mirror,
                   std::uint32_t colour) {
    float tw, th;
    if (!TextureSize(q.tex, &tw, &th)) return;
    // The strip is as wide as the texture is tall. u repeats the texture along the length, so
    // length 300 over a 100-wide texture repeats it three times. The uv order turns the texture a
    // quarter turn, and v of -1 flips it for mirror.
    const float half = th / 2;
    const float v = mirror ? -1.0f : 1.0f;
    const float u = length / tw;
    SetCorners(q,
               {cx - half, y0, cx + half, y0, cx + half, y0 + length, cx - half,
                y0 + length},
               {u, 0, u, v, 0, v, 0, 0}, colour);
    engine->Gfx_RenderQuad(&q);
}

void DrawWindowFrame(const GuiElement& e, float X, float Y) {
    const float W = e.w, H = e.h;
    const std::uint32_t a = AlphaByte(e.alpha);
    // Every part of the frame uses the same alpha, so the whole frame fades together with the
    // slide.
    const std::uint32_t white = (a << 24) | 0xFFFFFF;

    // The cover is 80 at rest and scales by restY/y while sliding; for example, restY 100 and y
    // 400 give 20. A y of 0 uses 80 rather than divide.
    if (e.modal) DrawBlackCover(e.y != 0 ? e.restY * 80.0f / e.y : 80.0f);

    float tw, th;
    if (TextureSize(guiSkin.window.tex, &tw, &th)) {
        // The body texture tiles W/tw times across and H/th times down.
        SetCorners(guiSkin.window, {X, Y, X + W, Y, X + W, Y + H, X, Y + H},
                   {0, 0, W / tw, 0, W / tw, H / th, 0, H / th}, white);
        engine->Gfx_RenderQuad(&guiSkin.window);
    }

    // These are the inner strips, 24 pixels inside the left and right edges, mirrored against each
    // other.
    DrawSideStrip(guiSkin.border2, X + 24, Y, H, false, white);
    DrawSideStrip(guiSkin.border2, X + W - 24, Y, H, true, white);

    if (TextureSize(guiSkin.border.tex, &tw, &th)) {
        const float half = th / 2;
        SetCorners(guiSkin.border,
                   {X, Y - half, X + W, Y - half, X + W, Y + half, X, Y + half},
                   {0, 0, W / tw, 0, W / tw, 1, 0, 1}, white);
        engine->Gfx_RenderQuad(&guiSkin.border);
        // The bottom border uses negated uv, which flips the top border's image onto the lower
        // edge.
        SetCorners(guiSkin.border,
                   {X, Y + H - half, X + W, Y + H - half, X + W, Y + H + half, X,
                    Y + H + half},
                   {0, 0, -W / tw, 0, -W / tw, -1, 0, -1}, white);
        engine->Gfx_RenderQuad(&guiSkin.border);
    }
    DrawSideStrip(guiSkin.border, X, Y, H, false, white);
    DrawSideStrip(guiSkin.border, X + W, Y, H, true, white);

    // The ornaments sit 24 pixels outside each corner, turned by quarter turns. The sprites are
    // shared, so their colour is set back to white afterwards.
    if (Sprite* d = guiSkin.decor) {
        d->SetColor(white);
        d->Render(X - 24, Y - 24);
        d->RenderTransformed(X + W + 24, Y - 24, float(M_PI) / 2, 1);
        d->RenderTransformed(X + W + 24, Y + H + 24, float(M_PI), 1);
        d->RenderTransformed(X - 24, Y + H + 24, 3 * float(M_PI) / 2, 1);
        d->SetColor(kWhite);
    }
    if (Sprite* c = guiSkin.corner) {
        const float cw = c->GetWidth(), ch = c->GetHeight();
        c->SetColor(white);
        c->Render(X - cw / 2, Y - ch / 2);
        c->Render(X - cw / 2 + W, Y - ch / 2);
        c->Render(X - cw / 2 + W, Y - ch / 2 + H);
        c->Render(X - cw / 2, Y - ch / 2 + H);
        c->SetColor(kWhite);
    }
    // ph stays 0 when there is no caption sprite, which places the caption text at Y + 4.
    float ph = 0;
    if (Sprite* p = guiSkin.caption) {
        const float pw = p->GetWidth();
        ph = p->GetHeight();
        p->SetColor(white);
        p->Render(X + W / 2 - pw / 2, Y - ph / 2);
        p->SetColor(kWhite);
    }
    if (fontMain) {
        fontMain->SetScale(0.8f);
        OutlinedText(fontMain, X + W / 2, Y - ph / 4 + 4, e.text, white,
                     (a << 24) | 0x61321A, kBlendAddAlpha);
        fontMain->SetScale(1);
    }
}

void StepWindow(GuiElement& e) {
    // Each frame the window covers frameTime*8 of the remaining distance; at 60 fps that is about
    // 13 percent, so it eases into restY.
    e.y = e.y + (e.restY - e.y) * frameTime * 8;
    // Opacity from how far the window still has to go; at rest it is 1.
    if (e.y == e.restY) {
        e.alpha = 1;
    } else {
        // For example, restY 100 and y 400 give 1 - 300/400 = 0.25. A y of 0 with a nonzero restY
        // gives minus infinity, which is clamped to 0.
        const float a = 1 - std::fabs(e.y - e.restY) / e.y;
        e.alpha = a > 0 ? (a < 1 ? a : 1) : 0;  // NaN and negatives give 0
    }
    // A window with empty text draws no frame but still runs onFrame. Its children come later in
    // the walk, so they draw over the frame.
    if (e.text[0]) DrawWindowFrame(e, e.x, e.y);
    if (e.onFrame) e.onFrame();
}

// Hover glow, the hover sound and the click (a release over the button).
void ButtonInput(GuiElement& e, bool hit) {
    // Leaving the button clears latched, so the hover sound can play again on the next entry. The
    // glow falls at 1000 per second.
    if (!hit) {
        e.latched = 0;
        e.glow -= frameTime * 1000;
        if (e.glow <= 0) e.glow = 0;
        return;
    }
    // The hover sound plays once per entry, as soon as the glow passes 64. At 1000 per second that
    // takes about 65 ms of hovering.
    if (!e.latched && e.glow > 64) {
        if (Gui_OnHoverSound) Gui_OnHoverSound();
        e.latched = 1;
    }
    e.glow += frameTime * 1000;
    if (e.glow > 255) e.glow = 255;
    // A click is a release over the button, not a press. The handler may switch screens and set
    // stopWalk.
    if (engine->Input_KeyUp(KEY_LBUTTON) && e.onClick) {
        if (Gui_OnClickSound) Gui_OnClickSound();
        e.onClick();
    }
}

void StepButton(GuiElement& e, float X, float Y) {
    const float W = e.w, H = e.h;
    if (e.modal) DrawBlackCover(80);
    const bool hit = Gui_HitTest(X, Y, W, H);
    if (!e.textOnly) {
        Sprite* b = guiSkin.button;
        if (mousePressed && hit) e.glow = 255;  // a flash on press
        // While held, s shears the sprite: a glow of 255 gives about 4 pixels, moving the top edge
        // right and the bottom edge left. The caption shifts by s too.
        const float s = (mouseHeld && hit) ? e.glow / 64 : 0;
        if (b) {
            b->SetColor(e.tint ? e.tint : kWhite);
            b->RenderCorners(X + s, Y, X + W + s, Y, X + W - s, Y + H, X - s, Y + H);
            if (e.glow > 0) {
                b->SetBlendMode(kBlendAddAlpha);
                b->SetColor(GlowColour(e.glow * 0.75f, kGlowBlue));
                b->RenderCorners(X + s, Y, X + W + s, Y, X + W - s, Y + H, X - s,
                                 Y + H);
                b->SetColor(kWhite);
                b->SetBlendMode(BLEND_DEFAULT);
            }
        }
        const float cx = X + W / 2 + s, cy = Y + H / 2 + s - 16;
        const std::uint32_t fill =
            e.latched ? GlowColour(e.glow, 0xFFFF00) : kWhite;
        OutlinedText(fontBig, cx, cy, e.text, fill, 0xFF000000);
        if (fontBig) fontBig->SetColor(kWhite);
    } else {
        // The pulse swings between about 200 and 240 at 200 per second. Gui_Add starts it at 128,
        // so it rises first.
        if (e.pulse >= 240) e.pulseDir = -1;
        if (e.pulse <= 200) e.pulseDir = 1;
        e.pulse += e.pulseDir * frameTime * 200;
        const auto p = static_cast<std::uint32_t>(static_cast<int>(e.pulse) & 0xFF);
        const auto half = static_cast<std::uint32_t>(static_cast<int>(e.pulse / 2) & 0xFF);
        // Green is fixed at 0xFF, red is the pulse and blue is half the pulse; for example, pulse
        // 220 gives 0xFFDCFF6E.
        OutlinedText(fontMain, X + W / 2, Y + 10, e.text, 0xFF00FF00 + (p << 16) + half);
        if (fontMain) fontMain->SetColor(kWhite);
    }
    // Input is handled after drawing, so glow changes show on the next frame.
    ButtonInput(e, hit);
}

void StepText(GuiElement& e, float X, float Y, std::uint32_t fill, int fillBlend) {
    if (!fontMain) return;
    fontMain->SetScale(1);
    // The text is centred across the element's width, with Y as its vertical position.
    OutlinedText(fontMain, X + e.w / 2, Y, e.text, fill, kOutlineBrown, fillBlend);
}

void StepMoneyText(GuiElement& e, float X, float Y) {
    if (!fontNum) return;
    // "$", up to 259 characters and a terminator fit in these 261 bytes.
    char shown[kGuiTextSize + 1] = "$";
    const std::size_t n = strnlen(e.text, kGuiTextSize - 1);
    std::memcpy(shown + 1, e.text, n);
    shown[n + 1] = 0;
    fontNum->SetScale(1);
    OutlinedText(fontNum, X + e.w / 2, Y, shown, kWhite);
}

void StepCheckBox(GuiElement& e, float X, float Y) {
    const float W = e.w, H = e.h;
    // The base box is drawn from the state before this frame's toggle. The overlay below picks the
    // box again so that it matches the new state.
    Sprite* box = e.checked ? guiSkin.checkOn : guiSkin.checkOff;
    if (box) box->RenderStretched(X, Y, X + W, Y + H);
    if (Gui_HitTest(X, Y, W, H)) {
        e.glow += frameTime * 200;
        if (e.glow > 64) e.glow = 64;
        // This toggles on press, unlike buttons, and expects checked to be 0 or 1.
        if (mousePressed) e.checked = 1 - e.checked;
    } else {
        e.glow -= frameTime * 200;
        if (e.glow < 0) e.glow = 0;
    }
    box = e.checked ? guiSkin.checkOn : guiSkin.checkOff;
    if (box) {
        box->SetBlendMode(kBlendAddAlpha);
        box->SetColor(GlowColour(e.glow, 0xFFFFFF));
        box->RenderStretched(X, Y, X + W, Y + H);
        box->SetBlendMode(BLEND_DEFAULT);
        box->SetColor(kWhite);
    }
}

void StepEditField(GuiElement& e, float X, float Y) {
    const float W = e.w, H = e.h;
    if (Sprite* b = guiSkin.button) {
        b->SetBlendMode(kBlendAddAlpha);
        b->SetColor(0xFF00AAFF);
        b->RenderStretched(X, Y, X + W, Y + H);
        b->SetBlendMode(BLEND_DEFAULT);
        b->SetColor(kWhite);
    }
    // The timer grows 5 per second, and an odd whole part shows the caret, so the caret changes
    // every 0.2 seconds.
    e.caretTimer += frameTime * 5;
    char shown[kGuiTextSize + 1];
    std::size_t shownLen = strnlen(e.text, kGuiTextSize - 1);
    std::memcpy(shown, e.text, shownLen);
    // The extra byte in shown leaves room for the caret even after 259 characters.
    if (static_cast<int>(e.caretTimer) % 2 != 0) shown[shownLen++] = '|';
    shown[shownLen] = 0;
    if (fontBig) {
        fontBig->SetColor(0xFFAA00FF);
        fontBig->Render(X + W / 2, Y + H / 2 - 16, ALIGN_CENTER, shown);
        fontBig->SetColor(kWhite);
    }

    std::size_t len = strnlen(e.text, kGuiTextSize - 1);
    const int c = engine->Input_GetChar();
    // At most one character per frame is added, only when IsNameChar accepts it and fewer than 12
    // are present. Each accepted character plays "type".
    if (c != 0 && IsNameChar(c) && len < static_cast<std::size_t>(kEditFieldMaxLength)) {
        e.text[len] = static_cast<char>(c);
        e.text[len + 1] = 0;
        ++len;
        PlaySound(soundRegistry, "type", 0);
    }
    // Backspace can remove a character typed in this same frame, because len was already updated.
    if (engine->Input_KeyDown(KEY_BACKSPACE) && len > 0) {
        PlaySound(soundRegistry, "type", 0);
        e.text[len - 1] = 0;
    }
}

void StepSlider(GuiElement& e, float X, float Y) {
    const float W = e.w, H = e.h;
    // The track is centred on the slider's width.
    if (Sprite* bar = guiSkin.bar) bar->Render(X - std::fabs(bar->GetWidth() - W) / 2, Y);
    Sprite* knob = guiSkin.handle;
    const float hw = knob ? knob->GetWidth() : 0;
    // The knob is centred on the value. For example, X 100, W 200, value 0.25 and a 24-wide knob
    // give kx 138.
    const float kx = X + W * e.value - hw / 2, ky = Y + hw / 6;
    if (knob) {
        knob->SetBlendMode(BLEND_DEFAULT);
        knob->SetColor(kWhite);
        knob->Render(kx, ky);
    }
    // The hit zone is widened by 32 pixels on each side, so values 0 and 1 stay reachable past the
    // 8-pixel inset. Leaving the zone drops the grab.
    if (Gui_HitTest(X - 32, Y, W + 64, H)) {
        e.glow += frameTime * 200;
        if (e.glow > 64) e.glow = 64;
        if (mousePressed) e.latched = 1;
        // The value can fall outside 0..1 here and is clamped just below. The W check avoids a
        // division by zero.
        if (mouseHeld && e.latched && W != 0) e.value = (guiMouseX - X) / W;
    } else {
        e.latched = 0;
        e.glow -= frameTime * 200;
        if (e.glow < 0) e.glow = 0;
    }
    // The negated test also turns NaN into 0.
    if (!(e.value >= 0)) e.value = 0;
    if (e.value > 1) e.value = 1;
    if (knob && e.glow > 0) {
        knob->SetBlendMode(kBlendAddAlpha);
        knob->SetColor(GlowColour(e.glow, 0xFFFFFF));
        knob->Render(kx, ky);
        knob->SetBlendMode(BLEND_DEFAULT);
        knob->SetColor(kWhite);
    }
}

void StepList(GuiElement& e, float X, float Y) {
    const float W = e.w;
    if (fontMain) fontMain->SetScale(1);
    Sprite* b = guiSkin.button;
    if (e.itemCount > kGuiListCapacity) e.itemCount = kGuiListCapacity;
    for (int r = 0; r < kListRows; ++r) {
        const int first = static_cast<int>(e.scroll);
        const int entry = first + r;
        if (entry < 0 || entry >= e.itemCount) continue;
        const float top = Y + kListRowHeight * r;
        // The selected entry gets the highlight only while it sits inside the five visible rows.
        if (r == e.selected - first && b) {
            b->SetColor(0xFF77AA00);
            b->SetBlendMode(BLEND_DEFAULT);
            b->RenderStretched(X, top - 2, X + W, top + 32);
            b->SetColor(kWhite);
        }
        // The zone starts at top-7 and is 45 tall, so after the inset a row accepts top+1 to
        // top+30. That matches the 30-pixel row spacing without overlap.
        if (Gui_HitTest(X, top - 7, W, 45)) {
            // Hovering the bottom row scrolls forward and the top row scrolls back, at 5 entries
            // per second, kept within 0..itemCount-5.
            if (e.itemCount > 4) {
                if (r == 4) e.scroll += frameTime * 5;
                if (r == 0) e.scroll -= frameTime * 5;
                if (e.scroll > e.itemCount - 5) e.scroll = static_cast<float>(e.itemCount - 5);
                if (e.scroll < 0) e.scroll = 0;
            }
            if (mousePressed) {
                // r is whole, so truncating r+scroll names the same entry the row shows. For
                // example, scroll 2.6 and r 1 both give entry 3.
                const int pick = static_cast<int>(r + e.scroll);
                if (pick >= 0 && pick < e.itemCount) {
                    e.selected = pick;
                    // The profile comes with the name, before anything can
                    // save the old player's values under it.
                    if (std::strcmp(playerName, e.items[pick]) != 0) SelectPlayer(e.items[pick]);
                }
            }
            if (b) {
                b->SetBlendMode(kBlendAddAlpha);
                b->SetColor(0xFF00AAFF);
                b->RenderStretched(X, top - 2, X + W, top + 32);
                b->SetBlendMode(BLEND_DEFAULT);
                b->SetColor(kWhite);
            }
        }
        OutlinedText(fontMain, X + W / 2, top, e.items[entry], kWhite, kOutlineBrown,
                     kBlendAddAlpha);
    }
}

void StepImage(GuiElement& e, float X, float Y) {
    if (Sprite* s = GetSprite(e.text)) s->Render(X, Y);
}

}  // namespace

void Gui_UpdateElement(std::int32_t index) {
    if (index < 0 || index >= gui.count) return;
    GuiElement& e = gui.elements[index];
    // Positions are resolved to the canvas before dispatch; a window's are its own. A kind outside
    // the enum draws nothing.
    const float X = Gui_CanvasX(e), Y = Gui_CanvasY(e);
    switch (static_cast<GuiKind>(e.kind)) {
        case GuiKind::Window: StepWindow(e); break;
        case GuiKind::Button: StepButton(e, X, Y); break;
        case GuiKind::YellowText: StepText(e, X, Y, 0xFFFFCC11, kBlendAdd); break;
        case GuiKind::WhiteText: StepText(e, X, Y, 0xFFFFFFFF, -1); break;
        case GuiKind::GreenText: StepText(e, X, Y, 0xFF00FF00, -1); break;
        case GuiKind::CheckBox: StepCheckBox(e, X, Y); break;
        case GuiKind::EditField: StepEditField(e, X, Y); break;
        case GuiKind::Slider: StepSlider(e, X, Y); break;
        case GuiKind::MoneyText: StepMoneyText(e, X, Y); break;
        case GuiKind::List: StepList(e, X, Y); break;
        case GuiKind::Image: StepImage(e, X, Y); break;
    }
    // The scale is reset after every element, so a Step that changes it cannot affect later
    // elements.
    if (fontMain) fontMain->SetScale(1);
}

void Gui_LoadSkin() {
    guiSkin.button = GetSprite("gbutton");
    guiSkin.caption = GetSprite("gcaption");
    guiSkin.decor = GetSprite("gdecor");
    guiSkin.corner = GetSprite("gcorner");
    guiSkin.checkOff = GetSprite("gcheckbox1");
    guiSkin.checkOn = GetSprite("gcheckbox2");
    guiSkin.bar = GetSprite("gbar");
    guiSkin.handle = GetSprite("gsel");
    Sprite* win = GetSprite("gwin");
    Sprite* border = GetSprite("gborder");
    Sprite* border2 = GetSprite("gborder2");
    // The frame textures sit in bare quads so that they can tile with uv beyond 1. A missing
    // sprite leaves texture 0, which TextureSize rejects.
    guiSkin.window = Quad{};
    guiSkin.border = Quad{};
    guiSkin.border2 = Quad{};
    guiSkin.window.tex = win ? win->GetTexture() : 0;
    guiSkin.border.tex = border ? border->GetTexture() : 0;
    guiSkin.border2.tex = border2 ? border2->GetTexture() : 0;
    guiSkin.window.blend = guiSkin.border.blend = guiSkin.border2.blend = BLEND_DEFAULT;
}

// ---- text helpers ----

void DrawTitleText(float x, float y, const char* text) {
    // The phase is static, so every title drawn shares one pulse. The scale swings from 1 to 2
    // with |cos|, and the shadow moves left and down by 10 per unit of extra scale.
    static float phase = 0;
    phase += frameTime * 2;
    if (!fontLarge) return;
    const float k = 1 + std::fabs(std::cos(phase));
    fontLarge->SetScale(k);
    fontLarge->SetColor(0x55422A18);
    fontLarge->Render(x - 10 * (k - 1), y + 10 * (k - 1), ALIGN_CENTER, text);
    OutlinedText(fontLarge, x, y, text, kWhite);
    fontLarge->SetScale(1);
}

void DrawLabelYellow(float x, float y, const char* text) {
    OutlinedText(fontMain, x, y, text, 0xFFFFFF00);
}

void DrawLabelYellowSmall(float x, float y, const char* text) {
    if (!fontMain) return;
    fontMain->SetScale(0.8f);
    OutlinedText(fontMain, x, y, text, 0xFFFFFF00);
    // The scale goes back to 1 so that later users of fontMain are unaffected.
    fontMain->SetScale(1);
}

void DrawLabelColored(float x, float y, const char* text, std::uint32_t colour) {
    OutlinedText(fontMain, x, y, text, colour);
}

void DrawButtonFontText(float x, float y, const char* text, std::uint32_t colour,
                        float scale) {
    if (!fontBig) return;
    fontBig->SetScale(scale);
    OutlinedText(fontBig, x, y, text, colour);
    fontBig->SetScale(1);
}

void DrawNumberText(float x, float y, const char* text) {
    OutlinedText(fontNum, x, y, text, kWhite);
}
