// Pictures decoded ahead on worker threads: what a load takes is what it
// would have decoded itself, in any order, with any number of workers and
// however little room the decoded pixels may take; nothing waits forever.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics/image_prefetch.h"
#include "gfx_test_support.h"
#include "tests/support/test_files.h"

using namespace gfxtest;

namespace {

std::vector<std::uint32_t> Pixels(int w, int h, std::uint32_t seed) {
    std::vector<std::uint32_t> px(std::size_t(w) * h);
    for (std::size_t i = 0; i < px.size(); ++i)
        px[i] = std::uint32_t(i * 2654435761u + seed) | (i % 7 == 0 ? 0u : 0xFF000000u);
    return px;
}

void* MallocCopy(const std::vector<unsigned char>& bytes) {
    void* p = std::malloc(bytes.size());
    std::memcpy(p, bytes.data(), bytes.size());
    return p;
}

struct Picture {
    std::string name;
    int w, h;
    std::vector<std::uint32_t> px;
};

void AddPng(ImagePrefetch& prefetch, const Picture& p) {
    const std::vector<unsigned char> png = MakePng(p.w, p.h, p.px);
    prefetch.Add(p.name, MallocCopy(png), png.size());
}

std::vector<Picture> Pictures(int n) {
    std::vector<Picture> out;
    for (int i = 0; i < n; ++i) {
        const int w = 3 + 29 * i % 97, h = 1 + 13 * i % 61;
        out.push_back({"p" + std::to_string(i) + ".png", w, h, Pixels(w, h, std::uint32_t(i))});
    }
    return out;
}

struct Workers {
    const char* what;
    int workers;
    std::size_t budget;
};

class ImagePrefetchTest : public ::testing::TestWithParam<Workers> {};

// Taken out of order, the last queued first (so with a full budget no
// worker can reach it), a damaged file among them, one name never queued,
// one taken twice and one never taken at all.
TEST_P(ImagePrefetchTest, TakesEveryPictureAsDecodedWhateverTheOrder) {
    const Workers s = GetParam();
    const std::vector<Picture> pics = Pictures(24);
    ImagePrefetch prefetch(s.budget, s.workers);
    for (const Picture& p : pics) AddPng(prefetch, p);
    const std::vector<unsigned char> junk = {0x89, 'P', 'N', 'G', 1, 2, 3};
    prefetch.Add("bad.png", MallocCopy(junk), junk.size());
    prefetch.Add("p0.png", MallocCopy(junk), junk.size());  // the first bytes stay
    EXPECT_EQ(prefetch.Queued(), pics.size() + 1);

    std::vector<int> order;
    for (int i = int(pics.size()) - 1; i >= 0; i -= 2) order.push_back(i);
    for (int i = 0; i < int(pics.size()) - 1; i += 2) order.push_back(i);
    order.pop_back();  // p22 is never taken
    for (int i : order) {
        const Picture& p = pics[std::size_t(i)];
        DecodedImage img;
        ASSERT_EQ(prefetch.Take(p.name, &img), ImagePrefetch::Taken::Decoded) << p.name;
        EXPECT_EQ(img.width, p.w);
        EXPECT_EQ(img.height, p.h);
        EXPECT_EQ(img.argb, p.px) << p.name;
        EXPECT_EQ(prefetch.Take(p.name, &img), ImagePrefetch::Taken::NotQueued) << "taken twice";
    }
    DecodedImage img;
    EXPECT_EQ(prefetch.Take("bad.png", &img), ImagePrefetch::Taken::Failed);
    EXPECT_EQ(prefetch.Take("other.png", &img), ImagePrefetch::Taken::NotQueued);
    EXPECT_EQ(prefetch.Queued(), 1u);
    // The one left is dropped; a name queued again afterwards is new work.
    prefetch.Clear();
    EXPECT_EQ(prefetch.Queued(), 0u);
    const Picture& p = pics[22];
    AddPng(prefetch, p);
    ASSERT_EQ(prefetch.Take(p.name, &img), ImagePrefetch::Taken::Decoded);
    EXPECT_EQ(img.argb, p.px);
}

// Workers held back by a full budget are let go when the queue is dropped
// (the destructor would hang otherwise).
TEST_P(ImagePrefetchTest, DroppingWhatWasNeverTakenStopsTheWorkers) {
    const Workers s = GetParam();
    const std::vector<Picture> pics = Pictures(10);
    {
        ImagePrefetch prefetch(s.budget, s.workers);
        for (const Picture& p : pics) AddPng(prefetch, p);
        DecodedImage img;
        ASSERT_EQ(prefetch.Take(pics[9].name, &img), ImagePrefetch::Taken::Decoded);
        EXPECT_EQ(img.argb, pics[9].px);
    }
    SUCCEED() << "the queue was dropped with nine pictures untaken";
}

INSTANTIATE_TEST_SUITE_P(
    Setups, ImagePrefetchTest,
    ::testing::Values(Workers{"NoWorkers", 0, ImagePrefetch::kDefaultBudget},
                      Workers{"OneWorker", 1, ImagePrefetch::kDefaultBudget},
                      Workers{"ThreeWorkers", 3, ImagePrefetch::kDefaultBudget},
                      Workers{"ThreeWorkersOnePictureOfRoom", 3, 1}),
    [](const auto& info) { return std::string(info.param.what); });

// Through the engine: pictures said to be coming load exactly as they do
// without it, and what cannot be read or decoded fails the same way, with
// the same error, and only when the load itself comes.
TEST(TexturePrefetch, LoadsMatchPlainLoadsAndFailuresAreReportedByTheLoad) {
    gpu::ResetHeadlessAdapter();
    sjtest::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::vector<Picture> pics = Pictures(6);
    for (const Picture& p : pics) {
        const auto png = MakePng(p.w, p.h, p.px);
        sjtest::WriteFile(dir.File(p.name), std::string(png.begin(), png.end()));
    }
    sjtest::WriteFile(dir.File("bad.png"), "not a picture");
    // The failures first, so reading ahead meets them at once.
    std::vector<std::string> names = {dir.File("missing.png"), dir.File("bad.png")};
    for (const Picture& p : pics) names.push_back(dir.File(p.name));

    // What each name gives without prefetching: pixels, or the error.
    auto loadAll = [&](Engine* api, const std::vector<std::string>& order) {
        std::vector<std::string> results;
        for (const std::string& n : order) {
            const TextureHandle tex = api->Texture_Load(n.c_str(), 0, false);
            std::string r;
            if (!tex) {
                r = std::string("error: ") + api->System_GetErrorMessage();
            } else {
                const int w = api->Texture_GetWidth(tex, false), h = api->Texture_GetHeight(tex, false);
                r = std::to_string(api->Texture_GetWidth(tex, true)) + "x" +
                    std::to_string(api->Texture_GetHeight(tex, true));
                const std::uint32_t* px = api->Texture_Lock(tex, true, 0, 0, 0, 0);
                if (px) r.append(reinterpret_cast<const char*>(px), std::size_t(w) * h * 4);
                api->Texture_Unlock(tex);
                api->Texture_Free(tex);
            }
            results.push_back(r);
        }
        return results;
    };
    // Loaded in another order than said, one twice, after a memory load.
    std::vector<std::string> order = {names[4], names[2], names[1], names[3], names[0],
                                      names[2], names[7], names[5], names[6]};
    std::vector<std::string> plain;
    {
        TestEngine t;
        ASSERT_TRUE(t.gfx().InitGraphics());
        plain = loadAll(t.api(), order);
    }
    ASSERT_NE(plain[0].rfind("error", 0), 0u);
    EXPECT_EQ(plain[2], "error: Can't create texture");
    EXPECT_EQ(plain[4], "error: Can't load resource: " + names[0]);

    TestEngine t;
    ASSERT_TRUE(t.gfx().InitGraphics());
    std::vector<const char*> list;
    for (const std::string& n : names) list.push_back(n.c_str());
    t.api()->Texture_Prefetch(list.data(), int(list.size()));
    if (ImagePrefetch::DefaultWorkers() > 0) {
        EXPECT_GT(t.gfx().PrefetchQueued(), 0u) << "nothing read ahead";
    }
    // Reading ahead posts nothing, even for the missing file.
    EXPECT_STREQ(t.api()->System_GetErrorMessage(), "");
    const auto png = MakePng(2, 2, Pixels(2, 2, 9));
    const TextureHandle fromMemory =
        t.api()->Texture_Load(reinterpret_cast<const char*>(png.data()), std::uint32_t(png.size()), false);
    EXPECT_NE(fromMemory, 0u);
    EXPECT_EQ(loadAll(t.api(), order), plain);

    // Dropped: the loads read and decode for themselves.
    t.api()->Texture_Prefetch(list.data(), int(list.size()));
    t.api()->Texture_Prefetch(nullptr, 0);
    EXPECT_EQ(loadAll(t.api(), order), plain);
}

}  // namespace
