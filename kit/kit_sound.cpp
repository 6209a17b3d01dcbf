// Sound: Ogg Vorbis files decoded whole at load, played through OpenAL.
//
// Every sound handle owns one buffer and a few voices (sources on that
// buffer) used in turn. Without a sound device the kit runs silent: files
// are still decoded and handles still given out, but nothing sounds.
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/kit_test.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kit {

namespace {

constexpr int kMaxVoices = 16;
constexpr int kLoopbackRate = 44100;
// Asked of the device so that every effect and track of the game can hold
// its voices at once (OpenAL Soft gives 256 sources unless asked).
constexpr ALCint kMonoSources = 1000;
constexpr ALCint kStereoSources = 24;
constexpr double kMinPitch = 1.0 / 64.0;
constexpr double kMaxPitch = 16.0;

struct Sound {
  ALuint buffer = 0;
  std::vector<ALuint> voices;  // source 0: no voice (silent mode or no source left)
  int voiceCount = 1;
  int nextVoice = 0;
  int rate = 44100;
  int64_t frames = 0;
  int64_t loopStart = 0;         // wanted loop start in sample frames
  int64_t appliedLoopStart = 0;  // loop start the buffer holds
  double gain = 1.0;
  double pitch = 1.0;
};

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
bool loopback = false;
bool hasLoopPoints = false;
LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
std::map<int, Sound> sounds;

bool Silent() { return context == nullptr; }

Sound* Find(int handle) {
  if (!Running() || KindOf(handle) != HandleKind::Sound) return nullptr;
  auto it = sounds.find(handle);
  return it == sounds.end() ? nullptr : &it->second;
}

// Attenuation in hundredths of a decibel, then linear gain, of a volume 0..255.
double GainOfVolume(int volume) {
  if (volume <= 0) return 0.0;
  if (volume > 255) volume = 255;
  int att = static_cast<int>(std::trunc(5000.0 * std::log10(volume / 255.0)));
  if (att < -10000) att = -10000;
  return std::pow(10.0, att / 2000.0);
}

bool VoiceSounding(ALuint source) {
  if (source == 0) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

// Moves the buffer's loop points to the wanted start. The points of a
// buffer can be changed only while no source holds it, so this waits until
// every voice is quiet; a later play or stop tries again.
void ApplyLoopPoint(Sound& sound) {
  if (Silent() || !hasLoopPoints || sound.buffer == 0) return;
  if (sound.appliedLoopStart == sound.loopStart) return;
  for (ALuint v : sound.voices)
    if (VoiceSounding(v)) return;
  for (ALuint v : sound.voices)
    if (v) alSourcei(v, AL_BUFFER, 0);
  const ALint points[2] = {static_cast<ALint>(sound.loopStart), static_cast<ALint>(sound.frames)};
  alGetError();
  alBufferiv(sound.buffer, AL_LOOP_POINTS_SOFT, points);
  if (alGetError() == AL_NO_ERROR) sound.appliedLoopStart = sound.loopStart;
  for (ALuint v : sound.voices)
    if (v) alSourcei(v, AL_BUFFER, static_cast<ALint>(sound.buffer));
}

// Decodes a whole Ogg Vorbis file to 16-bit samples, mono or stereo (files
// of more channels are mixed down to mono). False when it cannot be read.
bool DecodeFile(const std::string& hostPath, std::vector<int16_t>& samples, int& channels, int& rate) {
  // Read as a stream: a file cut short still gives the samples it holds.
  FILE* in = std::fopen(hostPath.c_str(), "rb");
  if (!in) return false;
  OggVorbis_File file;
  if (ov_open_callbacks(in, &file, nullptr, 0, OV_CALLBACKS_STREAMONLY) != 0) {
    std::fclose(in);
    return false;
  }
  const vorbis_info* info = ov_info(&file, -1);
  if (!info || info->channels < 1 || info->rate < 1) {
    ov_clear(&file);
    return false;
  }
  const int fileChannels = info->channels;
  rate = static_cast<int>(info->rate);
  channels = fileChannels <= 2 ? fileChannels : 1;

  std::vector<int16_t> chunk(4096 * 2);
  int holes = 0;
  for (;;) {
    int link = 0;
    const long got = ov_read(&file, reinterpret_cast<char*>(chunk.data()), static_cast<int>(chunk.size() * 2), 0, 2,
                             1, &link);
    if (got == 0) break;
    if (got == OV_HOLE && ++holes < 64) continue;
    if (got < 0) break;
    const vorbis_info* linkInfo = ov_info(&file, link);
    if (!linkInfo || linkInfo->channels != fileChannels) break;  // a chained link of another layout
    const size_t count = static_cast<size_t>(got) / 2;
    if (fileChannels <= 2) {
      samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
    } else {
      for (size_t i = 0; i + static_cast<size_t>(fileChannels) <= count; i += static_cast<size_t>(fileChannels)) {
        int sum = 0;
        for (int c = 0; c < fileChannels; ++c) sum += chunk[i + static_cast<size_t>(c)];
        samples.push_back(static_cast<int16_t>(sum / fileChannels));
      }
    }
  }
  ov_clear(&file);
  samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
  return !samples.empty();
}

void FreeSound(Sound& sound) {
  for (ALuint& v : sound.voices) {
    if (v) {
      alSourceStop(v);
      alSourcei(v, AL_BUFFER, 0);
      alDeleteSources(1, &v);
    }
    v = 0;
  }
  if (sound.buffer) alDeleteBuffers(1, &sound.buffer);
  sound.buffer = 0;
}

bool OpenLoopback() {
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openLoopback || !renderSamples) return false;
  device = openLoopback(nullptr);
  if (!device) return false;
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                          ALC_FREQUENCY, kLoopbackRate, ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES,
                          kStereoSources, 0};
  context = alcCreateContext(device, attrs);
  loopback = true;
  return context != nullptr;
}

bool OpenDefault() {
  device = alcOpenDevice(nullptr);
  if (!device) return false;
  const ALCint attrs[] = {ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES, kStereoSources, 0};
  context = alcCreateContext(device, attrs);
  return context != nullptr;
}

void CloseDevice() {
  alcMakeContextCurrent(nullptr);
  if (context) alcDestroyContext(context);
  if (device) alcCloseDevice(device);
  context = nullptr;
  device = nullptr;
  loopback = false;
  renderSamples = nullptr;
}

}  // namespace

bool SoundStart() {
  sounds.clear();
  hasLoopPoints = false;
  const bool opened = startSettings.loopbackAudio ? OpenLoopback() : OpenDefault();
  if (!opened || !alcMakeContextCurrent(context)) {
    CloseDevice();  // no sound device: run silent
    return true;
  }
  hasLoopPoints = alIsExtensionPresent("AL_SOFT_loop_points") == AL_TRUE;
  alDistanceModel(AL_NONE);
  return true;
}

void SoundEnd() {
  if (!Silent())
    for (auto& entry : sounds) FreeSound(entry.second);
  sounds.clear();
  CloseDevice();
}

bool DeleteSound(int handle) {
  auto it = sounds.find(handle);
  if (it == sounds.end()) return false;
  if (!Silent()) FreeSound(it->second);
  sounds.erase(it);
  return true;
}

}  // namespace kit

using namespace kit;

KitSoundHandle KitLoadSound(const char* path, int voices, int) {
  if (!Running() || !path) return -1;
  std::vector<int16_t> samples;
  int channels = 1, rate = 44100;
  if (!DecodeFile(HostPath(path), samples, channels, rate)) return -1;
  if (samples.size() > static_cast<size_t>(INT32_MAX / 2)) return -1;  // beyond what a buffer holds

  Sound sound;
  sound.voiceCount = std::clamp(voices, 1, kMaxVoices);
  sound.voices.assign(static_cast<size_t>(sound.voiceCount), 0);
  sound.rate = rate;
  sound.frames = static_cast<int64_t>(samples.size()) / channels;
  if (!Silent()) {
    alGetError();
    alGenBuffers(1, &sound.buffer);
    if (alGetError() != AL_NO_ERROR) return -1;
    alBufferData(sound.buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), rate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &sound.buffer);
      return -1;
    }
    for (ALuint& v : sound.voices) {
      alGenSources(1, &v);
      if (alGetError() != AL_NO_ERROR) {
        v = 0;  // out of sources: this voice stays mute
        continue;
      }
      alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(v, AL_POSITION, 0.0f, 0.0f, 0.0f);
      alSourcei(v, AL_BUFFER, static_cast<ALint>(sound.buffer));
    }
  }
  const int handle = NewHandle(HandleKind::Sound);
  sounds.emplace(handle, std::move(sound));
  return handle;
}

int KitSetSoundLoopPoint(int ms, KitSoundHandle handle) {
  Sound* sound = Find(handle);
  if (!sound || ms < 0) return -1;
  const int64_t start = static_cast<int64_t>(ms) * sound->rate / 1000;
  if (start >= sound->frames) return -1;  // at or past the end: ignored
  sound->loopStart = start;
  ApplyLoopPoint(*sound);
  return 0;
}

int KitSetSoundVolume(int volume, KitSoundHandle handle) {
  Sound* sound = Find(handle);
  if (!sound) return -1;
  sound->gain = GainOfVolume(volume);
  for (ALuint v : sound->voices)
    if (v) alSourcef(v, AL_GAIN, static_cast<ALfloat>(sound->gain));
  return 0;
}

int KitSetSoundFrequency(int frequency, KitSoundHandle handle) {
  Sound* sound = Find(handle);
  if (!sound) return -1;
  // -1 (or any rate that is not positive) restores the file's own rate.
  sound->pitch = frequency <= 0 ? 1.0 : std::clamp(static_cast<double>(frequency) / sound->rate, kMinPitch, kMaxPitch);
  for (ALuint v : sound->voices)
    if (v) alSourcef(v, AL_PITCH, static_cast<ALfloat>(sound->pitch));
  return 0;
}

int KitPlaySound(KitSoundHandle handle, int playType, int restart) {
  Sound* sound = Find(handle);
  if (!sound) return -1;
  const size_t index = static_cast<size_t>(sound->nextVoice);
  sound->nextVoice = (sound->nextVoice + 1) % sound->voiceCount;
  const int loop = playType == KitPlayLoop ? 1 : 0;
  const ALuint v = sound->voices[index];
  if (v == 0) return 0;                        // silent
  if (VoiceSounding(v) && !restart) return 0;  // keeps sounding where it is
  ApplyLoopPoint(*sound);
  alSourcei(v, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(v);  // a voice still sounding starts again from the beginning
  return 0;
}

int KitStopSound(KitSoundHandle handle) {
  Sound* sound = Find(handle);
  if (!sound) return -1;
  for (ALuint v : sound->voices)
    if (v) alSourceStop(v);
  ApplyLoopPoint(*sound);
  return 0;
}

int KitTestRenderAudio(int16_t* samples, int frames) {
  if (!Running() || !loopback || !renderSamples || frames <= 0) return -1;
  if (samples) {
    renderSamples(device, samples, frames);
  } else {
    std::vector<int16_t> scratch(static_cast<size_t>(frames) * 2);
    renderSamples(device, scratch.data(), frames);
  }
  return 0;
}

int KitTestGetVoiceState(int handle, int voice, KitTestVoiceState* state) {
  Sound* sound = Find(handle);
  if (!sound || !state || voice < 0 || voice >= sound->voiceCount) return -1;
  const ALuint v = sound->voices[static_cast<size_t>(voice)];
  state->playing = VoiceSounding(v) ? 1 : 0;
  state->looping = 0;
  state->offset = 0;
  state->gain = sound->gain;
  if (v) {
    ALint offset = 0;
    alGetSourcei(v, AL_SAMPLE_OFFSET, &offset);
    state->offset = offset;
    ALint looping = AL_FALSE;
    alGetSourcei(v, AL_LOOPING, &looping);
    state->looping = looping == AL_TRUE ? 1 : 0;
    ALfloat gain = 0.0f;
    alGetSourcef(v, AL_GAIN, &gain);
    state->gain = gain;
  }
  return 0;
}

int KitTestSoundIsSilent() { return Silent() ? 1 : 0; }
