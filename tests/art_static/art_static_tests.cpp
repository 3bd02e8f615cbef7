// Checks on the static sprites and splash pictures: names, sizes the game
// relies on, transparency where the game draws over or through them, and
// seamless edges where textures repeat.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // RGBA
  bool ok() const { return w > 0 && h > 0; }
  const uint8_t* at(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
  int alpha(int x, int y) const { return at(x, y)[3]; }
};

Picture Load(const std::string& path) {
  Picture p;
  int n = 0;
  std::unique_ptr<uint8_t, void (*)(void*)> data(stbi_load(path.c_str(), &p.w, &p.h, &n, 4),
                                                  stbi_image_free);
  if (!data) {
    p.w = p.h = 0;
    return p;
  }
  p.px.assign(data.get(), data.get() + static_cast<size_t>(p.w) * p.h * 4);
  return p;
}

Picture Static(const std::string& name) { return Load(std::string(SJ_ART_STATIC_DIR) + "/" + name + ".png"); }
Picture Splash(const std::string& name) { return Load(std::string(SJ_ART_SPLASH_DIR) + "/" + name + ".png"); }

bool IsPow2(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Mean absolute RGBA difference between two pixel runs.
double EdgeDiff(const Picture& p, bool columns, int a, int b) {
  double sum = 0;
  int n = columns ? p.h : p.w;
  for (int i = 0; i < n; ++i) {
    const uint8_t* pa = columns ? p.at(a, i) : p.at(i, a);
    const uint8_t* pb = columns ? p.at(b, i) : p.at(i, b);
    for (int c = 0; c < 4; ++c) sum += std::abs(int(pa[c]) - int(pb[c]));
  }
  return sum / (n * 4.0);
}

const char* const kStaticNames[] = {
    "check", "mmm", "bg", "bga", "tit", "girl", "place0", "place1", "place2", "dark", "sun", "cloud1",
    "vitrina", "pult", "podium", "col1", "col2", "col3", "col4", "bg1", "bg2", "bg3", "bg4", "ram1",
    "ram2", "ram3", "ram4", "ram1a", "ram2a", "ram3a", "ram4a", "ram1b", "ram2b", "ram3b", "ram4b",
    "lister1", "lister2", "lister3", "obl", "baks", "trash1", "trash2", "table1", "table2", "money",
    "moneya", "hand", "eyes", "bstol1", "bstol2", "bstol3", "pstol1", "pstol2", "pstol3", "print1",
    "print2", "print3", "photo1", "photo2", "photo3", "ubox", "paper", "psun", "lcolor", "lbase",
    "pcolor", "pbase", "prog", "progbase", "ind", "inde", "shadow", "heart", "clock", "ruler", "gui",
    "scr", "hint", "hint_up", "hint_rt", "hint_dn", "hint_lt", "mesto",
    "mesto_boy", "mesto_woman", "mesto_man", "mesto_model", "mesto_audio", "mesto_lady", "mesto_oldman", "mesto_black", "mesto_girl", "mesto_vip", 
    "group", "gbutton", "gcaption",
    "gdecor", "gcorner", "gwin", "gborder", "gborder2", "gcheckbox1", "gcheckbox2", "gbar", "gsel",
    "prof", "mbg", "sbg", "cal", "expert", "exprich", "uphoto", "upgrade", "awardbg", "awards",
    "awardbg2", "award1", "award2", "award3", "award4", "award5", "award6", "award7", "award8", "page1",
    "page2", "page3", "psnd", "psmoke", "pflash", "pwow", "pwork", "pcur"};

TEST(StaticPictures, AllOneHundredThirtyThreeAreThere) {
  ASSERT_EQ(std::size(kStaticNames), 133u);
  for (const char* name : kStaticNames) {
    Picture p = Static(name);
    EXPECT_TRUE(p.ok()) << name << " is missing or does not decode";
    if (p.ok()) {
      EXPECT_LE(p.w, 2048) << name;
      EXPECT_LE(p.h, 2048) << name;
    }
  }
}

struct SizeCase {
  const char* name;
  int w, h;
};

// Sizes fixed by the game or implied by its hit boxes and offsets.
const SizeCase kSizes[] = {
    {"tit", 256, 256},      {"place0", 800, 600},   {"place1", 800, 600},  {"place2", 800, 600},
    {"mmm", 800, 600},      {"bg", 800, 600},       {"dark", 800, 600},    {"scr", 800, 600},
    {"awards", 800, 600},   {"page1", 800, 600},    {"page2", 800, 600},   {"page3", 800, 600},
    {"col1", 48, 34},       {"col2", 48, 34},       {"col3", 48, 34},      {"col4", 48, 38},
    {"lister1", 100, 150},  {"lister2", 100, 150},  {"lister3", 100, 150}, {"baks", 20, 20},
    {"trash1", 64, 64},     {"trash2", 64, 64},     {"table1", 192, 96},   {"eyes", 128, 128},
    {"bstol1", 96, 96},     {"bstol2", 96, 96},     {"bstol3", 96, 96},    {"pstol1", 96, 96},
    {"pstol2", 96, 96},     {"pstol3", 96, 96},     {"print1", 160, 160},  {"print2", 160, 160},
    {"print3", 160, 160},   {"photo1", 192, 192},   {"photo2", 192, 192},  {"photo3", 192, 192},
    {"ubox", 128, 40},      {"progbase", 8, 100},   {"ind", 16, 4},        {"inde", 16, 4},
    {"shadow", 192, 192},   {"ruler", 96, 96},      {"gui", 320, 192},     {"hint", 256, 192},
    {"hint_up", 256, 192},  {"hint_rt", 256, 192},  {"hint_dn", 256, 192}, {"hint_lt", 256, 192},
    {"mesto", 64, 64},      {"gcheckbox1", 48, 48}, {"gcheckbox2", 48, 48}, {"cal", 128, 96},
    {"expert", 96, 96},     {"exprich", 96, 96},    {"awardbg", 128, 128}, {"award1", 128, 128},
    {"award2", 128, 128},   {"award3", 128, 128},   {"award4", 128, 128},  {"award5", 128, 128},
    {"award6", 128, 128},   {"award7", 128, 128},   {"award8", 128, 128},  {"psnd", 32, 32},
    {"psmoke", 32, 32},     {"pflash", 32, 32},     {"pwow", 32, 32},      {"pwork", 32, 32},
    {"pcur", 32, 32},       {"lcolor", 96, 96},     {"lbase", 96, 96},     {"pcolor", 96, 96},
    {"pbase", 96, 96},      {"clock", 100, 100},
    {"mesto_boy", 52, 52},  {"mesto_woman", 52, 52}, {"mesto_man", 52, 52},   {"mesto_model", 52, 52},
    {"mesto_audio", 52, 52}, {"mesto_lady", 52, 52}, {"mesto_oldman", 52, 52}, {"mesto_black", 52, 52},
    {"mesto_girl", 52, 52}, {"mesto_vip", 52, 52}};

TEST(StaticPictures, SizesTheGameRelieson) {
  for (const SizeCase& c : kSizes) {
    Picture p = Static(c.name);
    ASSERT_TRUE(p.ok()) << c.name;
    EXPECT_EQ(p.w, c.w) << c.name;
    EXPECT_EQ(p.h, c.h) << c.name;
  }
}

TEST(StaticPictures, LimitsOfPlacedPictures) {
  // A cloud wider than 128 pops when it wraps; a cloth wider than 256 shows
  // at its parked place x -264.
  EXPECT_LE(Static("cloud1").w, 128);
  for (const char* n : {"bg1", "bg2", "bg3", "bg4"}) EXPECT_LE(Static(n).w, 256) << n;
  for (const char* n : {"girl"}) {
    Picture p = Static(n);
    EXPECT_LE(p.w, 430) << n;  // the menu's right column starts at x 440
    EXPECT_LE(68 + p.h, 600) << n;
  }
  Picture mbg = Static("mbg");
  EXPECT_LE(140 + mbg.h, 260);  // ends above the "Continue" button
  Picture up = Static("upgrade");
  EXPECT_LE(up.w, 200);  // fits the shop's picture window
  EXPECT_LE(up.h, 190);
  Picture g = Static("group");
  EXPECT_LE(g.w, 800);
  EXPECT_LE(g.h, 600);
}

TEST(StaticPictures, OpaqueBackgroundsHaveNoHoles) {
  for (const char* name : {"mmm", "bg", "place0", "place1", "place2", "awards", "page1", "page2", "page3"}) {
    Picture p = Static(name);
    ASSERT_TRUE(p.ok()) << name;
    int holes = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) holes += p.alpha(x, y) != 255;
    EXPECT_EQ(holes, 0) << name;
  }
}

TEST(StaticPictures, TiledTexturesArePowersOfTwoAndSeamless) {
  for (const char* name : {"gwin", "gborder", "gborder2"}) {
    Picture p = Static(name);
    ASSERT_TRUE(p.ok()) << name;
    EXPECT_TRUE(IsPow2(p.w)) << name;
    EXPECT_TRUE(IsPow2(p.h)) << name;
    // The last column runs on into the first as smoothly as two neighbours
    // inside the picture do.
    double wrap = EdgeDiff(p, true, p.w - 1, 0);
    double inside = EdgeDiff(p, true, p.w / 2 - 1, p.w / 2);
    EXPECT_LE(wrap, inside + 8.0) << name << " does not join left to right";
  }
  Picture win = Static("gwin");
  EXPECT_LE(EdgeDiff(win, false, win.h - 1, 0), EdgeDiff(win, false, win.h / 2 - 1, win.h / 2) + 8.0)
      << "gwin does not join top to bottom";
}

TEST(StaticPictures, CloudLayerJoinsLeftToRight) {
  Picture p = Static("bga");
  ASSERT_TRUE(p.ok());
  EXPECT_LE(EdgeDiff(p, true, p.w - 1, 0), 6.0);
}

TEST(StaticPictures, LogoLettersAreFullyOpaqueOnAnEmptyBackground) {
  Picture p = Static("tit");
  ASSERT_TRUE(p.ok());
  int opaque = 0, partial = 0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      int a = p.alpha(x, y);
      opaque += a == 255;
      partial += a > 0 && a < 255;
    }
  // Sparkles need plenty of opaque pixels to land on; only edges blend.
  EXPECT_GT(opaque, p.w * p.h / 5);
  EXPECT_LT(partial, opaque / 4);
  EXPECT_EQ(p.alpha(0, 0), 0);
  EXPECT_EQ(p.alpha(255, 255), 0);
}

TEST(StaticPictures, SmokeIsBlackWithThePuffInAlpha) {
  Picture p = Static("psmoke");
  ASSERT_TRUE(p.ok());
  int visible = 0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const uint8_t* c = p.at(x, y);
      EXPECT_EQ(c[0] | c[1] | c[2], 0) << "at " << x << "," << y;
      visible += c[3] > 0;
    }
  EXPECT_GT(visible, 200);
  EXPECT_GT(p.alpha(16, 16), 128);
}

struct ClearCase {
  const char* name;
  int x0, y0, x1, y1;  // area that must stay fully transparent
};

// Areas other things show through.
const ClearCase kClear[] = {
    {"scr", 120, 120, 680, 480},     // windows under the overlay
    {"gui", 0, 0, 320, 56},          // paper desks above the day panel
    {"podium", 60, 60, 140, 190},    // backdrop cloth and the customer
    {"uphoto", 60, 60, 470, 370},    // the studio picture (covers it anyway)
    {"vitrina", 0, 0, 240, 112},     // the photo corner on the left
    {"progbase", 3, 2, 5, 98},       // the bar's fill
    {"hint_up", 40, 60, 216, 150},   // arrows leave the card's text visible
    {"hint_dn", 40, 40, 216, 130},
    {"hint_lt", 60, 40, 230, 150},
    {"hint_rt", 26, 40, 196, 150},
    {"shadow", 0, 0, 192, 150},      // only a floor shadow
    {"eyes", 0, 0, 128, 40},
};

TEST(StaticPictures, AreasOtherThingsShowThroughAreClear) {
  for (const ClearCase& c : kClear) {
    Picture p = Static(c.name);
    ASSERT_TRUE(p.ok()) << c.name;
    int solid = 0;
    for (int y = c.y0; y < c.y1; ++y)
      for (int x = c.x0; x < c.x1; ++x) solid += p.alpha(x, y) != 0;
    EXPECT_EQ(solid, 0) << c.name;
  }
}

TEST(StaticPictures, PhotoAndPrintLayersLineUpWithTheMiniature) {
  // Centres of the tilted picture squares: photo (16,42)-(82,60)... and
  // print (4,36)-(96,61)...; the colour layer is there, the border is not.
  struct Item {
    const char* colour;
    const char* border;
    int cx, cy;
  };
  for (const Item& it : {Item{"lcolor", "lbase", 49, 51}, Item{"pcolor", "pbase", 50, 48}}) {
    Picture c = Static(it.colour), b = Static(it.border);
    ASSERT_TRUE(c.ok() && b.ok());
    for (int dy = -12; dy <= 12; dy += 6)
      for (int dx = -12; dx <= 12; dx += 6) {
        EXPECT_EQ(c.alpha(it.cx + dx, it.cy + dy), 255) << it.colour;
        EXPECT_EQ(b.alpha(it.cx + dx, it.cy + dy), 0) << it.border;
        const uint8_t* px = c.at(it.cx + dx, it.cy + dy);
        EXPECT_EQ(px[0] & px[1] & px[2], 255) << it.colour << " must be white to take the tint";
      }
  }
}

TEST(StaticPictures, ShadowSitsUnderTheFeet) {
  Picture p = Static("shadow");
  ASSERT_TRUE(p.ok());
  int darkest_y = 0, best = -1, max_alpha = 0;
  for (int y = 0; y < p.h; ++y) {
    int a = p.alpha(96, y);
    max_alpha = std::max(max_alpha, a);
    if (a > best) best = a, darkest_y = y;
  }
  EXPECT_NEAR(darkest_y, 186, 6);
  EXPECT_LT(max_alpha, 200);  // soft, never a solid blot
  EXPECT_GT(max_alpha, 40);
}

TEST(StaticPictures, ClockHandPointsUpFromItsCentre) {
  Picture r = Static("ruler");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.alpha(48, 48), 255);
  EXPECT_EQ(r.alpha(48, 20), 255);  // above the pivot
  EXPECT_EQ(r.alpha(48, 80), 0);    // nothing below
  EXPECT_EQ(r.alpha(20, 48), 0);
  Picture c = Static("clock");
  EXPECT_EQ(c.alpha(49, 47), 255);  // the pivot lies on the face
}

TEST(StaticPictures, MarkerStartsAtItsTopLeft) {
  Picture p = Static("check");
  ASSERT_TRUE(p.ok());
  EXPECT_GT(p.alpha(2, 2), 128);
}

// The map draws the calendar at (80, 74) with "Day" centred at x 130 and the
// number at x 184 (y 104-128); the results draw it at (30, 70) with the
// number at x 78, y 100. Both texts must land on the page.
TEST(StaticPictures, CalendarPageCarriesTheDayAndItsNumber) {
  Picture p = Static("cal");
  ASSERT_TRUE(p.ok());
  struct Spot {
    int x, y;
    const char* what;
  } const spots[] = {{130 - 80 - 20, 104 - 74 + 4, "map: Day"},    {130 - 80 + 20, 104 - 74 + 20, "map: Day"},
                     {184 - 80 - 14, 108 - 74 + 4, "map: number"}, {184 - 80 + 14, 108 - 74 + 20, "map: number"},
                     {78 - 30 - 14, 100 - 70 + 4, "results"},      {78 - 30 + 14, 100 - 70 + 20, "results"}};
  for (const Spot& s : spots) {
    EXPECT_EQ(p.alpha(s.x, s.y), 255) << s.what << " at " << s.x << ", " << s.y;
    const uint8_t* c = p.at(s.x, s.y);
    EXPECT_GT(c[0] + c[1] + c[2], 3 * 200) << s.what << ": not on the pale page";
  }
}

// The bin's plate is drawn at the canvas's left edge (mirrored): the plate
// keeps a clear margin at both ends so it is never cut there.
TEST(StaticPictures, UpgradePlateKeepsClearOfItsEnds) {
  Picture p = Static("ubox");
  ASSERT_TRUE(p.ok());
  for (int y = 0; y < p.h; ++y)
    for (int x : {0, 1, 2, 3, 4, 5, p.w - 6, p.w - 5, p.w - 4, p.w - 3, p.w - 2, p.w - 1})
      ASSERT_LT(p.alpha(x, y), 40) << x << ", " << y;
}

TEST(SplashPictures, FixedSizesAndOpaqueScreens) {
  for (const char* name : {"publisher", "velto", "intro"}) {
    Picture p = Splash(name);
    ASSERT_TRUE(p.ok()) << name;
    EXPECT_EQ(p.w, 800) << name;
    EXPECT_EQ(p.h, 600) << name;
    EXPECT_EQ(p.alpha(0, 0), 255) << name;
    EXPECT_EQ(p.alpha(400, 300), 255) << name;
  }
  Picture bar = Splash("bar");
  ASSERT_TRUE(bar.ok());
  EXPECT_EQ(bar.w, 16);
  EXPECT_EQ(bar.h, 44);
}

}  // namespace
