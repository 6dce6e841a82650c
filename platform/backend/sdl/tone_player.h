#pragma once
// Tones through SDL audio: a square wave queued on the device, so a run of
// tones plays back to back without gaps.
#include <SDL.h>

namespace korvel {

class TonePlayer {
 public:
  TonePlayer() = default;
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;
  ~TonePlayer();

  // Opens the audio device on first use; false when there is none.
  bool Ready();
  // Queues hz (0: silence) for the given seconds.
  void Queue(double hz, double seconds);
  // Seconds of sound still queued beyond what the device holds in its own
  // buffer: the tone has sounded once this reaches 0.
  double PendingSeconds() const;

 private:
  SDL_AudioDeviceID device_ = 0;
  bool tried_ = false;
  int rate_ = 44100;
  int deviceSamples_ = 512;
  double phase_ = 0;  // kept across tones so joined tones do not click
};

}  // namespace korvel
