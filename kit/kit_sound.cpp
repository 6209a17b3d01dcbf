// Sound: Ogg Vorbis files played through OpenAL.
//
// Every sound handle has a few voices (sources) used in turn. A short sound
// (its samples at most streamingBytes) is decoded at load into one buffer
// that its voices share. A longer one (music) is streamed: each voice that
// plays decodes it from its own reader into a small queue of buffers,
// refilled as they play out, and seeks to the loop start at the end, so
// loops are exact to the sample. Both kinds follow the same rules for
// volume, pitch, loop points, stops and restarts.
//
// Streams are refilled by a feeder thread on a real device, and between
// slices of rendering on the loopback test device (deterministically). One
// mutex guards the sound table against the feeder.
//
// Without a sound device the kit runs silent: files are still read and
// handles still given out, but nothing sounds. On a machine without a sound
// card the sound libraries' own lines are kept off standard error
// (alsa-lib's while the device is opened, OpenAL Soft's for the whole run),
// since the game says in its own words that it plays silent; on a machine
// with one they may name a real fault and stay.
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/kit_ogg.h"
#include "kit/kit_test.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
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
// Sounds whose samples take more than this are streamed.
constexpr int kDefaultStreamingBytes = 4 << 20;
// A stream's queue: kQueueLength buffers of kChunkFrames frames (about
// 0.75 s at 44.1 kHz), refilled every kFeedPeriod on a real device.
constexpr int kQueueLength = 4;
constexpr int kChunkFrames = 8192;
constexpr auto kFeedPeriod = std::chrono::milliseconds(20);
// Loopback rendering in slices that a full queue outlasts at any pitch.
constexpr int kRenderSlice = 512;

// A voice of a streamed sound: its reader and its queue of buffers (a
// ring: buffers[(head + i) % kQueueLength] for i < queued, oldest first).
struct Stream {
  std::unique_ptr<OggReader> reader;
  ALuint buffers[kQueueLength] = {};
  int64_t start[kQueueLength] = {};  // the track frame each queued buffer starts at
  int length[kQueueLength] = {};     // its frames
  int head = 0;
  int queued = 0;
  int64_t next = 0;       // the track frame decoded next
  bool running = false;   // started and not yet played out
  bool ended = false;     // everything to play is queued
  bool loop = false;
};

struct Voice {
  ALuint source = 0;  // 0: no voice (silent mode or no source left)
  bool loop = false;  // the play type of the last play
  Stream stream;      // streamed sounds only
};

struct Sound {
  int handle = 0;
  ALuint buffer = 0;  // decoded sounds
  bool streamed = false;
  std::string hostPath;  // streamed sounds: each voice reads the file itself
  std::vector<Voice> voices;
  int voiceCount = 1;
  int nextVoice = 0;
  int channels = 1;
  int rate = 44100;
  int64_t frames = 0;
  int64_t loopStart = 0;         // wanted loop start in sample frames
  int64_t appliedLoopStart = 0;  // loop start the voices use
  double gain = 1.0;
  double pitch = 1.0;
};

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
bool loopback = false;
bool hasLoopPoints = false;
LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
std::map<int, Sound> sounds;
std::mutex soundMutex;
std::condition_variable feederWake;
std::thread feeder;
bool feederStop = false;
int streamingBytes = kDefaultStreamingBytes;
void (*sampleTap)(int, const int16_t*, int, int) = nullptr;
std::vector<int16_t> chunk;  // stream refills (under the mutex)

bool Silent() { return context == nullptr; }

Sound* Find(int handle) {
  if (!Running() || KindOf(handle) != HandleKind::Sound) return nullptr;
  auto it = sounds.find(handle);
  return it == sounds.end() ? nullptr : &it->second;
}

ALenum FormatOf(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

// Attenuation in hundredths of a decibel, then linear gain, of a volume 0..255.
double GainOfVolume(int volume) {
  if (volume <= 0) return 0.0;
  if (volume > 255) volume = 255;
  int att = static_cast<int>(std::trunc(5000.0 * std::log10(volume / 255.0)));
  if (att < -10000) att = -10000;
  return std::pow(10.0, att / 2000.0);
}

ALint SourceState(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

// A voice sounds while its source plays; a stream also while it waits for
// a refill after running dry.
bool VoiceSounding(const Voice& voice) {
  if (voice.source == 0) return false;
  const ALint state = SourceState(voice.source);
  if (state == AL_PLAYING || state == AL_PAUSED) return true;
  return voice.stream.running && !voice.stream.ended;
}

// ---------------------------------------------------------------------------
// Streams

// Stops a stream and empties its queue (a rewound source is initial, with
// no buffer counted as played).
void StopStream(Voice& voice) {
  alSourceRewind(voice.source);
  alSourcei(voice.source, AL_BUFFER, 0);
  Stream& s = voice.stream;
  s.head = s.queued = 0;
  s.running = s.ended = false;
}

// Decodes the next buffer of a stream: from `next` to the end of the track
// at most; at the end, a looping stream seeks to the loop start. Returns
// the frames put in `chunk` (0: nothing more to play).
int DecodeChunk(Sound& sound, Stream& s) {
  for (int pass = 0; pass < 2; ++pass) {
    const int got = ReadOgg(*s.reader, chunk.data(), kChunkFrames);
    if (got > 0) return got;
    if (!s.loop || !SeekOgg(*s.reader, sound.appliedLoopStart)) return 0;
    s.next = sound.appliedLoopStart;  // a second empty read: nothing plays from there
  }
  return 0;
}

// Takes back the buffers played out, queues new ones, restarts a source
// that ran dry and ends a stream whose last buffer has played.
void RefillStream(Sound& sound, Voice& voice) {
  Stream& s = voice.stream;
  if (!s.running) return;
  if (SourceState(voice.source) == AL_STOPPED) {
    // Everything queued has played: the end, or the queue ran dry.
    const bool ended = s.ended;
    StopStream(voice);
    if (ended) return;
    s.running = true;
  }
  ALint processed = 0;
  alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0 && s.queued > 0; --processed) {
    ALuint buffer = s.buffers[s.head];
    alSourceUnqueueBuffers(voice.source, 1, &buffer);
    s.head = (s.head + 1) % kQueueLength;
    --s.queued;
  }
  while (!s.ended && s.queued < kQueueLength) {
    const int got = DecodeChunk(sound, s);
    if (got == 0) {
      s.ended = true;
      break;
    }
    const int slot = (s.head + s.queued) % kQueueLength;
    alGetError();
    alBufferData(s.buffers[slot], FormatOf(sound.channels), chunk.data(), got * sound.channels * 2, sound.rate);
    if (alGetError() != AL_NO_ERROR) {
      s.ended = true;
      break;
    }
    if (sampleTap) sampleTap(sound.handle, chunk.data(), got, sound.channels);
    alSourceQueueBuffers(voice.source, 1, &s.buffers[slot]);
    s.start[slot] = s.next;  // after a seek to the loop start, that start
    s.length[slot] = got;
    s.next += got;
    ++s.queued;
  }
  if (SourceState(voice.source) == AL_INITIAL) {
    if (s.queued > 0) {
      alSourcePlay(voice.source);
    } else {
      StopStream(voice);  // nothing to play
    }
  }
}

// Starts (or restarts) a stream from the beginning.
void StartStream(Sound& sound, Voice& voice, bool loop) {
  StopStream(voice);
  Stream& s = voice.stream;
  if (!s.reader) {
    s.reader = OpenOgg(sound.hostPath);
    if (!s.reader) return;  // the file went away: the voice stays quiet
    alGetError();
    alGenBuffers(kQueueLength, s.buffers);
    if (alGetError() != AL_NO_ERROR) {
      s.reader.reset();
      return;
    }
  }
  if (!SeekOgg(*s.reader, 0)) return;
  s.next = 0;
  s.loop = loop;
  s.running = true;
  RefillStream(sound, voice);  // queues the first buffers and plays them
}

void RefillAllStreams() {
  for (auto& entry : sounds) {
    if (!entry.second.streamed) continue;
    for (Voice& v : entry.second.voices)
      if (v.source) RefillStream(entry.second, v);
  }
}

// Ends the feeder thread (at KitEnd, or at the exit of a program that did
// not end the kit: before the table it reads is destroyed).
void StopFeeder() {
  if (!feeder.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(soundMutex);
    feederStop = true;
  }
  feederWake.notify_all();
  feeder.join();
}

void FeedStreams() {
  std::unique_lock<std::mutex> lock(soundMutex);
  while (!feederStop) {
    RefillAllStreams();
    feederWake.wait_for(lock, kFeedPeriod);
  }
}

// The play position of a streamed voice in track frames.
int64_t StreamPosition(const Voice& voice) {
  const Stream& s = voice.stream;
  ALint offset = 0;
  alGetSourcei(voice.source, AL_SAMPLE_OFFSET, &offset);
  for (int i = 0; i < s.queued; ++i) {
    const int slot = (s.head + i) % kQueueLength;
    if (offset < s.length[slot]) return s.start[slot] + offset;
    offset -= s.length[slot];
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Loading

// Moves the loop start the voices use to the wanted one. A decoded sound's
// loop points can be changed only while no source holds its buffer, so
// this waits until every voice is quiet (for either kind); a later play or
// stop tries again.
void ApplyLoopPoint(Sound& sound) {
  if (Silent() || sound.appliedLoopStart == sound.loopStart) return;
  for (const Voice& v : sound.voices)
    if (VoiceSounding(v)) return;
  if (sound.streamed) {
    sound.appliedLoopStart = sound.loopStart;
    return;
  }
  if (!hasLoopPoints || sound.buffer == 0) return;
  for (const Voice& v : sound.voices)
    if (v.source) alSourcei(v.source, AL_BUFFER, 0);
  const ALint points[2] = {static_cast<ALint>(sound.loopStart), static_cast<ALint>(sound.frames)};
  alGetError();
  alBufferiv(sound.buffer, AL_LOOP_POINTS_SOFT, points);
  if (alGetError() == AL_NO_ERROR) sound.appliedLoopStart = sound.loopStart;
  for (const Voice& v : sound.voices)
    if (v.source) alSourcei(v.source, AL_BUFFER, static_cast<ALint>(sound.buffer));
}

// Decodes a whole short sound into `samples`, sized once for the frames
// the file declares and never grown (a file that decodes to more stops
// there). False when nothing decodes.
bool DecodeWhole(OggReader& reader, std::vector<int16_t>& samples) {
  samples.assign(static_cast<size_t>(reader.frames) * reader.channels, 0);
  int64_t done = 0;
  while (done < reader.frames) {
    const int want = static_cast<int>(std::min<int64_t>(reader.frames - done, 1 << 16));
    const int got = ReadOgg(reader, samples.data() + done * reader.channels, want);
    if (got == 0) break;
    done += got;
  }
  samples.resize(static_cast<size_t>(done) * reader.channels);
  return done > 0;
}

// A streamed sound's first samples, put through a buffer: the file decodes
// and the device takes its format.
bool CheckStreamable(OggReader& reader) {
  std::vector<int16_t> first(static_cast<size_t>(kChunkFrames) * reader.channels);
  const int got = ReadOgg(reader, first.data(), kChunkFrames);
  if (got == 0) return false;
  if (Silent()) return true;
  ALuint probe = 0;
  alGetError();
  alGenBuffers(1, &probe);
  if (alGetError() != AL_NO_ERROR) return false;
  alBufferData(probe, FormatOf(reader.channels), first.data(), got * reader.channels * 2, reader.rate);
  const bool ok = alGetError() == AL_NO_ERROR;
  alDeleteBuffers(1, &probe);
  return ok;
}

void MakeVoices(Sound& sound) {
  for (Voice& v : sound.voices) {
    alGetError();
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) {
      v.source = 0;  // out of sources: this voice stays mute
      continue;
    }
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    if (!sound.streamed) alSourcei(v.source, AL_BUFFER, static_cast<ALint>(sound.buffer));
  }
}

void FreeSound(Sound& sound) {
  for (Voice& v : sound.voices) {
    if (v.source) {
      alSourceStop(v.source);
      alSourcei(v.source, AL_BUFFER, 0);
      alDeleteSources(1, &v.source);
    }
    if (v.stream.reader) alDeleteBuffers(kQueueLength, v.stream.buffers);
    v = Voice{};
  }
  if (sound.buffer) alDeleteBuffers(1, &sound.buffer);
  sound.buffer = 0;
}

// ---------------------------------------------------------------------------
// Device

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

// alsa-lib's error lines, which it writes to standard error unless given a
// handler.
void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Whether ALSA sees a sound card (or cannot tell).
bool SoundCardPresent() {
  int card = -1;
  return snd_card_next(&card) != 0 || card >= 0;
}

bool OpenDefault() {
  const bool quiet = !SoundCardPresent();
  if (quiet) {
    // OpenAL Soft reads its log level once, at the program's first call to
    // it (the game's is this open); a level the user set is kept.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    snd_lib_error_set_handler(DropAlsaError);
  }
  device = alcOpenDevice(nullptr);
  if (quiet) snd_lib_error_set_handler(nullptr);  // alsa-lib's own printing again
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
  chunk.assign(static_cast<size_t>(kChunkFrames) * 2, 0);
  const bool opened = startSettings.loopbackAudio ? OpenLoopback() : OpenDefault();
  if (!opened || !alcMakeContextCurrent(context)) {
    CloseDevice();  // no sound device: run silent
    return true;
  }
  hasLoopPoints = alIsExtensionPresent("AL_SOFT_loop_points") == AL_TRUE;
  alDistanceModel(AL_NONE);
  if (!loopback) {
    static const bool stopAtExit = std::atexit(StopFeeder) == 0;
    (void)stopAtExit;
    feederStop = false;
    feeder = std::thread(FeedStreams);
  }
  return true;
}

void SoundEnd() {
  StopFeeder();
  std::lock_guard<std::mutex> lock(soundMutex);
  if (!Silent())
    for (auto& entry : sounds) FreeSound(entry.second);
  sounds.clear();
  chunk = std::vector<int16_t>();
  CloseDevice();
}

bool DeleteSound(int handle) {
  std::lock_guard<std::mutex> lock(soundMutex);
  auto it = sounds.find(handle);
  if (it == sounds.end()) return false;
  if (!Silent()) FreeSound(it->second);
  sounds.erase(it);
  return true;
}

}  // namespace kit

using namespace kit;

int KitHasSoundDevice() { return Running() && !Silent() ? 1 : 0; }

KitSoundHandle KitLoadSound(const char* path, int voices, int) {
  if (!Running() || !path) return -1;
  NoteLoad(path);
  Sound sound;
  sound.hostPath = HostPath(path);
  std::unique_ptr<OggReader> reader = OpenOgg(sound.hostPath);
  if (!reader) return -1;
  sound.channels = reader->channels;
  sound.rate = reader->rate;
  // Decoded whole only when the declared length is known and short.
  const int64_t bytes = reader->frames * reader->channels * 2;
  sound.streamed = reader->frames < 0 || bytes > streamingBytes;
  std::vector<int16_t> samples;
  if (sound.streamed) {
    if (reader->frames <= 0 || !CheckStreamable(*reader)) return -1;
    sound.frames = reader->frames;
  } else {
    if (!DecodeWhole(*reader, samples)) return -1;
    sound.frames = static_cast<int64_t>(samples.size()) / sound.channels;
  }
  reader.reset();
  sound.voiceCount = std::clamp(voices, 1, kMaxVoices);
  sound.voices.resize(static_cast<size_t>(sound.voiceCount));
  std::lock_guard<std::mutex> lock(soundMutex);
  if (!Silent()) {
    if (!sound.streamed) {
      alGetError();
      alGenBuffers(1, &sound.buffer);
      if (alGetError() != AL_NO_ERROR) return -1;
      alBufferData(sound.buffer, FormatOf(sound.channels), samples.data(),
                   static_cast<ALsizei>(samples.size() * sizeof(int16_t)), sound.rate);
      if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &sound.buffer);
        return -1;
      }
    }
    MakeVoices(sound);
  }
  sound.handle = NewHandle(HandleKind::Sound);
  if (sampleTap && !samples.empty())
    sampleTap(sound.handle, samples.data(), static_cast<int>(sound.frames), sound.channels);
  const int handle = sound.handle;
  sounds.emplace(handle, std::move(sound));
  return handle;
}

int KitSetSoundLoopPoint(int ms, KitSoundHandle handle) {
  std::lock_guard<std::mutex> lock(soundMutex);
  Sound* sound = Find(handle);
  if (!sound || ms < 0) return -1;
  const int64_t start = static_cast<int64_t>(ms) * sound->rate / 1000;
  if (start >= sound->frames) return -1;  // at or past the end: ignored
  sound->loopStart = start;
  ApplyLoopPoint(*sound);
  return 0;
}

int KitSetSoundVolume(int volume, KitSoundHandle handle) {
  std::lock_guard<std::mutex> lock(soundMutex);
  Sound* sound = Find(handle);
  if (!sound) return -1;
  sound->gain = GainOfVolume(volume);
  for (const Voice& v : sound->voices)
    if (v.source) alSourcef(v.source, AL_GAIN, static_cast<ALfloat>(sound->gain));
  return 0;
}

int KitSetSoundFrequency(int frequency, KitSoundHandle handle) {
  std::lock_guard<std::mutex> lock(soundMutex);
  Sound* sound = Find(handle);
  if (!sound) return -1;
  // -1 (or any rate that is not positive) restores the file's own rate.
  sound->pitch = frequency <= 0 ? 1.0 : std::clamp(static_cast<double>(frequency) / sound->rate, kMinPitch, kMaxPitch);
  for (const Voice& v : sound->voices)
    if (v.source) alSourcef(v.source, AL_PITCH, static_cast<ALfloat>(sound->pitch));
  return 0;
}

int KitPlaySound(KitSoundHandle handle, int playType, int restart) {
  std::lock_guard<std::mutex> lock(soundMutex);
  Sound* sound = Find(handle);
  if (!sound) return -1;
  Voice& voice = sound->voices[static_cast<size_t>(sound->nextVoice)];
  sound->nextVoice = (sound->nextVoice + 1) % sound->voiceCount;
  if (voice.source == 0) return 0;                  // silent
  if (VoiceSounding(voice) && !restart) return 0;  // keeps sounding where it is
  ApplyLoopPoint(*sound);
  voice.loop = playType == KitPlayLoop;
  if (sound->streamed) {
    StartStream(*sound, voice, voice.loop);
    return 0;
  }
  alSourcei(voice.source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(voice.source);  // a voice still sounding starts again from the beginning
  return 0;
}

int KitStopSound(KitSoundHandle handle) {
  std::lock_guard<std::mutex> lock(soundMutex);
  Sound* sound = Find(handle);
  if (!sound) return -1;
  for (Voice& v : sound->voices) {
    if (v.source == 0) continue;
    if (sound->streamed) {
      StopStream(v);
    } else {
      alSourceStop(v.source);
    }
  }
  ApplyLoopPoint(*sound);
  return 0;
}

int KitTestRenderAudio(int16_t* samples, int frames) {
  if (!Running() || !loopback || !renderSamples || frames <= 0) return -1;
  std::lock_guard<std::mutex> lock(soundMutex);
  std::vector<int16_t> scratch;
  if (!samples) scratch.resize(static_cast<size_t>(kRenderSlice) * 2);
  for (int done = 0; done < frames;) {
    const int n = std::min(kRenderSlice, frames - done);
    RefillAllStreams();
    renderSamples(device, samples ? samples + static_cast<size_t>(done) * 2 : scratch.data(), n);
    done += n;
  }
  RefillAllStreams();
  return 0;
}

int KitTestGetVoiceState(int handle, int voice, KitTestVoiceState* state) {
  std::lock_guard<std::mutex> lock(soundMutex);
  Sound* sound = Find(handle);
  if (!sound || !state || voice < 0 || voice >= sound->voiceCount) return -1;
  const Voice& v = sound->voices[static_cast<size_t>(voice)];
  state->playing = VoiceSounding(v) ? 1 : 0;
  state->looping = 0;
  state->offset = 0;
  state->gain = sound->gain;
  if (v.source) {
    ALint offset = 0;
    alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
    state->offset = sound->streamed ? static_cast<int>(StreamPosition(v)) : offset;
    ALint looping = AL_FALSE;
    alGetSourcei(v.source, AL_LOOPING, &looping);
    state->looping = sound->streamed ? (v.loop ? 1 : 0) : (looping == AL_TRUE ? 1 : 0);
    ALfloat gain = 0.0f;
    alGetSourcef(v.source, AL_GAIN, &gain);
    state->gain = gain;
  }
  return 0;
}

int KitTestSoundIsSilent() { return Silent() ? 1 : 0; }

int KitTestGetSoundInfo(int handle, KitTestSoundInfo* info) {
  std::lock_guard<std::mutex> lock(soundMutex);
  Sound* sound = Find(handle);
  if (!sound || !info) return -1;
  info->frames = static_cast<int>(std::min<int64_t>(sound->frames, INT_MAX));
  info->channels = sound->channels;
  info->rate = sound->rate;
  info->streamed = sound->streamed ? 1 : 0;
  return 0;
}

void KitTestSetStreamingBytes(int bytes) { streamingBytes = bytes < 0 ? kDefaultStreamingBytes : bytes; }

void KitTestSetSampleTap(void (*tap)(int, const int16_t*, int, int)) { sampleTap = tap; }
