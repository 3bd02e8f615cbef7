// Sound effects: a few layers placed in time, mixed and brought to level.
#include <cmath>

#include "dsp.h"
#include "synth.h"

namespace synth {

Effect ParseEffect(const std::string& text) {
    Effect fx;
    bool header = false;
    RecipeLines lines(text);
    while (lines.Next()) {
        const auto& words = lines.words();
        const int line = lines.line();
        Params p(words, 1, line);
        if (words[0] == "effect") {
            if (header) throw RecipeError(line, "\"effect\" given twice");
            header = true;
            fx.length = p.Num("length", fx.length);
            fx.peakDb = p.Num("peak", fx.peakDb);
            fx.loudDb = p.Num("loud", fx.loudDb);
            // Any nonzero whole number turns looping on.
            fx.loop = p.Int("loop", 0) != 0;
            if (fx.length <= 0.005 || fx.length > 30) throw RecipeError(line, "length must be 0.005..30 s");
            if (fx.peakDb > 0 || fx.loudDb > 0) throw RecipeError(line, "levels are dBFS (<= 0)");
        } else if (words[0] == "layer") {
            if (!header) throw RecipeError(line, "\"effect\" must come first");
            fx.layers.push_back(ParseLayer(p, true));
        } else {
            throw RecipeError(line, "unknown line \"" + words[0] + "\"");
        }
        p.Finish();
    }
    if (!header) throw RecipeError(0, "no \"effect\" line");
    if (fx.layers.empty()) throw RecipeError(0, "no layers");
    return fx;
}

std::vector<float> RenderEffect(const Effect& fx) {
    // The effect length is rounded to whole samples; every layer is mixed into this one buffer.
    const int64_t n = static_cast<int64_t>(std::llround(fx.length * kRate));
    std::vector<double> mix(static_cast<size_t>(n), 0.0);
    for (size_t li = 0; li < fx.layers.size(); ++li) {
        const Layer& base = fx.layers[li];
        // The seed depends only on the layer's index, so renders are repeatable; each repeat then
        // draws its own tune offset within plus or minus vary.
        Random variation(static_cast<uint32_t>(li * 7919 + 17));
        for (int j = 0; j < base.repeat; ++j) {
            Layer L = base;
            if (base.vary > 0) L.tune += base.vary * variation.Signed();
            // Repeat j is scaled by fade to the power j: fade=0.5 gives 1, 0.5, 0.25 and so on.
            L.gain *= std::pow(base.fade, j);
            const auto voice = RenderVoice(L, 0, L.len, static_cast<uint32_t>(li * 1000 + j + 1));
            const int64_t start = static_cast<int64_t>(std::llround((L.at + j * L.every) * kRate));
            for (size_t k = 0; k < voice.size(); ++k) {
                int64_t at = start + static_cast<int64_t>(k);
                // A looping effect wraps samples past the end back to the start; a one-shot effect
                // drops them.
                if (fx.loop) {
                    at %= n;
                } else if (at >= n) {
                    break;
                }
                mix[static_cast<size_t>(at)] += voice[k];
            }
        }
    }
    if (!fx.loop) {
        // Whatever still rings at the end is faded out over 5 ms.
        const int64_t fade = std::min<int64_t>(n, kRate / 200);
        // At i = 0 the last sample becomes 0, and the factor rises to 1 at `fade` samples before
        // the end.
        for (int64_t i = 0; i < fade; ++i) mix[static_cast<size_t>(n - 1 - i)] *= static_cast<double>(i) / fade;
    }

    std::vector<float> out(mix.begin(), mix.end());
    const Stats st = Measure(out, 1);
    double gain = 1;
    // Example: measured peak -6 dB, target -1 dB gives 10^(5/20), about 1.78; a loud target of -12
    // dB against a loudest of -8 dB gives about 0.63, and the smaller gain wins. Levels at or
    // below -150 dB count as silence and leave that gain at 1.
    if (st.peakDb > -150) gain = std::pow(10.0, (fx.peakDb - st.peakDb) / 20.0);
    if (fx.loudDb < 0 && st.loudestDb > -150)
        gain = std::min(gain, std::pow(10.0, (fx.loudDb - st.loudestDb) / 20.0));
    // Scaled from the double mix rather than the float copy, so only one rounding to float
    // happens.
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(mix[i] * gain);
    return out;
}

}  // namespace synth
