/*
 * Stores integers, floats and strings in the file named by iniFile through ini::Read and
 * ini::Write, and draws pseudo-random numbers from one shared 32-bit state. Each Ini_ call first
 * checks iniFile and, when it is empty, writes nothing and returns the default. Numbers travel as
 * text: the setters format them and the getters parse them back, with an absent or empty entry
 * giving the default. Both random draws advance the same g_seed, so one seed fixes the whole
 * sequence of ints and floats alike.
 */
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/engine_impl.h"
#include "engine/core/ini_file.h"

// Ini, random and timer services.

namespace {

// The one generator of the process, shared by every draw.
std::uint32_t g_seed = 0;

// Leading blanks, an optional sign, then digits; 0 without digits. Values
// beyond the int range stop at its ends.
int ParseInt(const char* s) {
    while (std::isspace((unsigned char)*s)) ++s;
    bool neg = false;
    if (*s == '+' || *s == '-') neg = *s++ == '-';
    long long v = 0;
    while (*s >= '0' && *s <= '9') {
        v = v * 10 + (*s++ - '0');
        // Capping at 2147483648 keeps v * 10 far inside long long however many digits follow, and
        // that value still lets "-2147483648" negate to the lowest int; positive results are then
        // capped, so "99999999999" gives 2147483647.
        if (v > 2147483648LL) v = 2147483648LL;
    }
    if (neg) v = -v;
    if (v > 2147483647LL) v = 2147483647LL;
    return int(v);
}

void CopyDefault(char* out, std::size_t size, const char* def) {
    std::snprintf(out, size, "%s", def ? def : "");
}

}  // namespace

void EngineImpl::Ini_SetInt(const char* section, const char* name,
                            int value) {
    if (!iniFile[0]) return;
    char text[32];
    std::snprintf(text, sizeof(text), "%d", value);
    ini::Write(iniFile, section, name, text);
}

int EngineImpl::Ini_GetInt(const char* section, const char* name,
                           int defValue) {
    if (!iniFile[0]) return defValue;
    char text[256];
    if (!ini::Read(iniFile, section, name, text, sizeof(text)) || !text[0])
        return defValue;
    return ParseInt(text);
}

void EngineImpl::Ini_SetFloat(const char* section, const char* name,
                              float value) {
    if (!iniFile[0]) return;
    char text[64];
    // "%f" keeps six decimals, so 0.1f is written as 0.100000 and 1e-7f as 0.000000.
    std::snprintf(text, sizeof(text), "%f", double(value));
    ini::Write(iniFile, section, name, text);
}

float EngineImpl::Ini_GetFloat(const char* section, const char* name,
                               float defValue) {
    if (!iniFile[0]) return defValue;
    char text[256];
    if (!ini::Read(iniFile, section, name, text, sizeof(text)) || !text[0])
        return defValue;
    // Text that is no number, such as "abc", parses to 0 rather than to the default.
    return float(std::strtod(text, nullptr));
}

void EngineImpl::Ini_SetString(const char* section, const char* name,
                               const char* value) {
    if (!iniFile[0]) return;
    ini::Write(iniFile, section, name, value);
}

char* EngineImpl::Ini_GetString(const char* section, const char* name,
                                const char* defValue) {
    // Unlike the number getters, an entry that is present but empty comes back as the empty
    // string, not as the default.
    if (!iniFile[0] ||
        !ini::Read(iniFile, section, name, iniBuffer, sizeof(iniBuffer))) {
        CopyDefault(iniBuffer, sizeof(iniBuffer), defValue);
        if (iniFile[0]) {
            // A default read through the profile loses its trailing blanks.
            std::size_t n = std::strlen(iniBuffer);
            while (n > 0 && iniBuffer[n - 1] == ' ') iniBuffer[--n] = 0;
        }
    }
    return iniBuffer;
}

void EngineImpl::Random_Seed(unsigned int seed) {
    // A zero seed takes the platform time instead; before any call g_seed is 0, so an unseeded
    // program draws the same sequence every run.
    g_seed = seed ? seed : platform::Sys().GetTime();
}

int EngineImpl::Random_Int(int min, int max) {
    g_seed = g_seed * 214013u + 2531011u;
    std::uint32_t r = g_seed ^ (g_seed >> 15);
    // Unsigned arithmetic gives the span without signed overflow: min -5, max 5 gives range 11,
    // off in 0..10, result -5..5; min 1, max 6 gives r % 6 plus 1, so 1..6.
    std::uint32_t range = std::uint32_t(max) - std::uint32_t(min) + 1u;
    // A range of all 2^32 values wraps to 0; every r is then in range.
    std::uint32_t off = range ? r % range : r;
    return int(std::uint32_t(min) + off);
}

float EngineImpl::Random_Float(float min, float max) {
    g_seed = g_seed * 214013u + 2531011u;
    // Only the top 16 bits of the new state feed the fraction u, which then scales the span from
    // min toward max.
    double u = double(g_seed >> 16) * 1.5259021893143654e-05;
    return float(min + (max - min) * u);
}
