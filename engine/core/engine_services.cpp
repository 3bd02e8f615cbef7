#include <cstdint>

#include "engine/core/engine_impl.h"

// Ini, random and timer services.

namespace {
std::uint32_t g_seed = 0;
}

void EngineImpl::Ini_SetInt(const char*, const char*, int) {}
int EngineImpl::Ini_GetInt(const char*, const char*, int defValue) {
    return defValue;
}
void EngineImpl::Ini_SetFloat(const char*, const char*, float) {}
float EngineImpl::Ini_GetFloat(const char*, const char*, float defValue) {
    return defValue;
}
void EngineImpl::Ini_SetString(const char*, const char*, const char*) {}
char* EngineImpl::Ini_GetString(const char*, const char*,
                                const char* defValue) {
    iniBuffer[0] = 0;
    if (defValue) {
        for (int i = 0; i < 255 && defValue[i]; ++i) {
            iniBuffer[i] = defValue[i];
            iniBuffer[i + 1] = 0;
        }
    }
    return iniBuffer;
}

void EngineImpl::Random_Seed(unsigned int seed) { g_seed = seed; }

int EngineImpl::Random_Int(int min, int max) {
    g_seed = g_seed * 214013u + 2531011u;
    std::uint32_t r = g_seed ^ (g_seed >> 15);
    return min + int(r % std::uint32_t(max - min + 1));
}

float EngineImpl::Random_Float(float min, float max) {
    g_seed = g_seed * 214013u + 2531011u;
    double u = double(g_seed >> 16) * 1.5259021893143654e-05;
    return float(min + (max - min) * u);
}
