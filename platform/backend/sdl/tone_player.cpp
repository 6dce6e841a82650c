#include "platform/backend/sdl/tone_player.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace korvel {

namespace {
// Loud enough to hear, well short of full scale: the PC speaker was not loud.
constexpr std::int16_t kAmplitude = 6000;
// Standard error goes to /dev/null while this lives.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace

TonePlayer::~TonePlayer() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool TonePlayer::Ready() {
  if (tried_) return device_ != 0;
  tried_ = true;
  // Without a sound card the audio library fills the terminal with its
  // complaints; the suite just plays no tones then.
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // short device buffer: tones start and stop on time
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate_ = have.freq;
  deviceSamples_ = have.samples;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void TonePlayer::Queue(double hz, double seconds) {
  if (device_ == 0 || seconds <= 0) return;
  const auto count = static_cast<std::size_t>(std::lround(seconds * rate_));
  std::vector<std::int16_t> samples(count, 0);
  // Above half the sample rate a square wave is only noise; such tones were
  // inaudible on the speaker too.
  if (hz > 0 && hz < rate_ / 2.0) {
    const double step = hz / rate_;
    for (auto& s : samples) {
      s = phase_ < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
      phase_ += step;
      if (phase_ >= 1) phase_ -= 1;
    }
  } else {
    phase_ = 0;
  }
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
}

double TonePlayer::PendingSeconds() const {
  if (device_ == 0) return 0;
  const double queued = SDL_GetQueuedAudioSize(device_) / static_cast<double>(sizeof(std::int16_t));
  return std::max(0.0, (queued - deviceSamples_) / rate_);
}

}  // namespace korvel
