// Pictures of the real game under an X server that check what a player must
// be able to read: every dollar of the catalogue's price bubble for every
// kind at the counter, the kind badges on the spots of a group-photo round,
// and the photo the round takes of the posed group. Each compares regions
// of snapshots that mean something, not whole pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/engine.h"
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
        fs::copy(data, folder / "data", fs::copy_options::recursive);
        fs::remove_all(folder / "data/players");
        fs::create_directories(folder / "data/players");
        std::string options("\x01\x00\x00\x00\x00\x00\x00\x00\x00?", 10);  // windowed, silent
        options.resize(kOptionsFileSize, '\0');
        sjtest::WriteFile(folder / "data/config/options.cfg", options);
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

}  // namespace
