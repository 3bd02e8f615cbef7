// The studio's ten stations: one record type for all of them, kept in one
// fixed list in creation order (which is also the order they update and draw
// in). Each station's name carries its upgrade level ("photo2").
#pragma once

#include <cstdint>

#include "game/studio/state.h"

constexpr int kStationCapacity = 32;
constexpr int kStationCount = 10;

// What a photo is for: a visitor's wish, the photo at the camera and the
// photo (with its paper) at the printer.
struct PhotoOrder {
    std::int32_t visitorId;        // 1..1000
    char kind[kNameBufferSize];    // visitor kind, "" for none
    std::int32_t colour;           // backdrop 1..4
    std::int32_t price;            // frame price level 0..3
    std::int32_t paper;            // 0 plain ("bstol"), 1 sun ("pstol")
};

struct Station {
    PhotoOrder order;
    char name[kNameBufferSize];
    std::int32_t state;
    float timer;
    float timer2;
    float x, y;
    float photoPos[2], photoTarget[2];
    float paperPos[2], paperTarget[2];
    float printPos[2], printTarget[2];
    float progress;                // printing, 0..100
    std::uint8_t hasPhoto, hasPaper, hasPrint, printing, printToVisitor;
    float popup;                   // money pop-up 0..255; "pult": slide offset
    std::int32_t pendingMoney;
    float moneyAlpha;
    std::int32_t shotCapacity, shotsUsed;
};

struct StationList {
    Station stations[kStationCapacity];
    std::int32_t count;
};

extern StationList stationList;

// Backdrop colours 1..4 as tints; anything else gives 0.
std::uint32_t BackdropColour(std::int32_t colour);

// Same visitor, colour, paper and kind (the price does not count).
bool OrdersMatch(const PhotoOrder& a, const PhotoOrder& b);

// A fresh studio built from stationLevelNames (also clears the day target,
// the zoom-in and the group-photo round).
void Studio_ResetStations();
// Renames the first station whose name shares the first 5 characters.
void Studio_ApplyLevelName(const char* name);
// Index of the first station whose name starts with the first `length`
// characters of prefix; 0 when none does.
std::int32_t Studio_FindStation(const char* prefix, int length);
// Shorthand for the lookups the game makes ("print" -> 5 characters, ...).
Station& Studio_Station(const char* prefix);
// Every station updates and draws itself, in index order.
void Studio_UpdateStations();
void Station_Update(Station& station);

// The catalogue's price bubble for the counter visitor, when the catalogue
// asked for it this frame. Drawn after the visitors and the hero, so that
// no hair, cap or arm of the one at the counter hides a dollar.
void Studio_DrawPriceBubble();

// Upgrade level 1..3 read from the name's last digit (1 when there is none).
int Station_Level(const Station& station);
// The catalogue's current frame sprite name ("ram2", "ram2a", "ram2b").
void Studio_FrameSpriteName(char (&out)[16]);

// The stations of the photo pipeline (camera, paper desks, printer).
void Station_UpdatePaperDesk(Station& s);
void Station_UpdatePrinter(Station& s);
void Station_UpdateCamera(Station& s);

// Item drawings shared by the pipeline and the visitors' wish bubbles.
void DrawPaperItem(const PhotoOrder& order, float x, float y);
void DrawPhotoItem(const PhotoOrder& order, float x, float y);
void DrawPrintItem(const PhotoOrder& order, float x, float y);

// Shared station behaviours used by the pipeline.
namespace studio {
// The shop's hover on a station (only in shop mode).
void ShopHover(const Station& s, bool pressed, bool clickOnChoose);
// The "Upgrade" plate next to a station with a next level (shop mode only).
void UpgradeBox(const Station& s, float boxX, float boxY, float textX, float textY,
                bool mirrored = false);
// The rising money text; true in the frame it completes.
bool MoneyPopup(Station& s, const char* text);
}  // namespace studio
