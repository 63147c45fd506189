// Sound effects and music, synthesised: oscillators, envelopes and filtered noise, mixed in
// floating point and written as 16-bit 44.1 kHz WAV, or as MP3 through LAME where the file name
// says so. Every draw of noise comes from a seeded generator, so every build sounds the same.
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "assets/gen/Gen.h"

namespace gen {
namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2 * kPi;

// White noise: a uniform draw in [-1, 1) from the generator's random source.
struct Noise {
    Rng rng;
    explicit Noise(uint32_t seed) : rng(seed) {}
    double next() { return rng.uniform(-1, 1); }
};

// RBJ biquad: low-pass, high-pass and band-pass sections.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    enum Kind { LOW, HIGH, BAND };
    Biquad() = default;
    Biquad(Kind kind, double freq, double q) { set(kind, freq, q); }
    void set(Kind kind, double freq, double q) {
        freq = std::clamp(freq, 10.0, kRate * 0.45);
        const double w = kTwoPi * freq / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
        double nb0, nb1, nb2;
        if (kind == LOW) {
            nb0 = (1 - c) / 2, nb1 = 1 - c, nb2 = (1 - c) / 2;
        } else if (kind == HIGH) {
            nb0 = (1 + c) / 2, nb1 = -(1 + c), nb2 = (1 + c) / 2;
        } else {
            nb0 = alpha, nb1 = 0, nb2 = -alpha;
        }
        const double a0 = 1 + alpha;
        b0 = nb0 / a0, b1 = nb1 / a0, b2 = nb2 / a0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// Band-limited enough for our pitches: a saw and a square from a few harmonics' worth of
// smoothing (polyBLEP), so high notes do not alias into hiss.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}
struct Osc {
    double phase = 0;
    double saw(double freq) {
        const double dt = freq / kRate;
        double v = 2 * phase - 1 - polyBlep(phase, dt);
        phase += dt;
        if (phase >= 1) phase -= 1;
        return v;
    }
    double square(double freq, double width = 0.5) {
        const double dt = freq / kRate;
        double v = phase < width ? 1 : -1;
        v += polyBlep(phase, dt);
        double t2 = phase - width;
        if (t2 < 0) t2 += 1;
        v -= polyBlep(t2, dt);
        phase += dt;
        if (phase >= 1) phase -= 1;
        return v;
    }
    double sine(double freq) {
        const double v = std::sin(kTwoPi * phase);
        phase += freq / kRate;
        if (phase >= 1) phase -= 1;
        return v;
    }
    double triangle(double freq) {
        const double v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        phase += freq / kRate;
        if (phase >= 1) phase -= 1;
        return v;
    }
};

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

int samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// ---- finishing ----------------------------------------------------------------------------

void fade(std::vector<double>& s, int channels, double inMs, double outMs) {
    const size_t frames = s.size() / channels;
    const size_t in = std::min(frames, static_cast<size_t>(inMs * kRate / 1000));
    const size_t out = std::min(frames, static_cast<size_t>(outMs * kRate / 1000));
    for (size_t i = 0; i < in; ++i)
        for (int c = 0; c < channels; ++c) s[i * channels + c] *= static_cast<double>(i) / in;
    for (size_t i = 0; i < out; ++i)
        for (int c = 0; c < channels; ++c) s[(frames - 1 - i) * channels + c] *= static_cast<double>(i) / out;
}

// Loudness as the ear judges a short sound: the RMS of its loudest 50 ms window.
double loudestWindowRms(const std::vector<double>& s, int channels) {
    const size_t frames = s.size() / channels, window = kRate / 20;
    double best = 0;
    for (size_t start = 0; start < frames; start += window / 4) {
        const size_t end = std::min(frames, start + window);
        double sum = 0;
        for (size_t i = start * channels; i < end * channels; ++i) sum += s[i] * s[i];
        best = std::max(best, std::sqrt(sum / std::max<size_t>(1, (end - start) * channels)));
        if (end == frames) break;
    }
    return best;
}

double wholeRms(const std::vector<double>& s) {
    double sum = 0;
    for (double v : s) sum += v * v;
    return std::sqrt(sum / std::max<size_t>(1, s.size()));
}

// Brings a sound to `targetDb` (dBFS, of the loudness `rms` it has) and keeps its peaks under
// `ceilingDb` with a soft knee, so that loud transients round off instead of clipping.
void normalise(std::vector<double>& s, double rms, double targetDb, double ceilingDb) {
    if (rms <= 0) return;
    const double gain = std::pow(10.0, targetDb / 20) / rms;
    const double ceiling = std::pow(10.0, ceilingDb / 20), knee = 0.79 * ceiling;
    for (double& v : s) {
        double x = v * gain;
        const double a = std::fabs(x);
        if (a > knee)
            x = std::copysign(knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)), x);
        v = x;
    }
}

std::vector<int16_t> toPcm(const std::vector<double>& s) {
    std::vector<int16_t> pcm(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(s[i], -1.0, 1.0) * 32767));
    return pcm;
}

void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void writeWav(const std::string& path, const std::vector<double>& s, int channels) {
    const std::vector<int16_t> pcm = toPcm(s);
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, static_cast<uint16_t>(channels));
    put32(b, kRate);
    put32(b, kRate * channels * 2);
    put16(b, static_cast<uint16_t>(channels * 2));
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, dataBytes);
    for (int16_t v : pcm) put16(b, static_cast<uint16_t>(v));
    writeFile(path, b);
}

// MP3 with the encoder's delay and padding recorded in the LAME tag, so that a decoder that
// honours it (mpg123 does) plays the loop back without the encoder's silence.
void writeMp3(const std::string& path, const std::vector<double>& s, int channels, int kbps) {
    const std::vector<int16_t> pcm = toPcm(s);
    lame_global_flags* lame = lame_init();
    if (!lame) fail(path, "LAME did not initialise");
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_num_channels(lame, channels);
    lame_set_mode(lame, channels == 2 ? JOINT_STEREO : MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) fail(path, "LAME rejected the parameters");
    const int frames = static_cast<int>(pcm.size() / channels);
    std::vector<uint8_t> out(static_cast<size_t>(1.25 * frames + 7200) + 16384);
    int n = channels == 2 ? lame_encode_buffer_interleaved(lame, const_cast<short*>(pcm.data()), frames,
                                                           out.data(), static_cast<int>(out.size()))
                          : lame_encode_buffer(lame, pcm.data(), nullptr, frames, out.data(),
                                               static_cast<int>(out.size()));
    if (n < 0) fail(path, "LAME encoding failed (" + std::to_string(n) + ")");
    const int m = lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
    if (m < 0) fail(path, "LAME flush failed");
    out.resize(static_cast<size_t>(n + m));
    // The tag frame is the first frame of the stream; fill it in now that the totals are known.
    std::vector<uint8_t> tag(2880);
    const size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= out.size()) std::copy(tag.begin(), tag.begin() + tagSize, out.begin());
    lame_close(lame);
    writeFile(path, out);
}

// ---- effects --------------------------------------------------------------------------------

// The mix, as the files carry it (the game plays every effect at half volume and the music at full
// volume). Its headroom: the music, a goal cheer and two other effects at their peaks together
// still stay under full scale (0.13 + 0.33 + 2 x 0.21, after the effects' half volume), and an
// effect's loudest moment stands about 8 dB over the music's average.
constexpr double kEffectLoudness = -19.0;  // dBFS, loudest 50 ms window
constexpr double kEffectCeiling = -7.5;    // dBFS peak
constexpr double kCheerLoudness = -15.0;   // the cheer sounds bigger than a tap
constexpr double kCheerCeiling = -3.5;
constexpr double kMusicLoudness = -33.0;  // dBFS, RMS of the whole loop
constexpr double kMusicCeiling = -17.5;

void finishEffect(const std::string& path, std::vector<double> s, bool mp3 = false) {
    fade(s, 1, 3, 8);
    normalise(s, loudestWindowRms(s, 1), kEffectLoudness, kEffectCeiling);
    fade(s, 1, 2, 4);  // the limiter must not undo the fades
    if (mp3)
        writeMp3(path, s, 1, 96);
    else
        writeWav(path, s, 1);
}

std::vector<double> kick() {
    std::vector<double> s(samples(0.32));
    Osc o;
    Noise n(11);
    Biquad click(Biquad::LOW, 2500, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 48 + 110 * std::exp(-t * 30);
        const double body = o.sine(f) * std::exp(-t * 11);
        const double c = click(n.next()) * std::exp(-t * 180);
        s[i] = body + 0.5 * c;
    }
    return s;
}

std::vector<double> jump() {
    std::vector<double> s(samples(0.28));
    Osc o, wob;
    Biquad lp(Biquad::LOW, 3200, 0.8);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A spring: the pitch rises and wobbles as it goes.
        const double f = 260 + 900 * (1 - std::exp(-t * 9)) + 60 * wob.sine(22) * std::exp(-t * 6);
        const double env = std::min(1.0, t * 200) * std::exp(-t * 7);
        s[i] = lp(0.6 * o.square(f, 0.35) + 0.4 * o.triangle(f)) * env;
    }
    return s;
}

std::vector<double> click() {
    std::vector<double> s(samples(0.06));
    Osc o;
    Noise n(5);
    Biquad bp(Biquad::BAND, 3800, 1.5);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = (0.7 * o.sine(1700) * std::exp(-t * 120) + 0.6 * bp(n.next()) * std::exp(-t * 260));
    }
    return s;
}

// A bell-like note: a sine with two inharmonic partials, struck and ringing out.
void bell(std::vector<double>& s, double start, double freq, double decay, double gain) {
    Osc a, b, c;
    const size_t from = static_cast<size_t>(samples(start));
    for (size_t i = from; i < s.size(); ++i) {
        const double t = static_cast<double>(i - from) / kRate;
        const double env = std::min(1.0, t * 800) * std::exp(-t * decay);
        s[i] += gain * env *
                (a.sine(freq) + 0.45 * b.sine(freq * 2.0) * std::exp(-t * 6) +
                 0.25 * c.sine(freq * 3.01) * std::exp(-t * 12));
    }
}

std::vector<double> coin() {
    std::vector<double> s(samples(0.5));
    bell(s, 0.0, midiHz(83), 14, 0.6);   // B5
    bell(s, 0.075, midiHz(88), 6, 0.8);  // E6
    return s;
}

std::vector<double> unlock() {
    std::vector<double> s(samples(0.8));
    const int notes[] = {72, 76, 79, 84, 88};  // C major, rising
    for (int i = 0; i < 5; ++i) bell(s, i * 0.07, midiHz(notes[i]), i == 4 ? 4.5 : 10, i == 4 ? 0.8 : 0.55);
    return s;
}

std::vector<double> openGift() {
    std::vector<double> s(samples(0.9));
    Noise n(21);
    Biquad hp(Biquad::HIGH, 5000, 0.7);
    // A swish of sparkle, then a shimmering glissando upward.
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] += 0.25 * hp(n.next()) * std::sin(kPi * std::min(1.0, t / 0.5));
    }
    const int notes[] = {79, 83, 86, 91, 95, 98};
    for (int i = 0; i < 6; ++i) bell(s, 0.05 + i * 0.055, midiHz(notes[i]), 7, 0.35);
    return s;
}

// Claiming a challenge award: a low festive pop with a burst of sparkle over it.
std::vector<double> boom() {
    std::vector<double> s(samples(0.7));
    Osc o;
    Noise n(31);
    Biquad lp(Biquad::LOW, 900, 0.8);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double pitch = 55 + 90 * std::exp(-t * 22);
        s[i] += 0.9 * o.sine(pitch) * std::exp(-t * 9) + 0.5 * lp(n.next()) * std::exp(-t * 16);
    }
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) bell(s, 0.08 + i * 0.04, midiHz(notes[i]), 8, 0.22);
    return s;
}

std::vector<double> noGold() {
    std::vector<double> s(samples(0.45));
    Osc a, b;
    Biquad lp(Biquad::LOW, 900, 0.9);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Two short low buzzes: "uh-uh".
        const double gate = (t < 0.17) ? 1.0 : (t > 0.22 ? 1.0 : 0.0);
        const double f = t < 0.2 ? 98 : 87;
        const double env = gate * std::exp(-std::fmod(t, 0.22) * 4);
        s[i] = lp(a.saw(f) + b.saw(f * 1.012)) * env * 0.5;
    }
    // Soften the gate's edges.
    Biquad smooth(Biquad::LOW, 4000, 0.7);
    for (double& v : s) v = smooth(v);
    return s;
}

std::vector<double> whistle() {
    std::vector<double> s(samples(0.65));
    Osc tone, trill;
    Noise n(31);
    Biquad breath(Biquad::BAND, 2900, 4);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pea inside rattles the pitch and the loudness.
        const double r = trill.sine(34);
        const double f = 2850 + 120 * r;
        const double env = std::min(1.0, t * 60) * (t > 0.5 ? std::max(0.0, 1 - (t - 0.5) / 0.15) : 1.0);
        s[i] = env * (tone.sine(f) * (0.75 + 0.25 * r) + 0.35 * breath(n.next()));
    }
    return s;
}

std::vector<double> ballOut() {
    std::vector<double> s(samples(0.7));
    Osc o, vib;
    Biquad lp(Biquad::LOW, 2500, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 820 * std::exp(-t * 2.2) + 10 * vib.sine(7);
        const double env = std::min(1.0, t * 150) * std::exp(-t * 2.0);
        s[i] = lp(0.7 * o.triangle(f) + 0.3 * o.square(f, 0.5)) * env;
    }
    return s;
}

// A cheering crowd: many voices as bands of noise whose loudness wanders independently, shaped
// by "ah" and "ay" formants, plus claps; then an air horn over it.
struct CheerStyle {
    double length;
    uint32_t seed;
    double hornNote;  // root of the horn chord (MIDI)
    int blasts;       // 1 long or several short
    bool whistles;
};

std::vector<double> cheer(const CheerStyle& st) {
    std::vector<double> s(samples(st.length));
    Noise n(st.seed);
    const double formants[] = {520, 780, 1150, 1700, 2500, 3300};
    std::vector<Biquad> bands;
    std::vector<Osc> lfos(6);
    std::vector<double> rates;
    for (double f : formants) {
        bands.emplace_back(Biquad::BAND, f * (0.95 + 0.1 * (n.next() + 1) / 2), 2.2);
        rates.push_back(2.5 + 4 * (n.next() + 1));
    }
    Biquad body(Biquad::LOW, 4000, 0.7);
    const double rise = 0.12, hold = st.length * 0.45;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = t < rise ? t / rise : (t < hold ? 1.0 : std::exp(-(t - hold) * 2.2));
        double v = 0;
        const double src = n.next();
        for (size_t k = 0; k < bands.size(); ++k) {
            const double wander = 0.65 + 0.35 * lfos[k].sine(rates[k]);
            v += bands[k](src) * wander * (k < 3 ? 1.0 : 0.6);
        }
        s[i] = body(v) * env * 1.4;
    }
    // Claps scattered through the roar.
    for (int c = 0; c < static_cast<int>(st.length * 14); ++c) {
        const double at = (n.next() + 1) / 2 * st.length * 0.8;
        Biquad bp(Biquad::BAND, 1400 + 500 * n.next(), 1.2);
        const size_t from = static_cast<size_t>(samples(at));
        for (size_t i = from; i < std::min(s.size(), from + samples(0.03)); ++i) {
            const double t = static_cast<double>(i - from) / kRate;
            s[i] += 0.25 * bp(n.next()) * std::exp(-t * 140);
        }
    }
    // The horn: a bright major chord through a low-pass, rising into pitch as it starts.
    const double blastLen = st.blasts == 1 ? 1.1 : 0.32, gap = 0.12;
    for (int b = 0; b < st.blasts; ++b) {
        const double start = 0.08 + b * (blastLen + gap);
        const double chord[] = {0, 4, 7, 12};
        std::vector<Osc> oscs(4);
        Biquad lp(Biquad::LOW, 2600, 0.9), lp2(Biquad::LOW, 2600, 0.9);
        const size_t from = static_cast<size_t>(samples(start));
        const size_t to = std::min(s.size(), from + samples(blastLen));
        for (size_t i = from; i < to; ++i) {
            const double t = static_cast<double>(i - from) / kRate;
            const double bend = -0.6 * std::exp(-t * 25);
            const double env = std::min(1.0, t * 60) * std::min(1.0, (blastLen - t) * 30);
            double v = 0;
            for (int k = 0; k < 4; ++k)
                v += oscs[k].saw(midiHz(st.hornNote + chord[k] + bend) * (1 + 0.002 * k));
            s[i] += 0.9 * lp2(lp(v)) * env;
        }
    }
    if (st.whistles) {
        Osc o, r;
        const double from = st.length * 0.35;
        for (size_t i = static_cast<size_t>(samples(from));
             i < static_cast<size_t>(samples(from + 0.5)) && i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate - from;
            const double f = 2200 + 900 * std::sin(std::min(1.0, t / 0.5) * kPi);
            s[i] += 0.18 * o.sine(f + 40 * r.sine(30)) * std::sin(kPi * t / 0.5);
        }
    }
    return s;
}

void makeEffects() {
    finishEffect("Sound/kick.wav", kick());
    finishEffect("Sound/jump.wav", jump());
    finishEffect("Sound/click.wav", click());
    finishEffect("Sound/coin.wav", coin());
    finishEffect("Sound/unlock.wav", unlock());
    finishEffect("Sound/opengift.wav", openGift());
    finishEffect("Sound/nogoal.wav", noGold());
    finishEffect("Sound/boom.wav", boom());
    finishEffect("Sound/newball.mp3", whistle(), true);
    finishEffect("Sound/bg.mp3", ballOut(), true);
    const CheerStyle cheers[4] = {{3.2, 101, 66, 1, false},
                                  {2.8, 202, 64, 2, false},
                                  {3.4, 303, 67, 1, true},
                                  {3.0, 404, 62, 3, false}};
    for (int i = 0; i < 4; ++i) {
        std::vector<double> s = cheer(cheers[i]);
        fade(s, 1, 5, 60);
        normalise(s, loudestWindowRms(s, 1), kCheerLoudness, kCheerCeiling);
        fade(s, 1, 2, 20);
        writeWav("Sound/goal" + std::to_string(i + 1) + ".wav", s, 1);
    }
}

// ---- music ----------------------------------------------------------------------------------
// A loop is rendered into a circular stereo buffer: every note's tail that runs past the end is
// added at the start, so the last sample leads into the first without a gap or a click.

struct Loop {
    std::vector<double> l, r;
    explicit Loop(size_t n) : l(n, 0), r(n, 0) {}
    size_t size() const { return l.size(); }
    void add(size_t i, double v, double pan) {  // pan -1 (left) .. 1 (right)
        i %= l.size();
        l[i] += v * std::sqrt((1 - pan) / 2);
        r[i] += v * std::sqrt((1 + pan) / 2);
    }
};

enum class Lead { SQUARE, SAW, BRASS, FLUTE };
enum class Groove { FOUR_ON_FLOOR, BACKBEAT, SHUFFLE, DRIVING };

struct Song {
    std::string file;
    double bpm;
    int root;  // MIDI note of the key's tonic (octave 4)
    bool minor;
    int chords[4];  // scale degrees 0..6 of the progression, one chord per bar
    int bars;
    uint32_t seed;
    Lead lead;
    Groove groove;
};

int scaleNote(const Song& s, int degree) {
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int minor[7] = {0, 2, 3, 5, 7, 8, 10};
    const int octave = static_cast<int>(std::floor(degree / 7.0));
    const int d = degree - octave * 7;
    return s.root + 12 * octave + (s.minor ? minor[d] : major[d]);
}

struct Renderer {
    const Song& song;
    Loop loop;
    double beat;  // seconds
    Noise noise;
    Renderer(const Song& s, size_t n) : song(s), loop(n), beat(60.0 / s.bpm), noise(s.seed) {}

    size_t at(double seconds) const { return static_cast<size_t>(std::lround(seconds * kRate)); }

    void kick(double t, double gain) {
        Osc o;
        const size_t from = at(t);
        for (int i = 0; i < samples(0.3); ++i) {
            const double x = static_cast<double>(i) / kRate;
            const double v = o.sine(45 + 100 * std::exp(-x * 35)) * std::exp(-x * 9) * gain;
            loop.add(from + i, v, 0);
        }
    }
    void snare(double t, double gain) {
        Osc o;
        Biquad bp(Biquad::BAND, 1900, 0.8), hp(Biquad::HIGH, 600, 0.7);
        const size_t from = at(t);
        for (int i = 0; i < samples(0.22); ++i) {
            const double x = static_cast<double>(i) / kRate;
            const double v = (0.7 * hp(bp(noise.next()) * 2.5) * std::exp(-x * 16) +
                              0.45 * o.sine(185) * std::exp(-x * 30)) *
                             gain;
            loop.add(from + i, v, 0.05);
        }
    }
    void hat(double t, double gain, bool open) {
        Biquad hp(Biquad::HIGH, 7500, 0.7), hp2(Biquad::HIGH, 7500, 0.7);
        const size_t from = at(t);
        const double decay = open ? 16 : 50;
        for (int i = 0; i < samples(open ? 0.25 : 0.08); ++i) {
            const double x = static_cast<double>(i) / kRate;
            loop.add(from + i, hp2(hp(noise.next())) * std::exp(-x * decay) * gain, 0.3);
        }
    }
    void clap(double t, double gain) {
        Biquad bp(Biquad::BAND, 1300, 1.1);
        const size_t from = at(t);
        for (int i = 0; i < samples(0.2); ++i) {
            const double x = static_cast<double>(i) / kRate;
            // Three quick slaps then the tail.
            const double env = x < 0.03 ? std::exp(-std::fmod(x, 0.01) * 300) : std::exp(-(x - 0.03) * 18);
            loop.add(from + i, bp(noise.next()) * env * gain * 2.2, -0.1);
        }
    }
    void bass(double t, double len, int note, double gain) {
        Osc a, b;
        Biquad lp(Biquad::LOW, 700, 1.1);
        const size_t from = at(t);
        const double f = midiHz(note);
        for (int i = 0; i < samples(len + 0.03); ++i) {
            const double x = static_cast<double>(i) / kRate;
            const double env =
                std::min(1.0, x * 300) *
                (x < len ? std::exp(-x * 2.5) : std::exp(-len * 2.5) * std::max(0.0, 1 - (x - len) / 0.03));
            lp.set(Biquad::LOW, 250 + 1300 * std::exp(-x * 14), 1.1);
            const double v = lp(0.7 * a.saw(f) + 0.5 * b.square(f * 0.5, 0.5)) * env * gain;
            loop.add(from + i, v, 0);
        }
    }
    // Chords as a soft plucked keyboard, voices spread across the stereo field.
    void chord(double t, double len, const std::vector<int>& notes, double gain) {
        for (size_t k = 0; k < notes.size(); ++k) {
            Osc a, b;
            Biquad lp(Biquad::LOW, 2000, 0.7);
            const double f = midiHz(notes[k]);
            const double pan = -0.5 + static_cast<double>(k) / std::max<size_t>(1, notes.size() - 1);
            const size_t from = at(t);
            for (int i = 0; i < samples(len + 0.12); ++i) {
                const double x = static_cast<double>(i) / kRate;
                const double env =
                    std::min(1.0, x * 200) * std::exp(-x * 3.2) * (x < len ? 1.0 : std::exp(-(x - len) * 40));
                lp.set(Biquad::LOW, 900 + 2600 * std::exp(-x * 8), 0.7);
                const double v = lp(0.5 * a.saw(f * 1.003) + 0.5 * b.square(f * 0.997, 0.4)) * env * gain;
                loop.add(from + i, v, pan * 0.8);
            }
        }
    }
    void lead(double t, double len, int note, double gain) {
        Osc a, b, vib;
        Biquad lp(Biquad::LOW, 4000, 0.8);
        const size_t from = at(t);
        const double f = midiHz(note);
        const double tail = 0.08;
        for (int i = 0; i < samples(len + tail); ++i) {
            const double x = static_cast<double>(i) / kRate;
            const double v6 = x > 0.15 ? 0.004 * vib.sine(5.5) : 0;
            const double ff = f * (1 + v6);
            double v;
            switch (song.lead) {
                case Lead::SQUARE:
                    v = 0.6 * a.square(ff, 0.5) + 0.4 * b.square(ff * 1.005, 0.25);
                    break;
                case Lead::SAW:
                    v = 0.5 * a.saw(ff) + 0.5 * b.saw(ff * 1.006);
                    break;
                case Lead::BRASS:
                    lp.set(Biquad::LOW, 1200 + 2500 * std::min(1.0, x * 12), 0.9);
                    v = 0.6 * a.saw(ff) + 0.4 * b.saw(ff * 0.996);
                    break;
                default:
                    v = 0.8 * a.triangle(ff) + 0.2 * b.sine(ff * 2);
                    break;
            }
            const double env = std::min(1.0, x * 150) * (x < len ? 1.0 - 0.25 * std::min(1.0, x / 0.4)
                                                                 : 0.75 * std::exp(-(x - len) * 35));
            const double out = lp(v) * env * gain;
            // Lead with a stereo echo a dotted eighth later.
            loop.add(from + i, out, -0.1);
            loop.add(from + i + at(beat * 0.75), out * 0.3, 0.6);
            loop.add(from + i + at(beat * 1.5), out * 0.15, -0.6);
        }
    }
};

// Chord tones (triad, 7th optional) of a degree, in the chord octave.
std::vector<int> triad(const Song& s, int degree, int octaveShift) {
    return {scaleNote(s, degree) + 12 * octaveShift, scaleNote(s, degree + 2) + 12 * octaveShift,
            scaleNote(s, degree + 4) + 12 * octaveShift};
}

// A melody from phrase rhythms over the chords: mostly chord tones, stepping through the scale
// between them, answering phrases and a close on the tonic before the loop returns.
void melody(Renderer& R, const Song& s, int bar, double barStart) {
    static const double rhythms[4][8] = {
        // Eighth-note slots; the numbers are note lengths in eighths (0 = rest slot).
        {2, 0, 1, 1, 2, 0, 1, 1},
        {1, 1, 1, 1, 3, 0, 0, 1},
        {3, 0, 0, 1, 2, 0, 2, 0},
        {1, 1, 2, 0, 1, 1, 2, 0},
    };
    const int phrase = (bar / 4) % 4, inPhrase = bar % 4;
    const int pattern = (phrase == 2) ? (inPhrase + 2) % 4 : inPhrase;
    Noise pick(s.seed * 31 + static_cast<uint32_t>(phrase == 1 || phrase == 3 ? 0 : phrase) * 7 +
               static_cast<uint32_t>(inPhrase));
    const int degree = s.chords[bar % 4];
    const int tones[3] = {degree, degree + 2, degree + 4};
    int current = 7 + tones[static_cast<int>((pick.next() + 1) * 1.5) % 3];
    const double eighth = R.beat / 2;
    for (int slot = 0; slot < 8; ++slot) {
        const double len = rhythms[pattern][slot];
        if (len <= 0) continue;
        const bool strong = slot % 2 == 0;
        if (strong) {
            // Nearest chord tone above or below, in the melody's octave.
            int best = current, bestDist = 100;
            for (int o = 0; o < 3; ++o)
                for (int tt : tones) {
                    const int cand = tt + 7 * o;
                    const int d = std::abs(cand - current) + (pick.next() > 0.3 ? 1 : 0);
                    if (d < bestDist && cand >= 5 && cand <= 13) best = cand, bestDist = d;
                }
            current = best;
        } else {
            current += pick.next() > 0 ? 1 : -1;
            current = std::clamp(current, 5, 13);
        }
        int note = current;
        // The last bar of the loop lands on the tonic.
        if (bar == s.bars - 1 && slot >= 4) note = 7;
        R.lead(barStart + slot * eighth, len * eighth * 0.92, scaleNote(s, note), 0.2);
    }
}

std::vector<double> renderSong(const Song& s) {
    const double barLen = 4 * 60.0 / s.bpm;
    const size_t n = static_cast<size_t>(std::lround(s.bars * barLen * kRate));
    Renderer R(s, n);
    const double b = R.beat;
    for (int bar = 0; bar < s.bars; ++bar) {
        const double t0 = bar * barLen;
        const int degree = s.chords[bar % 4];
        const bool fillBar = bar == s.bars - 1;
        // Drums.
        for (int beat = 0; beat < 4; ++beat) {
            const double t = t0 + beat * b;
            switch (s.groove) {
                case Groove::FOUR_ON_FLOOR:
                case Groove::DRIVING:
                    R.kick(t, 0.6);
                    break;
                case Groove::BACKBEAT:
                    if (beat == 0 || beat == 2) R.kick(t, 0.6);
                    if (beat == 2) R.kick(t + b / 2, 0.4);
                    break;
                case Groove::SHUFFLE:
                    if (beat == 0 || beat == 2) R.kick(t, 0.6);
                    if (beat == 3) R.kick(t + b * 2 / 3, 0.38);
                    break;
            }
            if (beat == 1 || beat == 3) {
                R.snare(t, 0.8);
                if (s.groove == Groove::FOUR_ON_FLOOR) R.clap(t, 0.4);
            }
            const double off = s.groove == Groove::SHUFFLE ? b * 2 / 3 : b / 2;
            R.hat(t, 0.16, false);
            R.hat(t + off, s.groove == Groove::FOUR_ON_FLOOR ? 0.16 : 0.14,
                  s.groove == Groove::FOUR_ON_FLOOR);
            if (s.groove == Groove::DRIVING) {
                R.hat(t + b / 4, 0.09, false);
                R.hat(t + 3 * b / 4, 0.09, false);
            }
        }
        if (fillBar) {  // a snare roll back into the top of the loop
            for (int k = 0; k < 4; ++k) R.snare(t0 + 3 * b + k * b / 4, 0.5 + 0.12 * k);
        }
        // Bass: root eighths with an octave jump, sixteenths when driving.
        const int root = scaleNote(s, degree) - 24;
        if (s.groove == Groove::DRIVING) {
            for (int k = 0; k < 16; ++k)
                R.bass(t0 + k * b / 4, b / 4 * 0.8, root + ((k % 4 == 2) ? 12 : 0), 0.24);
        } else {
            for (int k = 0; k < 8; ++k) {
                const double t = t0 + k * b / 2;
                const double len = s.groove == Groove::SHUFFLE ? b * 0.45 : b * 0.42;
                R.bass(s.groove == Groove::SHUFFLE && k % 2 ? t + b / 6 : t, len,
                       root + (k == 3 || k == 7 ? 12 : 0), 0.28);
            }
        }
        // Chords: stabs on the off-beats, or half-note swells.
        std::vector<int> notes = triad(s, degree, 0);
        if (s.groove == Groove::BACKBEAT || s.groove == Groove::SHUFFLE) {
            for (int k = 0; k < 4; ++k)
                R.chord(t0 + k * b + (s.groove == Groove::SHUFFLE ? b * 2 / 3 : b / 2), b * 0.3, notes, 0.2);
        } else {
            R.chord(t0, b * 1.8, notes, 0.17);
            R.chord(t0 + 2 * b, b * 1.3, notes, 0.15);
            R.chord(t0 + 3.5 * b, b * 0.4, notes, 0.13);
        }
        // The lead rests in the first phrase's opening bars every other pass, to breathe.
        if (!(bar < 2 && s.bars > 8)) melody(R, s, bar, t0);
    }
    // Interleave and master: a gentle low cut, then level.
    std::vector<double> out(n * 2);
    Biquad hl(Biquad::HIGH, 30, 0.7), hr(Biquad::HIGH, 30, 0.7);
    // Run the filters over the loop twice so their state at the start matches the end.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            const double l = hl(R.loop.l[i]), r = hr(R.loop.r[i]);
            if (pass == 1) out[2 * i] = l, out[2 * i + 1] = r;
        }
    normalise(out, wholeRms(out), kMusicLoudness, kMusicCeiling);
    return out;
}

void makeMusic() {
    const Song songs[4] = {
        {"Sound/music1.mp3",
         128,
         60,
         false,
         {0, 4, 5, 3},
         16,
         1,
         Lead::SQUARE,
         Groove::FOUR_ON_FLOOR},  // C: I V vi IV
        {"Sound/music2.wav", 124, 65, false, {0, 5, 3, 4}, 12, 2, Lead::FLUTE, Groove::BACKBEAT},  // F: I vi
                                                                                                   // IV V
        {"Sound/music3.mp3", 120, 67, false, {0, 5, 3, 4}, 16, 3, Lead::SAW, Groove::SHUFFLE},  // G: I vi IV
                                                                                                // V
        {"Sound/match.mp3", 138, 57, true, {0, 5, 2, 6}, 16, 4, Lead::BRASS, Groove::DRIVING},  // Am: i VI
                                                                                                // III VII
    };
    std::vector<std::thread> workers;
    for (const Song& s : songs)
        workers.emplace_back([&s] {
            std::vector<double> audio = renderSong(s);
            if (s.file.size() > 4 && s.file.compare(s.file.size() - 4, 4, ".wav") == 0)
                writeWav(s.file, audio, 2);
            else
                writeMp3(s.file, audio, 2, 160);
        });
    for (std::thread& t : workers) t.join();
}

}  // namespace

void makeSounds() {
    std::thread music(makeMusic);
    makeEffects();
    music.join();
}

}  // namespace gen
