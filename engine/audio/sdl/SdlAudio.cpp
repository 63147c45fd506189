/*
 * Maps the audio interface onto SDL2_mixer. File names are resolved to full paths, which key the
 * cache of decoded effects and identify the one loaded music. Playing an effect takes a mixer
 * channel and notes its id, chunk and gain in the slot of the same index, which later stop, volume
 * and unload calls search. create() must have opened the device before any of this works, and
 * falls back to the silent backend when it cannot.
 */
#include "engine/audio/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/null/NullAudio.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

// The limit on effects sounding at once; with no channel free, playEffect() gives up and returns
// 0.
constexpr int kChannels = 32;

// Scales 0..1 to the mixer's integer range, whose maximum is 128: 0.5 becomes 64.
int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Where the sound `file` is read from. A resource folder may hold it as Ogg Vorbis instead, under
// the same name ending in ".ogg" (the browser's download packs its WAV sounds so); SDL_mixer
// picks the decoder by the file's bytes.
std::string soundPath(const std::string& file) {
    const FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(file);
    const size_t dot = file.rfind('.');
    // The name as given wins; only when it resolves to nothing is "click.wav" tried as
    // "click.ogg". A name without a dot gets no second try.
    if (path.empty() && dot != std::string::npos && file.compare(dot, std::string::npos, ".ogg") != 0)
        path = files->fullPathForFilename(file.substr(0, dot) + ".ogg");
    return path;
}

std::string fullPath(const std::string& file) {
    std::string path = soundPath(file);
    if (path.empty()) logWarning("SdlAudio: no sound file \"%s\"", file.c_str());
    return path;
}

}  // namespace

std::unique_ptr<AudioEngine> SdlAudio::create() {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    if (!audio->open()) return std::make_unique<NullAudio>();
    return audio;
}

bool SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("SdlAudio: no audio (%s); playing silently", SDL_GetError());
        return false;
    }
    // A missing MP3 decoder is not fatal, because other formats can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        logWarning("SdlAudio: no MP3 decoder (%s); MP3 files will not play", Mix_GetError());
    }
    m_mixerInit = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning("SdlAudio: cannot open the audio device (%s); playing silently", Mix_GetError());
        Mix_Quit();
        // With the flag cleared, the destructor skips the shutdown already done here and does not
        // quit SDL's audio twice.
        m_mixerInit = false;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Sized by what the mixer really allocated, so that a channel number is also an index into
    // m_channels.
    m_channels.resize(size_t(Mix_AllocateChannels(kChannels)));
    return true;
}

SdlAudio::~SdlAudio() {
    if (!m_mixerInit) return;
    // Playback stops before the chunks and music it reads from are freed, and the device closes
    // last.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : m_chunks) Mix_FreeChunk(entry.second);
    if (m_music) Mix_FreeMusic(m_music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// --- background music --------------------------------------------------------------------------

Mix_Music* SdlAudio::music(const std::string& file) {
    std::string path = fullPath(file);
    if (path.empty()) return nullptr;
    // Asking for the loaded file again reuses it without interrupting playback.
    if (m_music && path == m_musicPath) return m_music;
    // The new file is opened before the old one is let go, so a failed load leaves the current
    // music playing.
    Mix_Music* loaded = Mix_LoadMUS(path.c_str());
    if (!loaded) {
        logWarning("SdlAudio: cannot open music \"%s\": %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    // One music at a time: the one loaded before is dropped.
    if (m_music) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
    }
    m_music = loaded;
    m_musicPath = path;
    m_musicPaused = false;
    return m_music;
}

void SdlAudio::preloadBackgroundMusic(const std::string& file) {
    // Preloading must not cut a music that is playing; it only opens the file.
    if (Mix_PlayingMusic()) {
        std::string path = fullPath(file);
        if (path.empty() || path == m_musicPath) return;
        Mix_Music* probe = Mix_LoadMUS(path.c_str());
        if (!probe)
            logWarning("SdlAudio: cannot open music \"%s\": %s", path.c_str(), Mix_GetError());
        else
            Mix_FreeMusic(probe);
        return;
    }
    // With nothing playing, the file is loaded for good, and a later play of it starts without
    // opening it again.
    music(file);
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    Mix_Music* m = music(file);
    if (!m) return;
    // The stored volume is applied here too, so one set before any music was loaded takes effect.
    Mix_VolumeMusic(mixVolume(m_musicVolume));
    if (Mix_PlayMusic(m, loop ? -1 : 0) != 0) {
        logWarning("SdlAudio: cannot play music \"%s\": %s", m_musicPath.c_str(), Mix_GetError());
    }
    m_musicPaused = false;
}

void SdlAudio::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    m_musicPaused = false;
    // Without releaseData the music stays loaded, ready to be played again. On release the path is
    // cleared together with the pointer, so the two keep describing the same file.
    if (releaseData && m_music) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
        m_musicPath.clear();
    }
}

void SdlAudio::pauseBackgroundMusic() {
    if (Mix_PlayingMusic()) {
        Mix_PauseMusic();
        m_musicPaused = true;
    }
}

void SdlAudio::resumeBackgroundMusic() {
    // Resumes only what pauseBackgroundMusic() paused; stopping or starting music clears the flag,
    // so a late resume does nothing.
    if (m_musicPaused) {
        Mix_ResumeMusic();
        m_musicPaused = false;
    }
}

// The mixer counts paused music as playing, hence the second test.
bool SdlAudio::isBackgroundMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlAudio::setBackgroundMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixVolume(m_musicVolume));
}

// --- effects -----------------------------------------------------------------------------------

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    std::string path = fullPath(file);
    if (path.empty()) return nullptr;
    // Keyed by resolved path, so two names that lead to the same file share one chunk. Failed
    // loads are not remembered and are tried again on the next request.
    auto it = m_chunks.find(path);
    if (it != m_chunks.end()) return it->second;
    // Mix_LoadWAV reads WAV and, through the music decoders, MP3.
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        logWarning("SdlAudio: cannot open sound \"%s\": %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    m_chunks[path] = c;
    return c;
}

void SdlAudio::preloadEffect(const std::string& file) { chunk(file); }

void SdlAudio::unloadEffect(const std::string& file) {
    // Uses soundPath(), not fullPath(), so unloading a sound that does not exist logs nothing. An
    // empty path is never a key in m_chunks, so the search then finds nothing.
    std::string path = soundPath(file);
    auto it = m_chunks.find(path);
    if (it == m_chunks.end()) return;
    for (size_t ch = 0; ch < m_channels.size(); ++ch) {
        // Channels still using the chunk are halted before it is freed. Resetting the slot drops
        // the pointer, which could otherwise match a later chunk allocated at the same address.
        if (m_channels[ch].chunk == it->second) {
            Mix_HaltChannel(int(ch));
            m_channels[ch] = Channel{};
        }
    }
    Mix_FreeChunk(it->second);
    m_chunks.erase(it);
}

void SdlAudio::applyChannelVolume(int channel) {
    // The effect's own gain and the global volume multiply: 0.5 times 0.5 gives 0.25, which is 32
    // of 128.
    Mix_Volume(channel, mixVolume(m_channels[size_t(channel)].gain * m_effectsVolume));
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    // Channel -1 asks for any free one, and a loop count of -1 repeats until halted.
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || size_t(channel) >= m_channels.size()) {
        log("SdlAudio: no free channel for \"%s\"", file.c_str());
        return 0;
    }
    // A slot is not cleared when its effect ends, only overwritten here by the next one. The id of
    // a replaced effect then matches no slot, so stopping it cannot cut off the newcomer.
    Channel& slot = m_channels[size_t(channel)];
    slot.id = m_nextId++;
    // After the counter wraps round, 0 is skipped because it reports failure.
    if (m_nextId == 0) m_nextId = 1;
    slot.chunk = c;
    slot.gain = std::clamp(gain, 0.0f, 1.0f);
    // A mixer channel keeps its volume between sounds, so the previous effect's level has to be
    // replaced.
    applyChannelVolume(channel);
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, while pan -1 gives
    // left 255 and right 0.
    Uint8 left = Uint8(std::lround(255 * (pan > 0 ? 1 - pan : 1.0f)));
    Uint8 right = Uint8(std::lround(255 * (pan < 0 ? 1 + pan : 1.0f)));
    Mix_SetPanning(channel, left, right);  // 255/255 removes the panning effect
    return slot.id;
}

bool SdlAudio::isEffectPlaying(unsigned id) const {
    if (id == 0) return false;
    for (size_t ch = 0; ch < m_channels.size(); ++ch) {
        // The slot may outlive its sound, so the mixer is asked whether the channel is still
        // active.
        if (m_channels[ch].id == id) return Mix_Playing(int(ch)) != 0;
    }
    return false;
}

void SdlAudio::stopEffect(unsigned id) {
    if (id == 0) return;
    for (size_t ch = 0; ch < m_channels.size(); ++ch) {
        if (m_channels[ch].id == id) {
            Mix_HaltChannel(int(ch));
            return;
        }
    }
}

// Channel -1 addresses all effect channels at once; music is separate and is not affected.
void SdlAudio::pauseAllEffects() { Mix_Pause(-1); }
void SdlAudio::resumeAllEffects() { Mix_Resume(-1); }
void SdlAudio::stopAllEffects() { Mix_HaltChannel(-1); }

void SdlAudio::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // Reapplied to all channels so that effects already sounding change at once, each keeping its
    // own gain.
    for (size_t ch = 0; ch < m_channels.size(); ++ch) applyChannelVolume(int(ch));
}

}  // namespace eng
