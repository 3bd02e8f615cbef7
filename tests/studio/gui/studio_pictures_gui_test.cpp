// Pictures of the real game under an X server that check what a player must
// be able to read: every dollar of the catalogue's price bubble for every
// kind at the counter, the kind badges on the spots of a group-photo round,
// and the photo the round takes of the posed group. Each compares regions
// of snapshots that mean something, not whole pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/helpers/particle.h"
#include "game/interface/gui.h"
#include "game/interface/handlers.h"
#include "game/interface/options_files.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/studio/studio.h"
#include "platform/window/test_platform.h"
#include "tests/support/bitmap.h"
#include "tests/support/game_run.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

using sjtest::Bitmap;

struct Rect {
    int x, y, w, h;
};

// Pixels of r in a and b that differ by more than `tolerance` in a channel.
int DifferentPixels(const Bitmap& a, const Bitmap& b, Rect r, int tolerance) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const std::uint32_t p = a.At(x, y), q = b.At(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF);
                if (d > tolerance || d < -tolerance) {
                    ++n;
                    break;
                }
            }
        }
    return n;
}

class StudioPictures : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path data = fs::path(SJ_BIN_DIR) / "data";
        if (!fs::exists(data / "textures/static/data.pak")) GTEST_SKIP() << "no data folder";
        folder = dir.path();
        // Windowed, silent.
        sjtest::CopyShippedData(data, folder, std::string_view("\x01\x00\x00\x00\x00\x00\x00\x00\x00?", 10));
        const char* env = std::getenv("SJ_SHOTS_DIR");
        shots = env && *env ? fs::path(env) : folder / "shots";
        fs::create_directories(shots);

        ASSERT_TRUE(run.Start(folder.string())) << engine->System_GetErrorMessage();
        // Through the splashes (a click skips each) to the loaded title.
        int frames = 0;
        run.Run([&] {
            if (currentScreen == SCREEN_TITLE && LoadingFinished()) return true;
            if (++frames % 20 == 0) {
                run.Post(platform::TestPlatform::ButtonDown(1, 400, 300));
                run.Post(platform::TestPlatform::ButtonUp(1, 400, 300));
            }
            return frames > 3000;
        });
        ASSERT_EQ(currentScreen, SCREEN_TITLE);
        LoadAnimations();
        for (int n = 1; n <= kHintCount; ++n) Hint_MarkSeen(n);
    }

    // One rendered frame with `setup` applied just before it; then its picture.
    Bitmap Frame(const std::string& name, const std::function<void()>& setup) {
        int calls = 0;
        run.Run([&] {
            if (calls++ == 1) return true;
            setup();
            return false;
        });
        const fs::path file = shots / (name + ".bmp");
        engine->System_Snapshot(file.string().c_str());
        return sjtest::ReadBmp(file.string());
    }
    void Pointer(int x, int y) { run.Post(platform::TestPlatform::MouseMove(x, y)); }

    // A running day in place 1 with the studio as the map leaves it.
    void StartDay(std::int32_t day, std::int32_t inPlace, std::int32_t place) {
        currentDay = day;
        daysInPlace = inPlace;
        placeIndex = place;
        Studio_ResetStations();
        PlayDay();
        zoomTimer = 0.5f;
        fadeLevel = 255;
    }

    sjtest::TempDir dir;
    fs::path folder, shots;
    sjtest::GameRun run;
};

// The counter visitor shows its wish, a backdrop is chosen and the pointer
// rests on the catalogue: the bubble shows p + 1 dollars. Each dollar must
// look the same whether or not the visitor stands at the counter, for every
// kind and every price level.
TEST_F(StudioPictures, EveryDollarOfThePriceBubbleShowsOverEveryKind) {
    StartDay(26, 6, 2);
    for (int k = 0; k < kVisitorKindCount; ++k) {
        const char* kind = kVisitorKinds[k];
        Queue_Clear();
        Queue_AddVisitor(kind);
        for (std::int32_t p = 0; p <= 3; ++p) {
            SCOPED_TRACE(std::string(kind) + " price " + std::to_string(p));
            // Where the visitor stands: at the counter, or far below the canvas.
            auto pose = [p](float offY) {
                return [p, offY] {
                    Visitor& v = visitorQueue.visitors[0];
                    v.atCounter = 1;
                    v.wishShown = 1;
                    v.thinkTimer = 5;
                    v.wish.visitorId = v.id;
                    CopyName(v.wish.kind, v.kind);
                    v.wish.colour = 2;
                    v.wish.paper = 1;
                    v.state = kStateStand;
                    v.animFrame = 0;
                    v.impatience = 0;
                    for (std::int32_t& price : v.optionPrice) price = p;
                    v.offX = 67 - v.x;
                    v.offY = offY;
                    Station& panel = Studio_Station("pult");
                    panel.state = 2;
                    panel.popup = 0;
                    panel.timer = panel.x - 8;
                    visitorQueue.arrivalTimer = 0;
                    // The pointer's spark trail is random and paced by the
                    // clock: under load a spark can drift over an icon in one
                    // picture and not the next.
                    if (particleCursor) particleCursor->Stop(true);
                };
            };
            // The pointer rests on the catalogue, away from the bubble.
            const float counterY = Studio_Station("pult").y - 60;
            const std::string name = std::string("bubble_") + kind + "_" + std::to_string(p);
            // The GUI sees a pointer move one frame after it is posted.
            Pointer(300, 360);
            Frame("settle", pose(counterY));
            const Bitmap with = Frame(name, pose(counterY));
            const Bitmap without = Frame(name + "_away", pose(2000));
            Pointer(700, 560);
            Frame("settle", pose(counterY));
            const Bitmap none = Frame(name + "_none", pose(counterY));
            ASSERT_EQ(with.w, 800);
            ASSERT_EQ(without.w, 800);
            ASSERT_EQ(none.w, 800);
            for (int i = 0; i <= p; ++i) {
                // The inside of the 20-pixel icon; its soft rim takes the
                // colour of whatever lies under it.
                const Rect icon{228 + 20 * i - 10 * p + 5, 306 + 5, 10, 10};
                EXPECT_GT(DifferentPixels(with, none, icon, 40), 20) << "dollar " << i << " not drawn";
                EXPECT_EQ(DifferentPixels(with, without, icon, 6), 0) << "dollar " << i << " covered";
            }
        }
    }
}

// A group-photo round as "Continue" on the day before opens it.
void EnterRound(std::int32_t day) {
    currentDay = day - 1;
    daysInPlace = 0;
    placeIndex = 2;
    resultsShown = true;
    NextDay();
    zoomTimer = 0.5f;
    fadeLevel = 255;
}

// The middle of the badge at a spot.
Rect BadgeMiddle(const GroupSpot& spot) {
    return Rect{int(spot.x) - 2 - 10, int(spot.y) + 8 - 10, 20, 20};
}

// Every spot carries the badge of its kind: the same picture for the same
// kind wherever the spot lies, another picture for every other kind.
TEST_F(StudioPictures, EverySpotShowsTheBadgeOfItsKind) {
    Pointer(20, 590);
    GroupSpot spots21[kGroupMaxPeople], spots26[kGroupMaxPeople];
    const int n21 = GroupPhoto_BuildSpots(21, spots21), n26 = GroupPhoto_BuildSpots(26, spots26);
    EnterRound(21);
    Frame("settle", [] {});
    const Bitmap round21 = Frame("round21", [] {});
    EnterRound(26);
    Frame("settle", [] {});
    const Bitmap round26 = Frame("round26", [] {});
    ASSERT_EQ(round21.w, 800);
    ASSERT_EQ(round26.w, 800);

    // The same picture cut from two places.
    auto same = [](const Bitmap& a, Rect ra, const Bitmap& b, Rect rb) {
        int n = 0;
        for (int y = 0; y < ra.h; ++y)
            for (int x = 0; x < ra.w; ++x) {
                const std::uint32_t p = a.At(ra.x + x, ra.y + y), q = b.At(rb.x + x, rb.y + y);
                for (int shift = 0; shift < 24; shift += 8) {
                    const int d = int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF);
                    if (d > 6 || d < -6) {
                        ++n;
                        break;
                    }
                }
            }
        return n == 0;
    };
    int matched = 0;
    for (int i = 0; i < n26; ++i) {
        SCOPED_TRACE(spots26[i].kind);
        for (int j = 0; j < n21; ++j)
            if (std::string(spots21[j].kind) == spots26[i].kind) {
                EXPECT_TRUE(same(round26, BadgeMiddle(spots26[i]), round21, BadgeMiddle(spots21[j])));
                ++matched;
            }
        for (int j = 0; j < n26; ++j)
            if (j != i)
                EXPECT_FALSE(same(round26, BadgeMiddle(spots26[i]), round26, BadgeMiddle(spots26[j])))
                    << "looks like " << spots26[j].kind;
    }
    EXPECT_EQ(matched, 9);  // every kind of day 21 comes back on day 26
}

// When everyone stands right the round takes a photo of the posed people:
// its pixels are those of the scene where they stand.
TEST_F(StudioPictures, TheRoundPhotographsThePosedGroup) {
    Pointer(20, 590);
    EnterRound(12);
    Frame("settle", [] {});
    EXPECT_FALSE(GroupPhoto_HasCapture());
    GroupSpot spots[kGroupMaxPeople];
    const int n = GroupPhoto_BuildSpots(12, spots);
    int count = 0;
    GroupPerson* people = GroupPhoto_People(12, &count);
    ASSERT_EQ(count, n);
    // Everyone on the spot of their kind.
    Frame("posed", [&] {
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < n; ++j)
                if (std::string(spots[j].kind) == people[i].kind) {
                    people[i].x = spots[j].x;
                    people[i].y = spots[j].y - 56;
                }
    });
    ASSERT_GT(photoTimer, 0);
    const Bitmap scene = Frame("photo_scene", [] {});
    ASSERT_TRUE(GroupPhoto_HasCapture());
    float rx = 0, ry = 0, rw = 0, rh = 0;
    const TextureHandle photo = GroupPhoto_CaptureTexture(&rx, &ry, &rw, &rh);
    ASSERT_NE(photo, 0u);
    EXPECT_NEAR(rw / rh, 4.0f / 3.0f, 0.01f);
    for (int i = 0; i < n; ++i) {
        const GroupSpot& spot = spots[i];
        EXPECT_LE(rx, spot.x - 40);
        EXPECT_GE(rx + rw, spot.x + 40);
        EXPECT_LE(ry, spot.y - 100);
        EXPECT_GE(ry + rh, spot.y + 16);
    }
    const int w = int(rw), h = int(rh);
    const std::uint32_t* px = engine->Texture_Lock(photo, true, 0, 0, w, h);
    ASSERT_NE(px, nullptr);
    const int pitch = engine->Texture_GetWidth(photo, false);
    // Share of the photo's pixels that match the scene moved by (dx, dy);
    // floor marks, sparkles and the spinning card differ a little.
    auto matching = [&](int dx, int dy) {
        int good = 0, all = 0;
        for (int y = 0; y < h; y += 2)
            for (int x = 0; x < w; x += 2) {
                const int sx = int(rx) + x + dx, sy = int(ry) + y + dy;
                if (sx < 0 || sy < 0 || sx >= 800 || sy >= 600) continue;
                const std::uint32_t p = px[std::size_t(y) * pitch + x] & 0xFFFFFF, q = scene.At(sx, sy);
                bool close = true;
                for (int shift = 0; shift < 24; shift += 8) {
                    const int d = int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF);
                    if (d > 24 || d < -24) close = false;
                }
                good += close;
                ++all;
            }
        return all ? double(good) / all : 0.0;
    };
    const double here = matching(0, 0), aside = matching(24, 0), upside = matching(0, 18);
    engine->Texture_Unlock(photo);
    std::printf("photo of (%g, %g) %g x %g: %.3f of its pixels match the scene, %.3f moved aside, %.3f moved down\n",
                rx, ry, rw, rh, here, aside, upside);
    EXPECT_GT(here, 0.9);
    EXPECT_LT(aside, here - 0.2) << "a photo that matches anywhere shows nothing";
    EXPECT_LT(upside, here - 0.2);
    for (int i = 0; i < n; ++i)
        EXPECT_GT(people[i].y, 0);  // still posed, nobody moved
    // The photo spins in and stays on the card.
    Frame("photo_spin", [] { photoTimer = 1500; });
    Frame("photo_taken", [] { photoTimer = 2500; });
    EXPECT_TRUE(photoTaken);
    Frame("photo_card", [] {});
    EXPECT_TRUE(GroupPhoto_HasCapture());
}

}  // namespace
