/*
 * Holds the game's global settings, profile and day state, along with helpers that keep names
 * bounded and totals in range. CopyName zero-fills the destination and copies at most
 * kNameBufferSize - 1 bytes, so the result always ends in a terminator. SaturatingAdd clamps sums
 * to the int32 range. ResetProfileValues returns a profile to day 1 with first-level stations.
 */
#include "game/studio/state.h"

#include <cstring>
#include <limits>

std::uint8_t windowed = 0;
float soundVolume = 0;
float musicVolume = 0;
char playerName[kNameBufferSize] = {};

std::int32_t currentDay = 0;
std::int32_t daysInPlace = 0;
std::int32_t totalScore = 0;
std::int32_t totalMoney = 0;
std::int32_t placeIndex = 0;
char stationLevelNames[kStationLevelCount][kNameBufferSize] = {};
std::uint8_t awardEarned[kAwardCount] = {};
std::uint8_t hintSeen[kHintCount] = {};

std::int32_t dayEarnings = 0;
float dayTarget = 0;
bool resultsShown = false;
bool simulationPaused = false;
bool groupPhotoMode = false;
bool optionsOpen = false;
bool shopMode = false;

void CopyName(char (&dest)[kNameBufferSize], const char* text) {
    std::memset(dest, 0, sizeof(dest));
    if (!text) return;
    // Never reads past what fits, even when text lacks its terminator.
    const std::size_t n = strnlen(text, sizeof(dest) - 1);
    std::memcpy(dest, text, n);
}

std::int32_t SaturatingAdd(std::int32_t total, std::int64_t amount) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    // Clamp the amount first, so the sum itself cannot overflow.
    if (amount > kMax - kMin) amount = kMax - kMin;
    // Example: total 100 plus 2^40 clamps the amount to 2^32 - 1, and the sum, being above kMax,
    // returns kMax.
    if (amount < kMin - kMax) amount = kMin - kMax;
    const std::int64_t sum = std::int64_t(total) + amount;
    return std::int32_t(sum > kMax ? kMax : sum < kMin ? kMin : sum);
}

void ResetProfileValues() {
    // One first-level name per entry of stationLevelNames, in the same order.
    static const char* const kFirstLevels[kStationLevelCount] = {
        "photo1", "print1", "pstol1", "bstol1", "table1", "trash1", "lister1"};
    currentDay = 1;
    daysInPlace = 0;
    totalScore = 0;
    totalMoney = 0;
    placeIndex = 0;
    dayEarnings = 0;
    for (int i = 0; i < kStationLevelCount; ++i)
        CopyName(stationLevelNames[i], kFirstLevels[i]);
    // hintSeen and the settings are left as they are.
    std::memset(awardEarned, 0, sizeof(awardEarned));
}

bool IsDebugProfile() { return std::strcmp(playerName, kDebugProfileName) == 0; }
